/*
 * Answers file searches from a snapshot. DosFindFirst reads, filters and sorts the whole
 * directory, stores the list under a handle and delivers its first entry; DosFindNext delivers the
 * others one by one. Later changes in the directory therefore do not show in a running search. One
 * mutex guards the table of searches, and a search stays there, even when used up, until it is
 * closed or a new one takes its handle.
 */
#include "platform/dos/FileSearch.h"

#include "platform/dos/FileNameMatch.h"
#include "platform/dos/HostPath.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

struct Search {
    std::vector<FILEFINDBUF3> entries;
    size_t next = 0;
};

struct SearchTable {
    std::mutex lock;
    std::map<HDIR, Search> searches;
    // Numbering starts above HDIR_SYSTEM, so a new handle is not mistaken for the shared one.
    HDIR nextHandle = HDIR_SYSTEM + 1;
};

SearchTable& table()
{
    static SearchTable searches;
    return searches;
}

bool matchesPattern(std::string_view pattern, std::string_view name)
{
    // "*.*" stands for every name, also one without a dot such as "README", which the plain match
    // would refuse.
    return pattern == "*.*" || fileNameMatches(pattern, name);
}

ULONG attributesOf(const char* name, const struct stat& status)
{
    ULONG attributes = FILE_NORMAL;
    if (S_ISDIR(status.st_mode))
        attributes |= FILE_DIRECTORY;
    else if (!S_ISREG(status.st_mode))
        attributes |= FILE_SYSTEM;
    // Goes by the owner's write bit, not by whether this process may write the file.
    if (!(status.st_mode & S_IWUSR))
        attributes |= FILE_READONLY;
    if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        attributes |= FILE_HIDDEN;
    return attributes;
}

void toDosDateTime(std::time_t value, FDATE& date, FTIME& time)
{
    std::tm local{};
    localtime_r(&value, &local);
    // Years count from 1980 and are held to 0 to 127: 2024 gives 44, 1975 gives 0. Seconds are
    // stored halved, so 59 becomes 29.
    int year = std::clamp(local.tm_year + 1900 - 1980, 0, 127);
    date = FDATE{USHORT(local.tm_mday), USHORT(local.tm_mon + 1), USHORT(year)};
    time = FTIME{USHORT(local.tm_sec / 2), USHORT(local.tm_min), USHORT(local.tm_hour)};
}

FILEFINDBUF3 entryFor(const char* name, const struct stat& status, ULONG attributes)
{
    FILEFINDBUF3 entry{};
    toDosDateTime(status.st_mtime, entry.fdateLastWrite, entry.ftimeLastWrite);
    toDosDateTime(status.st_atime, entry.fdateLastAccess, entry.ftimeLastAccess);
    // stat gives no creation time, so the last write stands in for it.
    entry.fdateCreation = entry.fdateLastWrite;
    entry.ftimeCreation = entry.ftimeLastWrite;
    // Sizes beyond 32 bits are held at the maximum: a 5 GiB file shows 0xFFFFFFFF instead of
    // wrapping to 1 GiB.
    entry.cbFile = ULONG(std::min<off_t>(status.st_size, 0xFFFFFFFF));
    entry.cbFileAlloc = ULONG(std::min<off_t>(status.st_blocks * 512, 0xFFFFFFFF));
    entry.attrFile = attributes;
    // A longer name is cut; the zeroed entry supplies the ending NUL.
    size_t length = std::min(std::strlen(name), size_t(CCHMAXPATHCOMP - 1));
    std::memcpy(entry.achName, name, length);
    entry.cchName = UCHAR(length);
    return entry;
}

// The directory part (with its separator) and the name pattern of a search path.
void splitSearchPath(std::string_view searchPath, std::string& directory, std::string& pattern)
{
    // "C:\DATA\*.TXT" splits into "C:\DATA\" and "*.TXT"; the colon separates too, so "C:*.TXT"
    // gives "C:" and "*.TXT".
    size_t separator = searchPath.find_last_of("\\/:");
    directory = separator == std::string_view::npos ? "" : std::string(searchPath.substr(0, separator + 1));
    pattern = std::string(searchPath.substr(separator == std::string_view::npos ? 0 : separator + 1));
}

// Every entry of the directory that matches; false when it cannot be read.
bool collect(const char* fileSpec, ULONG attributeMask, std::vector<FILEFINDBUF3>& entries)
{
    std::string directory, pattern;
    splitSearchPath(fileSpec, directory, pattern);
    std::string hostDirectory = directory.empty() ? "." : mapPath(directory);
    DIR* dir = opendir(hostDirectory.empty() ? "." : hostDirectory.c_str());
    if (!dir)
        return false;
    const ULONG special = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;
    while (dirent* found = readdir(dir)) {
        if (!matchesPattern(pattern, found->d_name))
            continue;
        struct stat status;
        // stat follows links: a link is listed with its target's type and size, and one that leads
        // nowhere is left out.
        if (stat((hostDirectory + "/" + found->d_name).c_str(), &status) != 0)
            continue;
        ULONG attributes = attributesOf(found->d_name, status);
        // Hidden, system and directory entries appear only when the mask asks for them; with mask
        // 0 a directory is skipped. A read-only file is listed whatever the mask says.
        if (attributes & special & ~attributeMask)
            continue;
        entries.push_back(entryFor(found->d_name, status, attributes));
    }
    closedir(dir);
    // readdir promises no order. The names are compared by bytes, so "B" comes before "a".
    std::sort(entries.begin(), entries.end(),
        [](const FILEFINDBUF3& a, const FILEFINDBUF3& b) { return std::strcmp(a.achName, b.achName) < 0; });
    return true;
}

// Delivers one entry per call, however many `count` asked for. The caller holds the table's lock,
// as `next` moves on here.
APIRET deliver(Search& search, void* findBuffer, ULONG* count)
{
    if (search.next >= search.entries.size()) {
        *count = 0;
        return ERROR_NO_MORE_FILES;
    }
    std::memcpy(findBuffer, &search.entries[search.next++], sizeof(FILEFINDBUF3));
    *count = 1;
    return NO_ERROR;
}

} // namespace

APIRET DosFindFirst(const char* fileSpec, HDIR* dirHandle, ULONG attributes, void* findBuffer, ULONG bufferLength,
    ULONG* count, ULONG infoLevel)
{
    if (!fileSpec || !dirHandle || !findBuffer || !count || *count == 0)
        return ERROR_INVALID_PARAMETER;
    if (infoLevel != FIL_STANDARD)
        return ERROR_INVALID_LEVEL;
    if (bufferLength < sizeof(FILEFINDBUF3))
        return ERROR_BUFFER_OVERFLOW;
    if (*dirHandle != HDIR_CREATE && *dirHandle != HDIR_SYSTEM)
        return ERROR_INVALID_HANDLE;

    Search search;
    // Collected before the lock is taken, so a slow directory does not hold up other searches; a
    // failed or empty search uses up no handle.
    if (!collect(fileSpec, attributes, search.entries))
        return ERROR_PATH_NOT_FOUND;
    if (search.entries.empty()) {
        *count = 0;
        return ERROR_NO_MORE_FILES;
    }
    std::lock_guard<std::mutex> guard(table().lock);
    // HDIR_SYSTEM is a single shared slot: a new search on it replaces the one before.
    HDIR handle = *dirHandle == HDIR_SYSTEM ? HDIR_SYSTEM : table().nextHandle++;
    Search& stored = table().searches[handle] = std::move(search);
    *dirHandle = handle;
    return deliver(stored, findBuffer, count);
}

APIRET DosFindNext(HDIR dirHandle, void* findBuffer, ULONG bufferLength, ULONG* count)
{
    if (!findBuffer || !count)
        return ERROR_INVALID_PARAMETER;
    if (bufferLength < sizeof(FILEFINDBUF3))
        return ERROR_BUFFER_OVERFLOW;
    // Held until the entry is copied, so a DosFindClose on another thread cannot remove the search
    // meanwhile.
    std::lock_guard<std::mutex> guard(table().lock);
    auto found = table().searches.find(dirHandle);
    if (found == table().searches.end())
        return ERROR_INVALID_HANDLE;
    return deliver(found->second, findBuffer, count);
}

APIRET DosFindClose(HDIR dirHandle)
{
    std::lock_guard<std::mutex> guard(table().lock);
    // erase returns how many searches it removed, so closing a handle twice gives
    // ERROR_INVALID_HANDLE the second time.
    return table().searches.erase(dirHandle) ? NO_ERROR : ERROR_INVALID_HANDLE;
}
