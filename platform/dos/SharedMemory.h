#pragma once

#include "platform/dos/DosTypes.h"

// Memory that one part of the program hands to another (the clipboard takes
// text this way). Release it with DosFreeMem.

inline constexpr ULONG PAG_READ = 0x0001;
inline constexpr ULONG PAG_WRITE = 0x0002;
inline constexpr ULONG PAG_COMMIT = 0x0010;
inline constexpr ULONG OBJ_GIVEABLE = 0x0200;

// `name` must be null: named shared memory is not offered.
APIRET DosAllocSharedMem(void** memory, const char* name, ULONG size, ULONG flags);
APIRET DosFreeMem(void* memory);
