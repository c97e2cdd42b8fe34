#pragma once

#include <cstdint>
#include <string>

struct RequestShown;

// The texts of the request window.

// A column of `width`, or the whole text and one blank where it is longer,
// so that a longer text never runs into the next.
void appendListColumn(std::string& line, const char* text, size_t width);

// A byte count as the window shows it: "102400 Byte", "100 KB", "10 MB".
std::string requestSizeText(uint64_t size);

// A request's row: address, file name and size in columns of 15, each
// followed by at least one blank, so that a longer text never runs into the
// next; then the description's first line from its first word, without the
// indent and the prefix (`filesBbsPrefix`) it carries for FILES.BBS; at most
// 255 characters.
std::string requestLineText(const RequestShown& request, const char* filesBbsPrefix);

// The line below the rows: how many entries are marked and their size.
std::string requestSummaryText(uint32_t markedCount, uint64_t markedBytes);
