#pragma once

#include <cstdint>
#include <string>

class RequestEntry;

// The texts of the request window.

// A byte count as the window shows it: "102400 Byte", "100 KB", "10 MB".
std::string requestSizeText(uint64_t size);

// An entry's row: address, file name and size in columns of 15, then the
// description up to its first line break; at most 255 characters.
std::string requestLineText(const RequestEntry& entry);

// The line below the rows: how many entries are marked and their size.
std::string requestSummaryText(uint32_t markedCount, uint64_t markedBytes);
