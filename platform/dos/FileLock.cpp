/*
 * Opens a file and takes its lock, starting over when the path has come to name another file
 * meanwhile. Opening and locking are separate steps, so the lock counts only once handle and path
 * are found to agree.
 */
#include "platform/dos/FileLock.h"

#include "platform/dos/HostPath.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int openAttempts = 10;

int openOrCreate(const std::string& path, bool& created)
{
    // The exclusive attempt comes first, as only its success proves that this call made the file.
    int handle = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = handle >= 0;
    if (handle < 0 && errno == EEXIST)
        handle = open(path.c_str(), O_RDWR | O_CLOEXEC);
    return handle;
}

// A lock on a file that has been removed or replaced meanwhile guards nothing.
bool stillNamedBy(int handle, const std::string& path)
{
    struct stat held;
    struct stat named;
    return fstat(handle, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

} // namespace

std::FILE* openLockedForUpdate(const char* path, bool& created)
{
    const std::string host = mapPath(path);
    for (int attempt = 0; attempt < openAttempts; ++attempt) {
        int handle = openOrCreate(host, created);
        if (handle < 0) {
            // The file vanished between the two opens, or its directory is missing; the attempt
            // limit ends the second case.
            if (errno == ENOENT)
                continue;
            return nullptr;
        }
        int locked;
        while ((locked = flock(handle, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked == 0 && stillNamedBy(handle, host)) {
            if (std::FILE* file = fdopen(handle, "r+b"))
                return file;
        }
        close(handle);
        if (locked != 0)
            return nullptr;
    }
    return nullptr;
}
