#pragma once

// What the benchmarks share: the large lists they build from the real ones,
// in two shapes, the clock and the peak resident memory.

#include "filelists/FileListDocument.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The real lists of the directory one after the other, each ending in a
// line break so that repeats stay lines.
inline std::string readLists(const std::string& directory)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        if (entry.is_regular_file() && entry.path().extension() != ".md")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string text;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!text.empty() && text.back() != '\n')
            text += "\r\n";
    }
    return text;
}

// The lists as readLists gives them; empty, with a word on stderr, when the
// directory holds none.
inline std::string readListsOrSay(const std::string& directory)
{
    std::string text = readLists(directory);
    if (text.empty())
        std::fprintf(stderr, "no lists in %s (give --lists DIR)\n", directory.c_str());
    return text;
}

// Where a benchmark writes its files: the directory given, else one of its
// own in the temporary directory, named by `prefix` and the process. True
// for its own, which it removes at the end.
inline bool makeWorkDirectory(std::string& directory, const char* prefix)
{
    const bool own = directory.empty();
    if (own)
        directory = (std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()))).string();
    std::filesystem::create_directories(directory);
    return own;
}

// The shapes of list the benchmarks measure: the real lists as they are
// (long entries, many with continuation lines), and one short line per
// entry, as most published lists are.
enum class Shape { Long, Short };

inline const char* shapeName(Shape shape)
{
    return shape == Shape::Long ? "long entries" : "short entries";
}

// The entries of the lists, one line of at most 60 bytes each: the entry
// line with the words of its continuation lines, blanks run together.
inline std::string shortEntries(const std::string& lists)
{
    constexpr size_t lineLength = 58;
    std::string text;
    std::string entry;
    auto endEntry = [&] {
        while (!entry.empty() && entry.back() == ' ')
            entry.pop_back();
        if (!entry.empty())
            text += entry + "\r\n";
        entry.clear();
    };
    for (size_t start = 0; start < lists.size();) {
        size_t end = std::min(lists.find('\n', start), lists.size());
        std::string line = lists.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || (line[0] != ' ' && line[0] != '\t')) {
            endEntry();
            if (FileListDocument::entryNameLength(line.c_str()) == 0)
                continue; // titles, headers and what follows them
        } else if (entry.empty()) {
            continue;
        }
        for (char c : line + ' ') {
            const bool blank = c == ' ' || c == '\t';
            if (entry.size() < lineLength && (!blank || (!entry.empty() && entry.back() != ' ')))
                entry += blank ? ' ' : c;
        }
    }
    endEntry();
    return text;
}

inline std::string listsOfShape(const std::string& lists, Shape shape)
{
    return shape == Shape::Long ? lists : shortEntries(lists);
}

// The lists repeated until the file holds at least `bytes`.
inline bool writeList(const std::string& path, const std::string& lists, uint64_t bytes)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    uint64_t written = 0;
    while (written < bytes && std::fwrite(lists.data(), 1, lists.size(), out) == lists.size())
        written += lists.size();
    return std::fclose(out) == 0 && written >= bytes;
}

// What every benchmark over a built list is told: the real lists it is
// built from (--lists DIR), the file it is written to (--file PATH, a new
// file under /tmp when not given) and its size (--mib N).
struct ListOptions {
    std::string lists = std::string(ZARVO2_SOURCE_DIR) + "/demo/lists/published";
    std::string file;
    uint64_t mib = 1024;

    // Takes one of these options; false for any other name.
    bool take(const std::string& name, const char* value)
    {
        if (name == "--lists")
            lists = value;
        else if (name == "--file")
            file = value;
        else if (name == "--mib")
            mib = std::strtoull(value, nullptr, 10);
        else
            return false;
        return true;
    }
    bool valid() const { return mib > 0 && mib < 4095; }
};

// The real lists, with the list file named `name`-<process>.lst under /tmp
// when the options name none; empty after saying what is missing.
inline std::string prepareLists(ListOptions& options, const char* name)
{
    std::string lists = readLists(options.lists);
    if (lists.empty())
        std::fprintf(stderr, "no lists in %s (give --lists DIR)\n", options.lists.c_str());
    if (options.file.empty())
        options.file = (std::filesystem::temp_directory_path() /
                        (std::string(name) + "-" + std::to_string(getpid()) + ".lst")).string();
    return lists;
}

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace bench
