#pragma once

#include "base/OwnedList.h"

#include <cstdint>
#include <cstdio>

class ResultSection;

// The result index (.rsl) beside a search result text: the version word, the
// number of sections, and per section its list in the configuration file's
// record layout followed by start and end, all little-endian.
inline constexpr uint32_t resultIndexVersion = 0x10100;

// Appends the file's sections to `index`. Older files are
// read in the layout their version word names; a file without one (first
// byte above 32) has its count at offset 6 and records of the oldest
// layout. 1 when every section was read; 0 at the first that failed, with
// the sections before it kept, and 0 at once for a count above 65535.
int readResultIndex(OwnedList<ResultSection>& index, std::FILE* file);

// Writes the index in the current layout; 1 when every byte was written.
int writeResultIndex(const OwnedList<ResultSection>& index, std::FILE* file);
