#pragma once

#include <string>
#include <string_view>

// The DOS code pages text can be drawn in. Bytes below 0x20 and 0x7F show as
// the glyphs the PC character set gives them, in every code page.

inline constexpr unsigned defaultCodePage = 437;

bool isSupportedCodePage(unsigned codePage);

// Code page 0 and unsupported pages draw as 437.
char32_t codePageToUnicode(unsigned codePage, unsigned char byte);

// The code page 437 byte for a character; -1 when 437 has none. ASCII maps
// to itself, so line ends and tabs survive.
int cp437FromUnicode(char32_t character);

// Resources are written in UTF-8 and stored as 437; characters 437 lacks
// and broken UTF-8 become `replacement`.
std::string utf8ToCp437(std::string_view utf8, char replacement = '?');

// Bytes of a code page as UTF-8, glyphs for control bytes included.
std::string codePageToUtf8(unsigned codePage, std::string_view bytes);

void appendUtf8(std::string& out, char32_t character);
