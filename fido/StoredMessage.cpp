/*
 * Converts netmail messages between memory and their file form, a fixed header followed by a
 * NUL-terminated text, and finds the highest message number in a directory. encode and decode copy
 * the header's text fields as raw bytes but take the numbers apart byte by byte, so the file does
 * not depend on the host's byte order. The methods taking a path open the file and pass it to
 * those taking a stream, which handle the header first and then the text.
 */
#include "fido/StoredMessage.h"

#include "base/PathHelpers.h"
#include "base/TextField.h"
#include "fido/DecimalText.h"
#include "platform/dos/FileSearch.h"
#include "platform/dos/FileSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <locale.h>
#include <new>
#include <string>

namespace {

// The four text fields take 36 + 36 + 72 + 20 = 164 bytes; thirteen numbers of 2 bytes bring the
// header to 190.
constexpr size_t firstNumberOffset = 164;

static_assert(sizeof(MessageHeader) == StoredMessage::headerSize, "the header has no padding");
static_assert(offsetof(MessageHeader, timesRead) == firstNumberOffset, "the texts come first");

// The 16-bit fields in file order from offset 164.
constexpr uint16_t MessageHeader::* numberFields[] = {&MessageHeader::timesRead, &MessageHeader::destNode,
    &MessageHeader::origNode, &MessageHeader::cost, &MessageHeader::origNet, &MessageHeader::destNet,
    &MessageHeader::destZone, &MessageHeader::origZone, &MessageHeader::destPoint, &MessageHeader::origPoint,
    &MessageHeader::replyTo, &MessageHeader::attribute, &MessageHeader::nextReply};

// `bytes` must have room for headerSize bytes. The low byte goes first, so 0x0102 is written as 02
// 01.
void encode(const MessageHeader& header, unsigned char* bytes)
{
    std::memcpy(bytes, &header, firstNumberOffset);
    unsigned char* position = bytes + firstNumberOffset;
    for (auto field : numberFields) {
        *position++ = static_cast<unsigned char>(header.*field & 0xFF);
        *position++ = static_cast<unsigned char>(header.*field >> 8);
    }
}

void decode(const unsigned char* bytes, MessageHeader& header)
{
    std::memcpy(&header, bytes, firstNumberOffset);
    const unsigned char* position = bytes + firstNumberOffset;
    for (auto field : numberFields) {
        header.*field = static_cast<uint16_t>(position[0] | (position[1] << 8));
        position += 2;
    }
}

// Month names in English whatever locale the terminal set.
locale_t cLocale()
{
    // Created once, on the first call, and kept until the program ends; it is null if newlocale
    // fails, which setDateTime checks.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

} // namespace

StoredMessage::StoredMessage(const char* initialText, int32_t capacity)
{
    // At least one byte is needed, because readText stores a NUL even when it keeps no characters.
    text.capacity = std::max<int32_t>(capacity, 1);
    text.bytesRead = 0;
    text.buffer = new (std::nothrow) char[size_t(text.capacity)];
    if (text.buffer)
        copyBounded(text.buffer, initialText ? initialText : "", text.capacity - 1);
}

StoredMessage::~StoredMessage()
{
    delete[] text.buffer;
}

void StoredMessage::clearHeader()
{
    std::memset(&header, 0, sizeof header);
}

void StoredMessage::setFromUserName(const char* name)
{
    copyField(header.fromUserName, name);
}

void StoredMessage::setToUserName(const char* name)
{
    copyField(header.toUserName, name);
}

void StoredMessage::setSubject(const char* subject)
{
    copyField(header.subject, subject);
}

void StoredMessage::setDateTime(const DateTime& when)
{
    // The result has 19 characters, which with the NUL exactly fills the 20 bytes of the field.
    const char* format = "%d %b %y  %H:%M:%S";
    // Without the C locale the current one supplies the month name, and a longer name may not fit.
    size_t length = cLocale() ? strftime_l(header.dateTime, sizeof header.dateTime, format, &when.brokenDown, cLocale())
                              : std::strftime(header.dateTime, sizeof header.dateTime, format, &when.brokenDown);
    // After a return of 0 the contents of the array are unspecified, so the field is cleared.
    if (length == 0)
        std::memset(header.dateTime, 0, sizeof header.dateTime);
}

// 0x00020003 means destination zone 3 and origin zone 2; setPoints packs its value in the same
// way.
void StoredMessage::setZones(uint32_t zones)
{
    header.destZone = static_cast<uint16_t>(zones & 0xFFFF);
    header.origZone = static_cast<uint16_t>(zones >> 16);
}

void StoredMessage::setPoints(uint32_t points)
{
    header.destPoint = static_cast<uint16_t>(points & 0xFFFF);
    header.origPoint = static_cast<uint16_t>(points >> 16);
}

int StoredMessage::writeHeader(std::FILE* file) const
{
    unsigned char bytes[headerSize];
    encode(header, bytes);
    return std::fwrite(bytes, 1, headerSize, file) == headerSize ? 1 : 0;
}

int StoredMessage::readHeader(std::FILE* file)
{
    // Reading into a local buffer first leaves `header` untouched when the file is too short.
    unsigned char bytes[headerSize];
    if (std::fread(bytes, 1, headerSize, file) != headerSize)
        return 0;
    decode(bytes, header);
    return 1;
}

int StoredMessage::writeText(std::FILE* file) const
{
    if (!text.buffer)
        return 0;
    // The NUL is written as well, since it marks the end of the text for readText.
    size_t length = std::strlen(text.buffer) + 1;
    return std::fwrite(text.buffer, 1, length, file) == length ? 1 : 0;
}

int32_t StoredMessage::readText(std::FILE* file)
{
    if (!text.buffer)
        return 0;
    int32_t consumed = 0;
    int32_t stored = 0;
    int character;
    while ((character = std::fgetc(file)) != EOF) {
        // Testing for the NUL before the limit lets a text of exactly capacity - 1 characters
        // still have its NUL consumed: with capacity 5, "ABCD" returns 5.
        if (character == '\0') {
            ++consumed;
            break;
        }
        if (stored == text.capacity - 1) {
            // The character goes back to the stream, so a later read continues with it; with
            // capacity 5, "ABCDEFG" stores "ABCD" and returns 4.
            std::ungetc(character, file);
            break;
        }
        text.buffer[stored++] = static_cast<char>(character);
        ++consumed;
    }
    text.buffer[stored] = '\0';
    text.bytesRead = consumed;
    return consumed;
}

int StoredMessage::writeToFile(const char* path)
{
    std::FILE* file = openFile(path, "wb");
    if (!file)
        return 0;
    bool written = writeTo(file);
    // fclose stands first so that the file is closed even after a failed write; its result counts
    // because buffered data may only reach the file now.
    return std::fclose(file) == 0 && written ? 1 : 0;
}

int StoredMessage::writeTo(std::FILE* file) const
{
    return writeHeader(file) && writeText(file) ? 1 : 0;
}

int StoredMessage::readFrom(std::FILE* file)
{
    // An empty text still counts as read, because its NUL makes readText return 1. If the text
    // fails, the header has already been replaced.
    return readHeader(file) && text.buffer && readText(file) > 0 ? 1 : 0;
}

int StoredMessage::readFromFile(const char* path)
{
    std::FILE* file = openFile(path, "rb");
    if (!file)
        return 0;
    int result = readFrom(file);
    std::fclose(file);
    return result;
}

uint32_t highestMessageNumber(const char* directory)
{
    const std::string pattern = withTrailingSeparator(directory) + "*.MSG";

    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    if (DosFindFirst(pattern.c_str(), &search, FILE_NORMAL | FILE_READONLY | FILE_HIDDEN, &found, sizeof found, &count,
            FIL_STANDARD)
        != NO_ERROR)
        return 0;
    uint32_t highest = 0;
    do {
        // The digits end at the dot, so "12.MSG" counts as 12.
        highest = std::max(highest, readDecimal(found.achName, false));
        // DosFindNext takes the number of entries wanted from `count` and overwrites it with the
        // number found, so it is set again each time.
        count = 1;
    } while (DosFindNext(search, &found, sizeof found, &count) == NO_ERROR);
    DosFindClose(search);
    return highest;
}
