#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Fields of the program's binary files: NUL-terminated strings and
// little-endian integers, no padding. Every operation reports whether the
// whole field was read or written; a failed integer read leaves the
// destination unchanged.

// Reads a string up to and including its NUL and stores its first
// `capacity` characters and a NUL (the destination holds capacity + 1);
// the rest is read and dropped. A string cut short by the end of the file
// counts as read. Returns the bytes consumed, NUL included; 0 when not a
// single byte could be read.
size_t readString(std::FILE* file, char* destination, size_t capacity);

template <size_t N>
size_t readString(std::FILE* file, char (&field)[N])
{
    return readString(file, field, N - 1);
}
// The same into a text field of `width` characters; the field is left as
// it was when not a single byte could be read.
size_t readString(std::FILE* file, std::string& field, size_t width);

// Writes the characters and the NUL.
bool writeString(std::FILE* file, const char* text);
// Writes at most `width` characters of the text (up to a NUL in it) and the
// NUL.
bool writeString(std::FILE* file, const std::string& text, size_t width);

bool readU8(std::FILE* file, uint8_t& value);
bool readU16(std::FILE* file, uint16_t& value);
bool readU32(std::FILE* file, uint32_t& value);
bool readI32(std::FILE* file, int32_t& value);

bool writeU8(std::FILE* file, uint8_t value);
bool writeU16(std::FILE* file, uint16_t value);
bool writeU32(std::FILE* file, uint32_t value);
bool writeI32(std::FILE* file, int32_t value);

// Copies everything from the source's position to its end into the
// destination, in pieces of 32768 bytes. 1 on success; 0 when the buffer
// cannot be had or a piece could not be read or written.
int copyRest(std::FILE* destination, std::FILE* source);
