/*
 * Keeps an append-only journal of the files and directories this process made, so that a later
 * start can delete what an ended process left behind. startOwnFileRecord first clears old records
 * through removeLeftovers, then opens a new one; claimOwnFile and releaseOwnFile each add a line
 * and keep the live map in step; endOwnFileRecord closes it. An flock on the open record tells a
 * living owner from a dead one, since the kernel drops the lock when the process goes, even in a
 * crash. Claims and releases before the start or after the end do nothing.
 */
#include "platform/dos/OwnFiles.h"

#include "platform/dos/HostPath.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* recordSuffix = ".own";

// A recorded file: where it stands and which file it is.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

using Entries = std::map<std::string, Identity>;

// While no record is open the handle is -1 and the path empty. The live map holds what the lines
// written so far add up to, so a release need not read the file back.
struct Record {
    std::mutex lock;
    int handle = -1;
    std::string path;
    Entries live;
};

Record& record()
{
    static Record own;
    return own;
}

// Claim and release both come through here, so that spellings such as "/tmp/x/../a.lst" and
// "/tmp/a.lst" meet at one key of the live map. An empty string means failure.
std::string absoluteHostPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(mapPath(path), error);
    return error ? std::string() : whole.lexically_normal().string();
}

// The text must be longer than the tail, so a file named just ".own" does not count as a record.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One line, written whole at the end of the record.
void append(int handle, const std::string& line)
{
    const char* rest = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t written = write(handle, rest, left);
        // A signal that came before any byte was written is no failure; the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest += written;
        left -= size_t(written);
    }
}

// "+ <device> <inode> <path>" claims, "- <path>" releases; what is claimed
// and not released afterwards is live.
Entries liveEntries(int handle)
{
    // Reading begins at the handle's current position, so the caller passes one it has just
    // opened.
    std::string text;
    char block[4096];
    for (ssize_t got; (got = read(handle, block, sizeof block)) > 0;)
        text.append(block, size_t(got));
    Entries live;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 2 && line.compare(0, 2, "- ") == 0) {
            live.erase(line.substr(2));
            continue;
        }
        std::istringstream fields(line);
        char sign = 0;
        unsigned long long device = 0, inode = 0;
        std::string path;
        // "+ 2049 77 /tmp/a b" gives device 2049, inode 77 and path "/tmp/a b": get() takes the
        // one separating blank and getline keeps those within the path. A line that lacks a field
        // is skipped.
        if (fields >> sign >> device >> inode && sign == '+' && fields.get() == ' ' && std::getline(fields, path) &&
            !path.empty())
            live[path] = Identity{dev_t(device), ino_t(inode)};
    }
    return live;
}

// Removes the recorded file if it is still the one recorded.
void removeIfSame(const std::string& path, const Identity& identity)
{
    struct stat status;
    // lstat examines a symbolic link itself, so a link now standing at the path does not pass for
    // the file it points to.
    if (lstat(path.c_str(), &status) != 0 || status.st_dev != identity.device || status.st_ino != identity.inode)
        return;
    std::error_code ignored;
    if (S_ISDIR(status.st_mode))
        std::filesystem::remove_all(path, ignored);
    else
        unlink(path.c_str());
}

// A record whose lock can be had belongs to a process that is gone.
bool clearRecord(const std::string& path)
{
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from hanging on a FIFO
    // that bears a record's name.
    int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat status;
    bool cleared = false;
    if (fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && flock(handle, LOCK_EX | LOCK_NB) == 0) {
        for (const auto& [file, identity] : liveEntries(handle))
            removeIfSame(file, identity);
        // The record is unlinked while its lock is still held, so two starts at once do not both
        // work through it.
        cleared = unlink(path.c_str()) == 0;
    }
    close(handle);
    return cleared;
}

// "<process>-<number>.own", locked before it takes that name, so that no
// start of the program ever finds it unlocked while this process lives.
int createRecord(const std::string& directory, std::string& path)
{
    const std::string made = directory + "/" + std::to_string(getpid()) + ".making";
    // A file left by an earlier process with the same id would make O_EXCL fail below.
    unlink(made.c_str());
    int handle = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        return -1;
    bool named = false;
    if (flock(handle, LOCK_EX | LOCK_NB) == 0) {
        for (int number = 0; number < 1000 && !named; ++number) {
            path = directory + "/" + std::to_string(getpid()) + "-" + std::to_string(number) + recordSuffix;
            // link gives the locked file a second name and, unlike rename, fails with EEXIST
            // instead of replacing a record already there; the next number is then tried. Another
            // error ends the loop.
            named = link(made.c_str(), path.c_str()) == 0;
            if (!named && errno != EEXIST)
                break;
        }
    }
    // Only the temporary name goes. The lock belongs to the open file, not to a name, so it holds
    // on under the new one.
    unlink(made.c_str());
    if (named)
        return handle;
    close(handle);
    return -1;
}

// Records are trusted only in a directory of the user's that no one else
// can write: a record planted there would name files to remove.
bool isTheUsersOwn(const std::string& directory)
{
    struct stat status;
    // Mode 0755 passes and 0775 does not; a symbolic link to a directory is refused as well.
    return lstat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string defaultOwnFileDirectory()
{
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.zarvo2/own";
}

int removeLeftovers(const std::string& directory)
{
    DIR* entries = isTheUsersOwn(directory) ? opendir(directory.c_str()) : nullptr;
    if (!entries)
        return 0;
    int cleared = 0;
    const std::string own = record().path;
    while (dirent* entry = readdir(entries)) {
        const std::string path = directory + "/" + entry->d_name;
        if (endsWith(entry->d_name, recordSuffix) && path != own && clearRecord(path))
            ++cleared;
    }
    closedir(entries);
    return cleared;
}

bool startOwnFileRecord(const std::string& directory)
{
    // Made for the user alone, as the program's other directories are.
    mkdir(std::filesystem::path(directory).parent_path().c_str(), 0700);
    // The results are ignored: a directory that exists already is fine, and one that could not be
    // made shows when createRecord fails to open its file.
    mkdir(directory.c_str(), 0700);
    removeLeftovers(directory);
    Record& own = record();
    std::lock_guard<std::mutex> hold(own.lock);
    // A second call keeps the record already open, whatever directory it names.
    if (own.handle >= 0)
        return true;
    own.handle = createRecord(directory, own.path);
    if (own.handle < 0)
        own.path.clear();
    return own.handle >= 0;
}

void claimOwnFile(const std::string& path)
{
    Record& own = record();
    std::lock_guard<std::mutex> hold(own.lock);
    const std::string host = own.handle >= 0 ? absoluteHostPath(path) : std::string();
    struct stat status;
    // A line break in the path would split its entry in two, so such a path goes unrecorded, as
    // does one where nothing stands yet to take an identity from.
    if (host.empty() || host.find('\n') != std::string::npos || lstat(host.c_str(), &status) != 0)
        return;
    append(own.handle, "+ " + std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + " " + host + "\n");
    own.live[host] = Identity{status.st_dev, status.st_ino};
}

void releaseOwnFile(const std::string& path)
{
    Record& own = record();
    std::lock_guard<std::mutex> hold(own.lock);
    if (own.live.empty())
        return;
    auto found = own.live.find(absoluteHostPath(path));
    if (found == own.live.end())
        return;
    // The line is written before the erase, which destroys the key it is made from.
    append(own.handle, "- " + found->first + "\n");
    own.live.erase(found);
}

void endOwnFileRecord()
{
    Record& own = record();
    std::lock_guard<std::mutex> hold(own.lock);
    if (own.handle < 0)
        return;
    // A record that still names something stays on disk; once the close frees its lock, the next
    // start can clear it.
    if (own.live.empty())
        unlink(own.path.c_str());
    close(own.handle);
    own.handle = -1;
    own.path.clear();
    own.live.clear();
}
