#pragma once

#include "platform/dos/DosTypes.h"

// Directory search over the names that match a pattern. The pattern is an
// OS/2 path whose last component may hold the wildcards * and ?; names are
// matched without regard to the case of ASCII letters, as on OS/2, and
// "*.*" matches every name.

using HDIR = ULONG;
inline constexpr HDIR HDIR_SYSTEM = 1;
inline constexpr HDIR HDIR_CREATE = 0xFFFFFFFF;

// File attributes. Hidden, system and directory entries are found only when
// the search's attribute mask names them; hidden means a name starting with
// a dot, read-only a file its owner may not write.
inline constexpr ULONG FILE_NORMAL = 0x0000;
inline constexpr ULONG FILE_READONLY = 0x0001;
inline constexpr ULONG FILE_HIDDEN = 0x0002;
inline constexpr ULONG FILE_SYSTEM = 0x0004;
inline constexpr ULONG FILE_DIRECTORY = 0x0010;
inline constexpr ULONG FILE_ARCHIVED = 0x0020;

inline constexpr ULONG FIL_STANDARD = 1;
inline constexpr ULONG CCHMAXPATHCOMP = 256;

struct FDATE {
    USHORT day : 5;
    USHORT month : 4;
    USHORT year : 7; // since 1980
};

struct FTIME {
    USHORT twosecs : 5;
    USHORT minutes : 6;
    USHORT hours : 5;
};

// One found entry (standard level).
struct FILEFINDBUF3 {
    ULONG oNextEntryOffset; // 0: the last entry of this call
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    ULONG cbFile;
    ULONG cbFileAlloc;
    ULONG attrFile;
    UCHAR cchName;
    char achName[CCHMAXPATHCOMP];
};

// Starts a search. *dirHandle is HDIR_CREATE for a new handle (returned in
// it) or HDIR_SYSTEM. Each call returns at most one entry; *count is set to
// the number returned. ERROR_NO_MORE_FILES when nothing matches (no handle
// is then open), ERROR_PATH_NOT_FOUND when the directory does not exist.
APIRET DosFindFirst(const char* fileSpec, HDIR* dirHandle, ULONG attributes, void* findBuffer, ULONG bufferLength,
    ULONG* count, ULONG infoLevel);

// The next entry; ERROR_NO_MORE_FILES after the last.
APIRET DosFindNext(HDIR dirHandle, void* findBuffer, ULONG bufferLength, ULONG* count);

APIRET DosFindClose(HDIR dirHandle);
