#pragma once

#include "platform/pm/PmTypes.h"

#include <cstddef>

// The program's string table. The system registers its texts once at start
// (resources/ does it); they are written in UTF-8 and kept in code page 437.
struct StringResource {
    ULONG id;
    const char* text;
};

// Replaces the registered table with these entries.
void installStringTable(const StringResource* entries, size_t count);

// Copies the string `id` into `buffer`, at most bufferLength - 1 characters
// and a NUL, and returns the number of characters copied; 0 and an empty
// buffer when the table has no such string. Only the program's own module
// (NULLHANDLE) holds strings.
LONG WinLoadString(HAB hab, HMODULE module, ULONG id, LONG bufferLength, char* buffer);
