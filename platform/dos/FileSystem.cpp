#include "platform/dos/FileSystem.h"

#include "platform/dos/HostPath.h"
#include "platform/dos/OwnFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The open(2) flags of an fopen mode ("r", "wb", "a+", "wbx", ...), and
// the mode fdopen takes for them.
bool flagsOfMode(const char* mode, int& flags, std::string& streamMode)
{
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r':
        flags = update ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        break;
    default:
        return false;
    }
    if (std::strchr(mode, 'x'))
        flags |= O_EXCL;
    streamMode = std::string(1, mode[0]) + (update ? "+" : "");
    return true;
}

// Something other than a regular file is never opened where that can be
// told beforehand, so no device sees an open it did not ask for. An
// exclusive creation opens nothing that stands there already.
bool namesSomethingElse(const std::string& hostPath, int flags)
{
    struct stat status;
    const bool creates = (flags & O_CREAT) && (flags & O_EXCL);
    return !creates && stat(hostPath.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

void describe(const struct stat& status, FileInfo& info)
{
    info.isDirectory = S_ISDIR(status.st_mode);
    info.isRegular = S_ISREG(status.st_mode);
    info.size = static_cast<uint64_t>(status.st_size);
    info.modified = status.st_mtime;
}

} // namespace

int openRegularFile(const std::string& hostPath, int flags, mode_t mode)
{
    if (namesSomethingElse(hostPath, flags)) {
        errno = EINVAL;
        return -1;
    }
    // Without O_NONBLOCK a FIFO planted meanwhile would hold the open until a writer came.
    int handle = open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (handle < 0)
        return -1;
    struct stat status;
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(handle);
        errno = EINVAL;
        return -1;
    }
    return handle;
}

std::FILE* openFile(const char* path, const char* mode)
{
    int flags = 0;
    std::string streamMode;
    if (!flagsOfMode(mode, flags, streamMode)) {
        errno = EINVAL;
        return nullptr;
    }
    int handle = openRegularFile(mapPath(path), flags);
    if (handle < 0)
        return nullptr;
    std::FILE* file = fdopen(handle, streamMode.c_str());
    if (!file)
        close(handle);
    return file;
}

std::FILE* reopenFile(std::FILE* file)
{
    struct stat held;
    if (!file || fstat(fileno(file), &held) != 0)
        return nullptr;
    // The process's own link to the open file, which names it whatever its path has become.
    const std::string link = "/proc/self/fd/" + std::to_string(fileno(file));
    int handle = open(link.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened;
    if (handle >= 0 && (fstat(handle, &opened) != 0 || opened.st_dev != held.st_dev || opened.st_ino != held.st_ino ||
                           fcntl(handle, F_SETFL, O_RDONLY) != 0)) {
        close(handle);
        return nullptr;
    }
    std::FILE* reopened = handle >= 0 ? fdopen(handle, "rb") : nullptr;
    if (!reopened && handle >= 0)
        close(handle);
    return reopened;
}

// A file of the program's own that goes is no longer recorded as left to remove.
bool removeFile(const char* path)
{
    const std::string host = mapPath(path);
    releaseOwnFile(host);
    return std::remove(host.c_str()) == 0;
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
    if (stat(mapPath(path).c_str(), &status) != 0)
        return false;
    describe(status, info);
    return true;
}

bool queryOpenFileInfo(std::FILE* file, FileInfo& info)
{
    struct stat status;
    if (!file || fstat(fileno(file), &status) != 0)
        return false;
    describe(status, info);
    return true;
}

bool queryFreeSpace(std::FILE* file, uint64_t& bytes)
{
    struct statvfs status;
    if (!file || fstatvfs(fileno(file), &status) != 0)
        return false;
    bytes = uint64_t(status.f_bavail) * status.f_frsize;
    return true;
}
