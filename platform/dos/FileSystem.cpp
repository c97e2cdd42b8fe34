/*
 * Each call passes its OS/2-style path through mapPath before the C or POSIX call, then reports
 * the outcome as a FILE pointer or a bool.
 */
#include "platform/dos/FileSystem.h"

#include "platform/dos/HostPath.h"

#include <sys/stat.h>

std::FILE* openFile(const char* path, const char* mode)
{
    return std::fopen(mapPath(path).c_str(), mode);
}

bool removeFile(const char* path)
{
    return std::remove(mapPath(path).c_str()) == 0;
}

bool renameFile(const char* from, const char* to)
{
    return std::rename(mapPath(from).c_str(), mapPath(to).c_str()) == 0;
}

bool createDirectory(const char* path)
{
    return mkdir(mapPath(path).c_str(), 0777) == 0;
}

bool queryFileInfo(const char* path, FileInfo& info)
{
    struct stat status;
    // stat follows symbolic links, so a link is described by its target; info stays untouched on
    // failure.
    if (stat(mapPath(path).c_str(), &status) != 0)
        return false;
    info.isDirectory = S_ISDIR(status.st_mode);
    info.size = static_cast<uint64_t>(status.st_size);
    info.modified = status.st_mtime;
    return true;
}
