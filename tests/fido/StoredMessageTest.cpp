/*
 * Checks the stored message file: a header of 190 bytes followed by the message text and a closing
 * NUL. Expected files are built independently of StoredMessage by headerBytes, then compared with
 * what writeToFile produced or fed to readFromFile and readFrom. The size given to the constructor
 * limits the text that reading keeps, its NUL included. The last test covers the search for the
 * highest message number in a directory.
 */
#include "fido/DateTime.h"
#include "fido/StoredMessage.h"

#include "support/ByteBuilder.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A header built from the offset table: four texts padded with NULs, then
// the thirteen 16-bit words in file order.
struct HeaderFields {
    std::string from, to, subject, dateTime;
    uint16_t words[13];
};

// The texts take 36 + 36 + 72 + 20 = 164 bytes and the thirteen words 26, which gives the 190
// bytes the tests below count on.
std::string headerBytes(const HeaderFields& fields)
{
    ByteBuilder bytes;
    bytes.field(fields.from, 36).field(fields.to, 36).field(fields.subject, 72).field(fields.dateTime, 20);
    for (uint16_t word : fields.words)
        bytes.u16(word);
    return bytes.data();
}

TEST(StoredMessageTest, WritesTheHeaderLayoutAndTheText)
{
    TempDirectory directory;
    StoredMessage message("\x01INTL 2:240/5 2:240/9\rHello\r", 65536);
    message.clearHeader();
    message.setFromUserName("Fritz Sysop");
    message.setToUserName("Sysop");
    message.setSubject("C:\\OUT\\00F00005.REQ");
    message.setDateTime(DateTime(1996, 3, 5, 14, 7, 33));
    message.setTimesRead(1);
    message.setDestNode(5);
    message.setOrigNode(9);
    message.setCost(2);
    message.setOrigNet(240);
    message.setDestNet(241);
    // The high half is the origin and the low half the destination, but the file holds the
    // destination first: 2, then 21. The points below follow the same rule and come out as 3, then
    // 7.
    message.setZones(0x00150002); // orig 21, dest 2
    message.setPoints(0x00070003);
    message.setReplyTo(11);
    message.setAttribute(StoredMessage::Private | StoredMessage::FileAttached | StoredMessage::Local);
    message.setNextReply(12);
    const std::string path = directory.file("1.msg");
    ASSERT_EQ(message.writeToFile(path.c_str()), 1);

    // The date has a two-digit year and two blanks before the time: 19 characters, so one NUL
    // fills its field of 20. The three attribute flags together give 0x0111.
    const HeaderFields expected{"Fritz Sysop", "Sysop", "C:\\OUT\\00F00005.REQ", "05 Mar 96  14:07:33",
        {1, 5, 9, 2, 240, 241, 2, 21, 3, 7, 11, 0x0111, 12}};
    // Compares the whole file, so a stray byte or a converted carriage return fails too. The final
    // NUL is added by hand because joining a literal drops its own.
    EXPECT_EQ(readWholeFile(path),
        headerBytes(expected) + "\x01INTL 2:240/5 2:240/9\rHello\r" + std::string(1, '\0'));
}

TEST(StoredMessageTest, EmptyTextAndLongNames)
{
    TempDirectory directory;
    // A null text is written as an empty one: 190 header bytes and the NUL make 191.
    StoredMessage message(nullptr, 65536);
    message.clearHeader();
    const std::string longName(40, 'n');
    message.setFromUserName(longName.c_str());
    message.setSubject(std::string(100, 's').c_str());
    const std::string path = directory.file("2.msg");
    ASSERT_EQ(message.writeToFile(path.c_str()), 1);
    const std::string written = readWholeFile(path);
    ASSERT_EQ(written.size(), 191u);
    // Names that are too long are cut to leave room for a NUL: 40 characters become 35 in a field
    // of 36, and the subject keeps 71 of 100.
    EXPECT_EQ(written.substr(0, 36), std::string(35, 'n') + '\0');
    EXPECT_EQ(written.substr(72, 72), std::string(71, 's') + '\0');
    EXPECT_EQ(written[190], '\0');
}

TEST(StoredMessageTest, ReadsBackWhatWasWritten)
{
    TempDirectory directory;
    // Each word holds its own position from 1 to 13, so a field read from the wrong offset shows
    // up as a wrong number.
    const HeaderFields fields{"From", "To", "Subject", "05 Mar 96  14:07:33", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}};
    const std::string path = directory.file("3.msg");
    // The explicit length of 17 carries the bytes behind the inner NUL into the file; reading must
    // stop at that NUL.
    writeWholeFile(path, headerBytes(fields) + std::string("Text\rline\0garbage", 17));

    StoredMessage message(nullptr, 100);
    ASSERT_EQ(message.readFromFile(path.c_str()), 1);
    EXPECT_STREQ(message.header.fromUserName, "From");
    EXPECT_STREQ(message.header.subject, "Subject");
    EXPECT_EQ(message.header.timesRead, 1);
    EXPECT_EQ(message.header.destZone, 7);
    EXPECT_EQ(message.header.origPoint, 10);
    EXPECT_EQ(message.header.nextReply, 13);
    EXPECT_STREQ(message.text.buffer, "Text\rline");
    // Counts the NUL as well: 9 characters and 1.
    EXPECT_EQ(message.text.bytesRead, 10);
}

TEST(StoredMessageTest, LongTextIsCutAndItsRestLeftUnread)
{
    const HeaderFields fields{"", "", "", "", {}};
    std::FILE* file = std::tmpfile();
    const std::string bytes = headerBytes(fields) + std::string("abcdefgh\0", 9);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    // A limit of 4 leaves room for three characters and the terminator. The terminator is added
    // and not read here, so bytesRead is 3 and the stream stands at "d".
    StoredMessage message(nullptr, 4);
    EXPECT_EQ(message.readFrom(file), 1);
    EXPECT_STREQ(message.text.buffer, "abc");
    EXPECT_EQ(message.text.bytesRead, 3);
    EXPECT_EQ(std::fgetc(file), 'd');
    std::fclose(file);

    file = std::tmpfile();
    std::fwrite("abc\0", 1, 4, file);
    std::rewind(file);
    EXPECT_EQ(message.readText(file), 4) << "a text that just fits is read with its NUL";
    EXPECT_STREQ(message.text.buffer, "abc");
    std::fclose(file);
}

TEST(StoredMessageTest, ReadFailures)
{
    TempDirectory directory;
    StoredMessage message(nullptr, 100);
    EXPECT_EQ(message.readFromFile(directory.file("missing.msg").c_str()), 0);
    const std::string shortHeader = directory.file("short.msg");
    // One byte short of a header.
    writeWholeFile(shortHeader, std::string(189, 'x'));
    EXPECT_EQ(message.readFromFile(shortHeader.c_str()), 0);
    const std::string headerOnly = directory.file("header.msg");
    writeWholeFile(headerOnly, std::string(190, '\0'));
    // A complete header with no text byte behind it is a failure, while a single byte without a
    // NUL is enough.
    EXPECT_EQ(message.readFromFile(headerOnly.c_str()), 0);
    writeWholeFile(headerOnly, std::string(190, '\0') + "x");
    EXPECT_EQ(message.readFromFile(headerOnly.c_str()), 1) << "a text cut by the end of the file still counts";
    EXPECT_STREQ(message.text.buffer, "x");
    EXPECT_EQ(message.writeToFile(directory.file("no/such/dir/1.msg").c_str()), 0);
}

TEST(StoredMessageTest, HighestMessageNumber)
{
    TempDirectory directory;
    EXPECT_EQ(highestMessageNumber(directory.path.c_str()), 0u) << "empty directory";
    for (const char* name : {"README.MSG", "7.MSG", "1.MSG"})
        writeWholeFile(directory.file(name), "");
    EXPECT_EQ(highestMessageNumber(directory.path.c_str()), 7u);
    // Only "12.msg" and "0012.Msg" count here, both as 12: the extension matches in any case and
    // leading zeros are ignored. A sign, another extension or a further suffix rules a name out.
    for (const char* name : {"12.msg", "99.txt", "100.MSG.bak", "-5.MSG", "0012.Msg"})
        writeWholeFile(directory.file(name), "");
    // A directory must not count, or the result would be 500.
    std::filesystem::create_directory(directory.file("500.MSG"));
    EXPECT_EQ(highestMessageNumber(directory.path.c_str()), 12u);
    EXPECT_EQ(highestMessageNumber((directory.path.string() + "/").c_str()), 12u);
    // A missing directory gives 0, the same as one without numbered messages.
    EXPECT_EQ(highestMessageNumber(directory.file("missing").c_str()), 0u);

    TempDirectory onlyText;
    writeWholeFile(onlyText.file("README.MSG"), "");
    EXPECT_EQ(highestMessageNumber(onlyText.path.c_str()), 0u);
}

} // namespace
