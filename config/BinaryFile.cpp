/*
 * Reads and writes the fields of a binary file: integers of one, two or four bytes, lowest byte
 * first, and texts ended by a NUL. The integer functions go through readLittleEndian and
 * writeLittleEndian, so the byte order in the file does not depend on the machine. Reading cuts a
 * text to its capacity but still consumes it up to the NUL, so the next field is found.
 */
#include "config/BinaryFile.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

// `width` is at most 4, the size of the buffer. After a short read `value` is unchanged.
bool readLittleEndian(std::FILE* file, unsigned width, uint32_t& value)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, width, file) != width)
        return false;
    uint32_t result = 0;
    // Goes from the highest byte down: the bytes 34 12 give 0x12 first and then 0x1234.
    for (unsigned index = width; index-- > 0;)
        result = (result << 8) | bytes[index];
    value = result;
    return true;
}

bool writeLittleEndian(std::FILE* file, unsigned width, uint32_t value)
{
    unsigned char bytes[4];
    for (unsigned index = 0; index < width; ++index)
        bytes[index] = static_cast<unsigned char>(value >> (8 * index));
    return std::fwrite(bytes, 1, width, file) == width;
}

// Reads up to and including a NUL, handing each character before it to
// `keep`; the bytes consumed.
template <class Keep>
size_t readUpToNul(std::FILE* file, Keep keep)
{
    size_t consumed = 0;
    // An int, so that the byte 0xFF stays distinct from EOF.
    int character;
    while ((character = std::fgetc(file)) != EOF) {
        ++consumed;
        if (character == '\0')
            break;
        keep(static_cast<char>(character));
    }
    return consumed;
}

} // namespace

// `destination` needs `capacity` + 1 bytes. With a capacity of 3, "ABCDE" is stored as "ABC" and 6
// is returned, the NUL included. At the end of the file the result is 0 and `destination` is
// untouched.
size_t readString(std::FILE* file, char* destination, size_t capacity)
{
    size_t stored = 0;
    const size_t consumed = readUpToNul(file, [&](char character) {
        if (stored < capacity)
            destination[stored++] = character;
    });
    if (consumed > 0)
        destination[stored] = '\0';
    return consumed;
}

size_t readString(std::FILE* file, std::string& field, size_t width)
{
    std::string text;
    const size_t consumed = readUpToNul(file, [&](char character) {
        if (text.size() < width)
            text += character;
    });
    // A file that ends before this field leaves the earlier value standing.
    if (consumed > 0)
        field = std::move(text);
    return consumed;
}

bool writeString(std::FILE* file, const char* text)
{
    return std::fputs(text, file) >= 0 && std::fputc('\0', file) != EOF;
}

bool writeString(std::FILE* file, const std::string& text, size_t width)
{
    // Stops at a NUL inside the text, which a reader would take for the end and then misread the
    // fields after it. Without one, find returns npos, the largest value, and the size or the
    // width decides.
    const size_t length = std::min({text.size(), text.find('\0'), width});
    return std::fwrite(text.data(), 1, length, file) == length && std::fputc('\0', file) != EOF;
}

bool readU8(std::FILE* file, uint8_t& value)
{
    uint32_t wide;
    if (!readLittleEndian(file, 1, wide))
        return false;
    value = static_cast<uint8_t>(wide);
    return true;
}

bool readU16(std::FILE* file, uint16_t& value)
{
    uint32_t wide;
    if (!readLittleEndian(file, 2, wide))
        return false;
    value = static_cast<uint16_t>(wide);
    return true;
}

bool readU32(std::FILE* file, uint32_t& value)
{
    return readLittleEndian(file, 4, value);
}

bool readI32(std::FILE* file, int32_t& value)
{
    uint32_t bits;
    if (!readLittleEndian(file, 4, bits))
        return false;
    // Keeps the bit pattern: FF FF FF FF becomes -1.
    value = static_cast<int32_t>(bits);
    return true;
}

bool writeU8(std::FILE* file, uint8_t value)
{
    return writeLittleEndian(file, 1, value);
}

bool writeU16(std::FILE* file, uint16_t value)
{
    return writeLittleEndian(file, 2, value);
}

bool writeU32(std::FILE* file, uint32_t value)
{
    return writeLittleEndian(file, 4, value);
}

bool writeI32(std::FILE* file, int32_t value)
{
    return writeLittleEndian(file, 4, static_cast<uint32_t>(value));
}

// Copies from the current position of both files; 1 when all was copied, 0 otherwise. After a
// failure the destination may hold a part.
int copyRest(std::FILE* destination, std::FILE* source)
{
    constexpr size_t pieceSize = 32768;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[pieceSize]);
    if (!buffer)
        return 0;
    size_t length;
    while ((length = std::fread(buffer.get(), 1, pieceSize, source)) > 0) {
        if (std::fwrite(buffer.get(), 1, length, destination) != length)
            return 0;
    }
    // The loop also ends at a read error, which must not pass for the end of the file.
    return std::ferror(source) ? 0 : 1;
}
