/*
 * Tests the helpers that read and write strings and integers in binary files and copy the rest of
 * one file to another. Each test puts known bytes into a temporary file, runs the helper and
 * compares the result, often with the byte that follows, to see where the file position was left.
 * Strings end in a NUL and are cut to a width; integers have their lowest byte first.
 */
#include "config/BinaryFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A temporary file holding `bytes`, positioned at its start.
std::FILE* fileWith(const std::string& bytes)
{
    // A file from tmpfile is deleted when it is closed, so the callers have only fclose to do.
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

std::string contentsOf(std::FILE* file)
{
    std::rewind(file);
    std::string bytes;
    // An int, as a char could not tell the byte 0xFF from EOF.
    int character;
    while ((character = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<char>(character));
    return bytes;
}

TEST(BinaryFileTest, ReadStringKeepsItsCapacityAndConsumesTheWholeString)
{
    struct Case {
        std::string bytes;
        size_t capacity;
        size_t consumed;
        const char* stored;
        int nextByte;
    };
    // The consumed count includes the NUL when there is one: "abc" and its NUL give 4, while "abc"
    // cut by the end of the file gives 3. Capacity counts characters without the NUL, so 3 stores
    // "abc" and needs four bytes of room.
    const Case cases[] = {
        {std::string("abc\0z", 5), 5, 4, "abc", 'z'},
        {std::string("abcdefgh\0z", 10), 3, 9, "abc", 'z'}, // the rest is read and dropped
        {std::string("\0z", 2), 3, 1, "", 'z'},
        {"abc", 5, 3, "abc", EOF}, // cut by the end of the file: still read
        {"", 5, 0, "unchanged", EOF},
    };
    for (const auto& c : cases) {
        std::FILE* file = fileWith(c.bytes);
        // The text set beforehand shows that a read at the end of the file leaves the destination
        // alone.
        char destination[16] = "unchanged";
        EXPECT_EQ(readString(file, destination, c.capacity), c.consumed) << c.stored;
        EXPECT_STREQ(destination, c.stored);
        EXPECT_EQ(std::fgetc(file), c.nextByte);
        std::fclose(file);
    }
}

TEST(BinaryFileTest, TextFieldsAreReadAndWrittenToTheirWidth)
{
    struct Case {
        std::string text;
        size_t width;
        std::string written;
    };
    // The width is a limit and not a padding: "abc" in a field of 5 takes four bytes, its NUL
    // included.
    const Case cases[] = {
        {"abc", 5, std::string("abc\0", 4)},
        {"abcdefgh", 3, std::string("abc\0", 4)},  // cut to the width
        {std::string("ab\0cd", 5), 5, std::string("ab\0", 3)}, // a NUL ends the field
        {"", 3, std::string("\0", 1)},
    };
    for (const auto& c : cases) {
        std::FILE* file = std::tmpfile();
        EXPECT_TRUE(writeString(file, c.text, c.width));
        EXPECT_EQ(contentsOf(file), c.written) << c.width;
        std::fclose(file);
    }
    std::FILE* file = fileWith(std::string("abcdefgh\0z", 10));
    std::string field = "unchanged";
    // Eight characters and the NUL are consumed although only three are kept, so the next read
    // finds the 'z'.
    EXPECT_EQ(readString(file, field, 3), 9u);
    EXPECT_EQ(field, "abc");
    EXPECT_EQ(std::fgetc(file), 'z');
    EXPECT_EQ(readString(file, field, 3), 0u);
    EXPECT_EQ(field, "abc");
    std::fclose(file);
}

TEST(BinaryFileTest, IntegersAreLittleEndianAndShortReadsChangeNothing)
{
    // The integers take 4, 2 and 4 of the 11 bytes. The one left over is too short for the second
    // readU16, which must fail and keep the old value.
    std::FILE* file = fileWith(std::string("\x01\x02\x03\x04\x05\x06\xFE\xFF\xFF\xFF\x09", 11));
    uint32_t u32 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint8_t u8 = 0;
    EXPECT_TRUE(readU32(file, u32));
    EXPECT_EQ(u32, 0x04030201u);
    EXPECT_TRUE(readU16(file, u16));
    EXPECT_EQ(u16, 0x0605);
    EXPECT_TRUE(readI32(file, i32));
    EXPECT_EQ(i32, -2);
    EXPECT_FALSE(readU16(file, u16));
    EXPECT_EQ(u16, 0x0605);
    std::fclose(file);

    file = std::tmpfile();
    EXPECT_TRUE(writeU32(file, 0x04030201u) && writeU16(file, 0x0605) && writeI32(file, -2) && writeU8(file, 9)
        && writeString(file, "ab"));
    // The literal is split before "ab" because both letters are hex digits and would otherwise be
    // taken into the \x09 escape. Eleven bytes of integers and three of string make 14.
    EXPECT_EQ(contentsOf(file), std::string("\x01\x02\x03\x04\x05\x06\xFE\xFF\xFF\xFF\x09" "ab\0", 14));
    std::rewind(file);
    EXPECT_TRUE(readU32(file, u32) && readU16(file, u16) && readI32(file, i32) && readU8(file, u8));
    EXPECT_EQ(u8, 9);
    std::fclose(file);
}

TEST(BinaryFileTest, CopyRestCopiesFromTheCurrentPosition)
{
    // The pattern repeats only after 256 bytes, so a block that is lost, doubled or shifted by
    // another distance shows. Skipping 1000 bytes leaves 99000 to copy.
    std::string bytes(100000, '\0');
    for (size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<char>(index * 7);
    std::FILE* source = fileWith(bytes);
    std::fseek(source, 1000, SEEK_SET);
    std::FILE* destination = std::tmpfile();
    EXPECT_EQ(copyRest(destination, source), 1);
    EXPECT_EQ(contentsOf(destination), bytes.substr(1000));
    std::fclose(destination);

    std::rewind(source);
    // A stream opened for reading refuses writes, which makes the copy fail without a full disk.
    std::FILE* readOnly = std::fopen("/dev/null", "rb");
    EXPECT_EQ(copyRest(readOnly, source), 0) << "a write that fails is no success";
    std::fclose(readOnly);
    std::fclose(source);
}

} // namespace
