/*
 * Opens regular files under an exclusive flock. A path can come to name another file between the
 * open and the lock, so openLocked compares the two once it holds the lock and starts over when
 * they differ. Both stream openers pass it their own way of opening; takeLockWithoutWaiting tries
 * once and returns the bare descriptor.
 */
#include "platform/dos/FileLock.h"

#include "platform/dos/FileSystem.h"
#include "platform/dos/HostPath.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds the retries: a dangling symbolic link gives EEXIST, then ENOENT, on every round, so after
// ten the caller gets null.
constexpr int openAttempts = 10;

int openOrCreate(const std::string& path, bool& created)
{
    // O_EXCL goes first because only an exclusive creation tells whether this call made the file.
    int handle = openRegularFile(path, O_RDWR | O_CREAT | O_EXCL);
    created = handle >= 0;
    if (handle < 0 && errno == EEXIST)
        handle = openRegularFile(path, O_RDWR);
    return handle;
}

// A lock on a file that has been removed or replaced meanwhile guards nothing.
bool stillNamedBy(int handle, const std::string& path)
{
    struct stat held;
    struct stat named;
    // Inode numbers are unique only within one device, so both are compared.
    return fstat(handle, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

// Opens with `opener` and locks, until the file locked is the one the path
// names; an opener that may create the file tries again when it is gone.
std::FILE* openLocked(const char* path, const std::function<int(const std::string&)>& opener, const char* mode,
    bool creates)
{
    const std::string host = mapPath(path);
    for (int attempt = 0; attempt < openAttempts; ++attempt) {
        int handle = opener(host);
        if (handle < 0) {
            if (creates && errno == ENOENT)
                continue;
            return nullptr;
        }
        int locked;
        while ((locked = flock(handle, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked == 0 && stillNamedBy(handle, host)) {
            if (std::FILE* file = fdopen(handle, mode))
                return file;
        }
        // Closing also drops the lock, so a stale file is not held during the next round.
        close(handle);
        if (locked != 0)
            return nullptr;
    }
    return nullptr;
}

} // namespace

std::FILE* openLockedForUpdate(const char* path, bool& created)
{
    return openLocked(path, [&](const std::string& host) { return openOrCreate(host, created); }, "r+b", true);
}

std::FILE* openLockedForReading(const char* path, bool& missing)
{
    missing = false;
    return openLocked(path, [&](const std::string& host) {
        int handle = openRegularFile(host, O_RDONLY);
        // Set anew on each round: a file removed during the wait ends as missing.
        missing = handle < 0 && errno == ENOENT;
        return handle;
    }, "rb", false);
}

int takeLockWithoutWaiting(const char* path, bool& heldElsewhere)
{
    heldElsewhere = false;
    bool created = false;
    int handle = openOrCreate(mapPath(path), created);
    if (handle < 0)
        return -1;
    if (flock(handle, LOCK_EX | LOCK_NB) == 0)
        return handle;
    // Read before close, which may change errno.
    heldElsewhere = errno == EWOULDBLOCK;
    close(handle);
    return -1;
}
