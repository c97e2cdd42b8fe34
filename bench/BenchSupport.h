#pragma once

// What the benchmarks share: the large lists they build from the real ones,
// the clock and the peak resident memory.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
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
