#pragma once

#include <cstdint>
#include <string>

// Builds archive headers byte by byte, little-endian as the formats store them.
class ArchiveBytes {
public:
    ArchiveBytes& u8(uint8_t value)
    {
        bytes += char(value);
        return *this;
    }
    ArchiveBytes& u16(uint16_t value) { return u8(uint8_t(value)).u8(uint8_t(value >> 8)); }
    ArchiveBytes& u32(uint32_t value) { return u16(uint16_t(value)).u16(uint16_t(value >> 16)); }
    ArchiveBytes& text(const std::string& value)
    {
        bytes += value;
        return *this;
    }
    ArchiveBytes& zeros(size_t count)
    {
        bytes.append(count, '\0');
        return *this;
    }
    size_t size() const { return bytes.size(); }

    std::string bytes;
};

// ZIP: the local header of one stored member.
inline std::string zipHeader(const std::string& name, const std::string& data = "")
{
    return ArchiveBytes()
        .text("PK\x03\x04")
        .u16(10).u16(0).u16(0).u32(0).u32(0)
        .u32(uint32_t(data.size())).u32(uint32_t(data.size()))
        .u16(uint16_t(name.size())).u16(0)
        .text(name)
        .text(data)
        .bytes;
}

// ARJ: a main header (archive name "T.ARJ") and the basic header of the
// first file, whose fixed part has `fixedSize` bytes (30 old, 46 new).
inline std::string arjHeaders(const std::string& name, uint8_t fixedSize)
{
    ArchiveBytes mainBasic;
    mainBasic.u8(30).zeros(29).text("T.ARJ").u8(0).text("").u8(0);
    ArchiveBytes fileBasic;
    fileBasic.u8(fixedSize).u8(11).u8(1).u8(2).u8(0x10).zeros(size_t(fixedSize) - 5).text(name).u8(0).u8(0);
    return ArchiveBytes()
        .u8(0x60).u8(0xEA).u16(uint16_t(mainBasic.size())).text(mainBasic.bytes).u32(0).u16(0)
        .u8(0x60).u8(0xEA).u16(uint16_t(fileBasic.size())).text(fileBasic.bytes).u32(0).u16(0)
        .bytes;
}

// RAR 1.5-4: marker, main header, optional comment block, then a file header.
inline std::string rarHeaders(const std::string& name, bool withComment = false)
{
    ArchiveBytes bytes;
    bytes.text(std::string("Rar!\x1A\x07\x00", 7));
    bytes.u16(0).u8(0x73).u16(0).u16(13).zeros(6);
    if (withComment)
        bytes.u16(0).u8(0x75).u16(0).u16(7 + 6).zeros(6);
    bytes.u16(0).u8(0x74).u16(0x8000).u16(uint16_t(32 + name.size()));
    bytes.u32(0).u32(0).u8(2).u32(0).u32(0).u8(20).u8(0x30); // sizes, host, CRC, time, version, method
    bytes.u16(uint16_t(name.size())).u32(0x20).text(name);
    return bytes.bytes;
}

// LZH: one header of level 0, 1 or 2 ("-lh0-" at offset 2).
inline std::string lzhHeader(const std::string& name, uint8_t level)
{
    ArchiveBytes bytes;
    bytes.u8(uint8_t(22 + name.size())).u8(0).text("-lh0-").u32(0).u32(0).u32(0).u8(0x20).u8(level);
    if (level == 2)
        return bytes.u16(0).u8('U').u16(uint16_t(3 + name.size())).u8(1).text(name).u16(0).bytes;
    return bytes.u8(uint8_t(name.size())).text(name).u16(0).bytes;
}

// ZOO 2.10: the archive header and the first directory entry, name at 80.
inline std::string zooHeaders(const std::string& name)
{
    ArchiveBytes bytes;
    bytes.text("ZOO 2.10 Archive.\x1A").zeros(2).u32(0xFDC4A7DC).u32(42).u32(0xFFFFFFD6).u8(2).u8(1);
    bytes.zeros(42 - bytes.size());
    bytes.u32(0xFDC4A7DC).u8(2).u8(0);
    bytes.zeros(80 - bytes.size());
    bytes.text(name).u8(0);
    return bytes.bytes;
}
