#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>

// The file-system boundary: every path given here is an OS/2-style path of
// the system and is mapped for the host first (see HostPath.h).

std::FILE* openFile(const char* path, const char* mode);
bool removeFile(const char* path);
bool renameFile(const char* from, const char* to);
bool createDirectory(const char* path);

struct FileInfo {
    bool isDirectory = false;
    uint64_t size = 0;
    std::time_t modified = 0;
};

// False when the path does not exist or cannot be examined.
bool queryFileInfo(const char* path, FileInfo& info);
