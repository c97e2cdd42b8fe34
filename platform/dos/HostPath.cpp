#include "platform/dos/HostPath.h"

#include "platform/dos/FileNameMatch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <new>
#include <sys/stat.h>
#include <vector>

// The directory last read on the thread, as it stood when it was read.
struct DirectoryReadingReuse::Reading {
    std::string directory;
    struct stat state {};
    std::vector<std::string> names;
    bool valid = false;
    std::size_t directoriesRead = 0;
};

namespace {

bool isDriveSpec(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

std::vector<std::string> splitComponents(std::string_view path)
{
    std::vector<std::string> components;
    size_t start = 0;
    // The <= lets a trailing slash yield a last empty component: "/a/" gives "", "a" and "", so
    // joining the parts with slashes restores the path.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        components.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

// Lexical normalisation below a drive root: "." vanishes, ".." stops at the root.
std::vector<std::string> normaliseBelowRoot(std::string_view rest)
{
    std::vector<std::string> kept;
    for (auto& component : splitComponents(rest)) {
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(std::move(component));
    }
    return kept;
}

bool pathExists(const std::string& path)
{
    struct stat info;
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing.
    return lstat(path.c_str(), &info) == 0;
}

thread_local DirectoryReadingReuse::Reading* reuse = nullptr;

bool sameTime(const timespec& one, const timespec& other)
{
    return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

bool standsAsRead(const struct stat& now, const struct stat& read)
{
    return now.st_dev == read.st_dev && now.st_ino == read.st_ino && sameTime(now.st_mtim, read.st_mtim) &&
           sameTime(now.st_ctim, read.st_ctim);
}

// Where the file system's times are coarse (a clock tick, a second, FAT's
// two seconds), a name made in the same tick as a reading leaves the
// directory's times as they were read. So a reading is kept only when the
// directory's times lie a whole second before the second it was taken in.
bool settledBefore(const struct stat& state, const timespec& readAt)
{
    return std::max(state.st_mtim.tv_sec, state.st_ctim.tv_sec) + 1 < readAt.tv_sec;
}

// The names of the directory, or nothing when it cannot be read; with a
// reuse standing on this thread, the names read before while the
// directory stands unchanged.
const std::vector<std::string>* directoryNames(const std::string& directory, std::vector<std::string>& names)
{
    struct stat before {};
    const bool reusable = reuse && stat(directory.c_str(), &before) == 0;
    if (reusable && reuse->valid && reuse->directory == directory && standsAsRead(before, reuse->state))
        return &reuse->names;
    timespec readAt {};
    clock_gettime(CLOCK_REALTIME, &readAt);
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return nullptr;
    while (dirent* entry = readdir(dir))
        names.emplace_back(entry->d_name);
    closedir(dir);
    if (reuse)
        ++reuse->directoriesRead;
    struct stat after {};
    if (reusable && stat(directory.c_str(), &after) == 0 && standsAsRead(after, before) &&
        settledBefore(after, readAt)) {
        reuse->directory = directory;
        reuse->state = after;
        reuse->names = names;
        reuse->valid = true;
    }
    return &names;
}

// The directory entry matching `name` without regard to case; the smallest
// such name when several do, so the choice does not depend on readdir order.
std::optional<std::string> findNoCase(const std::string& directory, const std::string& name)
{
    std::vector<std::string> read;
    const std::vector<std::string>* names = directoryNames(directory.empty() ? "." : directory, read);
    if (!names)
        return std::nullopt;
    std::optional<std::string> best;
    for (const std::string& candidate : *names)
        if (sameFileName(candidate, name) && (!best || candidate < *best))
            best = candidate;
    return best;
}

EnvironmentLookup processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str()))
            return std::string(value);
        return std::nullopt;
    };
}

} // namespace

DirectoryReadingReuse::DirectoryReadingReuse() : reading(new (std::nothrow) Reading)
{
    if (!reuse)
        reuse = reading;
}

DirectoryReadingReuse::~DirectoryReadingReuse()
{
    if (reuse == reading)
        reuse = nullptr;
    delete reading;
}

std::size_t DirectoryReadingReuse::directoriesRead() const
{
    return reuse == reading && reading ? reading->directoriesRead : 0;
}

std::string driveRoot(char driveLetter, const EnvironmentLookup& environment)
{
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)));
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(driveLetter)));
    std::optional<std::string> root = environment(std::string("ZARVO2_DRIVE_") + upper);
    // An empty variable counts as unset. With HOME=/home/u, drive C then becomes
    // /home/u/.zarvo2/drives/c.
    if (!root || root->empty()) {
        std::optional<std::string> home = environment("HOME");
        root = (home && !home->empty() ? *home + "/" : std::string()) + ".zarvo2/drives/" + lower;
    }
    while (root->size() > 1 && root->back() == '/')
        root->pop_back();
    return *root;
}

std::string hostPath(std::string_view os2Path, const EnvironmentLookup& environment)
{
    std::string path(os2Path);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!isDriveSpec(path))
        return path;

    std::string mapped = driveRoot(path[0], environment);
    std::string_view rest = std::string_view(path).substr(2);
    for (const auto& component : normaliseBelowRoot(rest)) {
        // A drive root of "/" already ends in a slash; adding another would give "//FIDO".
        if (mapped.back() != '/')
            mapped += '/';
        mapped += component;
    }
    // normaliseBelowRoot drops the empty last component, so a trailing slash has to be put back
    // here.
    if (!rest.empty() && rest.back() == '/' && mapped.back() != '/')
        mapped += '/';
    return mapped;
}

std::string resolveExistingPath(const std::string& path)
{
    if (path.empty() || pathExists(path))
        return path;
    std::vector<std::string> components = splitComponents(path);
    std::string resolved;
    // Cleared at the first component without a match: nothing can exist below a missing entry, so
    // the rest is copied as given and no more directories are scanned.
    bool matching = true;
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string& component = components[i];
        std::string directory = resolved;
        if (i > 0)
            resolved += '/';
        if (matching && !component.empty() && component != "." && component != ".." &&
            !pathExists(resolved + component)) {
            // An empty directory is ambiguous: in "/srv" it stands for the root, while before the
            // first component of a relative path it is passed on and findNoCase reads ".".
            std::optional<std::string> match = findNoCase(directory.empty() && i > 0 ? "/" : directory, component);
            if (match) {
                resolved += *match;
                continue;
            }
            matching = false;
        }
        resolved += component;
    }
    return resolved;
}

std::string mapPath(std::string_view os2Path)
{
    return resolveExistingPath(hostPath(os2Path, processEnvironment()));
}
