#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/types.h>

// The file-system boundary: every path given here is an OS/2-style path of
// the system and is mapped for the host first (see HostPath.h).
//
// Every file the system reads or writes is a regular file: a path that
// names a FIFO, a device, a socket or a directory (after following links)
// is refused, and the open itself never waits for a writer or a device.

std::FILE* openFile(const char* path, const char* mode);
bool removeFile(const char* path);
bool renameFile(const char* from, const char* to);
bool createDirectory(const char* path);

// open(2) on a host path, for a regular file only; -1 with errno EINVAL for
// anything else. The handle it returns blocks as usual.
int openRegularFile(const std::string& hostPath, int flags, mode_t mode = 0666);

// A read handle of its own, at offset 0, on the file that `file` has open:
// not on its path again, so a file renamed, replaced or removed meanwhile
// is still the one read. Null when none can be had.
std::FILE* reopenFile(std::FILE* file);

struct FileInfo {
    bool isDirectory = false;
    bool isRegular = false;
    uint64_t size = 0;
    std::time_t modified = 0;
};

// False when the path does not exist or cannot be examined.
bool queryFileInfo(const char* path, FileInfo& info);
// The same for the file a handle has open.
bool queryOpenFileInfo(std::FILE* file, FileInfo& info);
// The bytes an unprivileged writer may still put on the file system of an
// open file; false when it cannot be told.
bool queryFreeSpace(std::FILE* file, uint64_t& bytes);
