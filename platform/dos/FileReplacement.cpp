#include "platform/dos/FileReplacement.h"

#include "platform/dos/FileCommit.h"
#include "platform/dos/HostPath.h"
#include "platform/dos/OwnFiles.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int largestLinkChain = 40;
constexpr int temporaryNameAttempts = 100;

std::atomic<unsigned> lastTemporaryNumber{0};

// The file a path names with its symbolic links followed; the path itself
// when nothing stands there yet; empty for a chain that does not end.
std::string fileNamedBy(std::string path)
{
    for (int depth = 0; depth < largestLinkChain; ++depth) {
        char link[PATH_MAX];
        ssize_t length = readlink(path.c_str(), link, sizeof link);
        if (length < 0)
            return errno == EINVAL || errno == ENOENT ? path : std::string();
        // A full buffer may hold a truncated name, so it counts as a failure.
        if (size_t(length) == sizeof link)
            return "";
        std::string named(link, size_t(length));
        // A relative link counts from its own directory: "/a/b" naming "c" gives "/a/c".
        if (named[0] == '/')
            path = named;
        else
            path = path.substr(0, path.rfind('/') + 1) + named;
    }
    return "";
}

// "<file>.<process>-<number>.new": distinct among the writers of this
// process and of every other one; what stands there is never opened.
int createTemporary(const std::string& target, std::string& temporary)
{
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        temporary = target + "." + std::to_string(getpid()) + "-" + std::to_string(++lastTemporaryNumber) + ".new";
        int handle = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (handle >= 0 || errno != EEXIST)
            return handle;
    }
    return -1;
}

// Only a regular file is replaced: a FIFO or device in its place is not a
// file of ours to write.
bool replaceable(const std::string& target)
{
    struct stat status;
    return stat(target.c_str(), &status) != 0 ? errno == ENOENT : S_ISREG(status.st_mode);
}

constexpr mode_t privateMode = 0600;

bool keepPermissions(const std::string& target, int handle)
{
    struct stat old;
    if (stat(target.c_str(), &old) != 0)
        return errno == ENOENT;
    // Only the read, write and execute bits are carried over.
    return fchmod(handle, old.st_mode & 0777) == 0;
}

// The rename itself reaches the disk with its directory; a power cut after
// it then finds the new file, not the old one or none.
void commitDirectoryOf(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    int handle = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        fsync(handle);
        close(handle);
    }
}

} // namespace

FileReplacement::~FileReplacement()
{
    abandon();
}

std::FILE* FileReplacement::begin(const char* path, bool privateFile)
{
    abandon();
    target = fileNamedBy(mapPath(path));
    if (target.empty() || !replaceable(target))
        return nullptr;
    int handle = createTemporary(target, temporary);
    if (handle < 0) {
        temporary.clear();
        return nullptr;
    }
    // An end before the commit leaves it behind: the next start removes it.
    claimOwnFile(temporary);
    const bool permitted = privateFile ? fchmod(handle, privateMode) == 0 : keepPermissions(target, handle);
    if (!permitted || !(file = fdopen(handle, "wb"))) {
        close(handle);
        abandon();
    }
    return file;
}

bool FileReplacement::commit()
{
    if (!file)
        return false;
    bool written = commitFile(file);
    bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (written && closed && std::rename(temporary.c_str(), target.c_str()) == 0) {
        commitDirectoryOf(target);
        releaseOwnFile(temporary);
        temporary.clear();
        return true;
    }
    abandon();
    return false;
}

void FileReplacement::abandon()
{
    if (file)
        std::fclose(file);
    file = nullptr;
    if (!temporary.empty()) {
        releaseOwnFile(temporary);
        unlink(temporary.c_str());
    }
    temporary.clear();
}
