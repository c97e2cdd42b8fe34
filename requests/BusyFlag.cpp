#include "requests/BusyFlag.h"

#include "platform/dos/HostPath.h"
#include "platform/screen/HeldResources.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t flagMode = 0666;

bool writeProcessId(int file)
{
    char line[24];
    const int length = processIdLine(line);
    return write(file, line, size_t(length)) == length;
}

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The flag appears with its line in it: written into a file without a name
// in the outbound, which then gets the flag's name unless that stands
// already. So a signal never finds an empty flag it cannot tell as ours,
// and nothing is left under another name. -1 when the file system cannot
// do it; else 0 with `outcome` set.
int linkFilledFlag(const std::string& flag, int held, BusyFlag::Outcome& outcome)
{
    int file = open(directoryOf(flag).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, flagMode);
    if (file < 0)
        return -1;
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", file);
    int result = 0;
    if (!writeProcessId(file))
        outcome = BusyFlag::Failed;
    else if (linkat(AT_FDCWD, self, AT_FDCWD, flag.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        flagFileFilled(held);
        outcome = BusyFlag::Taken;
    } else if (errno == EEXIST)
        outcome = BusyFlag::Busy;
    else
        result = -1;
    close(file);
    return result;
}

// Elsewhere the flag is made empty, exclusively, and then filled.
BusyFlag::Outcome createFlag(const std::string& flag, int held)
{
    int file = open(flag.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, flagMode);
    if (file < 0)
        return errno == EEXIST ? BusyFlag::Busy : BusyFlag::Failed;
    flagFileMade(held);
    const bool written = writeProcessId(file);
    flagFileFilled(held);
    if (close(file) != 0 || !written) {
        unlink(flag.c_str());
        return BusyFlag::Failed;
    }
    return BusyFlag::Taken;
}

} // namespace

BusyFlag::Outcome BusyFlag::take(const std::string& path)
{
    release();
    // An existing flag of any case is found under its own name, and the
    // exclusive creation then fails on it.
    std::string flag = mapPath(path);
    // Held before it exists: a signal in between finds no flag of ours and
    // leaves whatever stands there.
    int held = holdFlagFile(flag.c_str());
    if (held < 0 && endingAtOnce())
        return Failed;
    Outcome outcome = Failed;
    if (linkFilledFlag(flag, held, outcome) != 0)
        outcome = createFlag(flag, held);
    if (outcome != Taken) {
        releaseFlagFile(held);
        return outcome;
    }
    hostPath = flag;
    token = held;
    return Taken;
}

void BusyFlag::release()
{
    if (hostPath.empty())
        return;
    // Gone before it is let go, so a signal never misses a flag of ours.
    unlink(hostPath.c_str());
    releaseFlagFile(token);
    hostPath.clear();
    token = -1;
}

namespace {

// The decimal number at the start of the flag's first line, after blanks.
long readProcessId(const std::string& flag)
{
    int file = open(flag.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return 0;
    char line[72] = {};
    const ssize_t length = read(file, line, sizeof line - 1);
    close(file);
    if (length <= 0)
        return 0;
    const char* digits = line + std::strspn(line, " \t");
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    return end != digits && value > 0 && (*end == '\0' || std::isspace(static_cast<unsigned char>(*end))) ? value : 0;
}

std::string programNameOf(long processId)
{
    std::FILE* comm = std::fopen(("/proc/" + std::to_string(processId) + "/comm").c_str(), "r");
    if (!comm)
        return "";
    char name[64] = {};
    const bool read = std::fgets(name, sizeof name, comm) != nullptr;
    std::fclose(comm);
    std::string text = read ? name : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool sameFile(const struct stat& status, const FlagOwner& owner)
{
    return status.st_dev == owner.device && status.st_ino == owner.inode && status.st_mtime == owner.modified;
}

} // namespace

FlagOwner inspectFlag(const std::string& path)
{
    FlagOwner owner;
    const std::string flag = mapPath(path);
    struct stat status;
    if (lstat(flag.c_str(), &status) != 0)
        return owner;
    owner.exists = true;
    owner.device = status.st_dev;
    owner.inode = status.st_ino;
    owner.modified = status.st_mtime;
    owner.ageSeconds = std::max<long long>(0, (long long)std::time(nullptr) - (long long)status.st_mtime);
    owner.processId = S_ISREG(status.st_mode) ? readProcessId(flag) : 0;
    if (owner.processId > 0) {
        owner.processRuns = kill(pid_t(owner.processId), 0) == 0 || errno == EPERM;
        if (owner.processRuns)
            owner.programName = programNameOf(owner.processId);
    }
    return owner;
}

bool isStale(const FlagOwner& owner, unsigned long staleHours)
{
    if (!owner.exists)
        return false;
    if (owner.processId > 0 && !owner.processRuns)
        return true;
    return staleHours > 0 && owner.ageSeconds > (long long)staleHours * 3600;
}

void removeStaleFlag(const std::string& path, const FlagOwner& owner)
{
    const std::string flag = mapPath(path);
    struct stat status;
    if (lstat(flag.c_str(), &status) == 0 && sameFile(status, owner))
        unlink(flag.c_str());
}
