#include "filelists/FirstMemberReaders.h"

#include "config/BinaryFile.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t NameCapacity = 255;

bool seekTo(std::FILE* archive, long offset)
{
    return std::fseek(archive, offset, SEEK_SET) == 0;
}

bool skip(std::FILE* archive, long count)
{
    return std::fseek(archive, count, SEEK_CUR) == 0;
}

bool readByte(std::FILE* archive, uint8_t& value)
{
    int byte = std::fgetc(archive);
    value = uint8_t(byte);
    return byte != EOF;
}

bool readWord(std::FILE* archive, uint16_t& value)
{
    uint8_t low = 0;
    uint8_t high = 0;
    bool read = readByte(archive, low) && readByte(archive, high);
    value = uint16_t(low | high << 8);
    return read;
}

// A name of a stored length.
bool readCountedName(std::FILE* archive, long length, char* memberName)
{
    if (size_t(length) > NameCapacity || std::fread(memberName, 1, size_t(length), archive) != size_t(length))
        return false;
    memberName[length] = '\0';
    return true;
}

// A NUL-terminated name: whole only when its NUL was read within the capacity.
bool readTerminatedName(std::FILE* archive, char* memberName)
{
    size_t consumed = readString(archive, memberName, NameCapacity);
    return consumed > 0 && consumed == std::strlen(memberName) + 1;
}

} // namespace

// The local header of the first entry: name length at 26, extra length, name.
bool readZipMemberName(std::FILE* archive, char* memberName)
{
    uint16_t nameLength = 0;
    return seekTo(archive, 26) && readWord(archive, nameLength) && skip(archive, 2) &&
           readCountedName(archive, nameLength, memberName);
}

// The main header (size at 2), its CRC and extended headers, then the first
// file header. Its name follows the fixed part of the basic header, whose
// size is the header's first byte: 30 bytes in old archives, 46 in those of
// ARJ 2.50 and later, so the size is read rather than assumed.
bool readArjMemberName(std::FILE* archive, char* memberName)
{
    uint16_t mainSize = 0;
    uint16_t extendedSize = 0;
    uint8_t fixedSize = 0;
    if (!seekTo(archive, 2) || !readWord(archive, mainSize) || !seekTo(archive, long(mainSize) + 8) ||
        !readWord(archive, extendedSize) || !skip(archive, extendedSize + (extendedSize > 0 ? 4 : 0)))
        return false;
    long basicHeader = std::ftell(archive) + 4;
    return seekTo(archive, basicHeader) && readByte(archive, fixedSize) && seekTo(archive, basicHeader + fixedSize) &&
           readTerminatedName(archive, memberName);
}

// The blocks after the 7-byte marker until the first file header (type 0x74).
// A block shorter than its own 7 header bytes is broken: without that check
// the walk could step back onto itself forever.
bool readRarMemberName(std::FILE* archive, char* memberName)
{
    constexpr uint8_t FileHeader = 0x74;
    if (!seekTo(archive, 7))
        return false;
    long rest = 0;
    uint8_t type = 0;
    do {
        uint16_t size = 0;
        if (!skip(archive, rest) || !skip(archive, 2) || !readByte(archive, type) || !skip(archive, 2) ||
            !readWord(archive, size) || size < 7)
            return false;
        rest = long(size) - 7;
    } while (type != FileHeader);
    uint16_t nameLength = 0;
    return skip(archive, 19) && readWord(archive, nameLength) && skip(archive, 4) &&
           readCountedName(archive, nameLength, memberName);
}

// Header levels 0 and 1 keep the name in the fixed header; level 2 does not.
bool readLzhMemberName(std::FILE* archive, char* memberName)
{
    uint8_t level = 0;
    uint8_t nameLength = 0;
    return seekTo(archive, 20) && readByte(archive, level) && level <= 1 && readByte(archive, nameLength) &&
           readCountedName(archive, nameLength, memberName);
}

// The name field of the first directory entry of a ZOO 2.10 archive.
bool readZooMemberName(std::FILE* archive, char* memberName)
{
    return seekTo(archive, 80) && readTerminatedName(archive, memberName);
}

bool readArcMemberName(std::FILE* archive, char* memberName)
{
    return seekTo(archive, 2) && readTerminatedName(archive, memberName);
}
