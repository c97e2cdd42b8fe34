#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Builds the bytes a file must hold, field by field from a format table, so
// tests compare what the program writes with the table and not with itself.
class ByteBuilder {
public:
    ByteBuilder& u8(uint8_t value) { return little(value, 1); }
    ByteBuilder& u16(uint16_t value) { return little(value, 2); }
    ByteBuilder& u32(uint32_t value) { return little(value, 4); }
    ByteBuilder& i32(int32_t value) { return little(static_cast<uint32_t>(value), 4); }
    // The characters and a NUL.
    ByteBuilder& str(std::string_view text)
    {
        bytes.append(text);
        bytes.push_back('\0');
        return *this;
    }
    ByteBuilder& raw(std::string_view data)
    {
        bytes.append(data);
        return *this;
    }
    // `text` NUL-padded to exactly `width` bytes.
    ByteBuilder& field(std::string_view text, size_t width)
    {
        std::string padded(text.substr(0, width));
        padded.resize(width, '\0');
        bytes += padded;
        return *this;
    }

    const std::string& data() const { return bytes; }
    size_t size() const { return bytes.size(); }

private:
    ByteBuilder& little(uint32_t value, unsigned width)
    {
        for (unsigned index = 0; index < width; ++index)
            bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
        return *this;
    }

    std::string bytes;
};
