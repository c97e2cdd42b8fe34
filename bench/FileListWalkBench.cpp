// Walks every entry of a large list with nextEntry and sets its throughput
// beside that of `grep -c ''` on the same file, with the peak resident memory;
// once for each shape of list: long entries and short ones.
//
//   FileListWalkBench [--lists DIR] [--file PATH] [--mib N] [--rounds R]
//
// Each list (default at least 1024 MiB) is built at run time from the real
// lists of DIR (default demo/lists/published of the sources): as they
// are, repeated, and as one short line per entry, repeated. It is written to
// PATH (default a new file under /tmp) and removed afterwards. Each walk and
// grep runs R times (default 3), the best counts.

#include "BenchSupport.h"

#include "filelists/FileListDocument.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Clock;

struct Options : bench::ListOptions {
    int rounds = 3;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--rounds")
            options.rounds = std::atoi(argv[i + 1]);
        else if (!options.take(name, argv[i + 1]))
            return false;
    }
    return argc % 2 == 1 && options.valid() && options.rounds > 0;
}

// Runs grep -c '' on the file; its count and the seconds it took.
bool timeGrep(const std::string& path, uint64_t& lines, double& seconds)
{
    int output[2];
    if (pipe(output) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const char* argv[] = {"grep", "-c", "", path.c_str(), nullptr};
    pid_t child = 0;
    Clock::time_point start = Clock::now();
    int spawned = posix_spawnp(&child, "grep", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char chunk[64];
    for (ssize_t got; spawned == 0 && (got = read(output[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, size_t(got));
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    seconds = bench::secondsSince(start);
    lines = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

// Walks every entry; the number of entries and the seconds it took.
bool timeWalk(const std::string& path, uint64_t& entries, double& seconds)
{
    Clock::time_point start = Clock::now();
    FileListDocument document{FileListDef()};
    document.openFile = std::fopen(path.c_str(), "rb");
    if (!document.openFile)
        return false;
    std::setvbuf(document.openFile, nullptr, _IONBF, 0); // as a document opens its list
    document.buffer.file = document.openFile;
    document.buffer.updateFileSize();
    auto text = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    entries = 0;
    uint32_t line = 0;
    uint32_t offset = 0;
    if (document.buffer.readForward(0))
        while (document.nextEntry(line, text.get(), line, offset))
            ++entries;
    seconds = bench::secondsSince(start);
    document.close();
    return true;
}

// Builds the list of one shape, times both, prints one row; false on failure.
bool measureShape(const Options& options, const std::string& lists, bench::Shape shape)
{
    if (!bench::writeList(options.file, bench::listsOfShape(lists, shape), options.mib << 20)) {
        std::fprintf(stderr, "cannot write %s\n", options.file.c_str());
        fs::remove(options.file);
        return false;
    }
    const uint64_t size = fs::file_size(options.file);
    double grepBest = 1e30;
    double walkBest = 1e30;
    uint64_t lines = 0;
    uint64_t entries = 0;
    bool ok = true;
    for (int round = 0; round < options.rounds && ok; ++round) {
        double seconds = 0;
        ok = timeGrep(options.file, lines, seconds);
        grepBest = std::min(grepBest, seconds);
        ok = ok && timeWalk(options.file, entries, seconds);
        walkBest = std::min(walkBest, seconds);
    }
    fs::remove(options.file);
    if (!ok) {
        std::fprintf(stderr, "grep or the walk failed\n");
        return false;
    }
    const double megabytes = double(size) / 1e6;
    const double walkRate = megabytes / walkBest;
    const double grepRate = megabytes / grepBest;
    std::printf("%-14s %9.1f %11llu %11llu %7.0f (%.2f s) %7.0f (%.2f s) %6.2f\n", bench::shapeName(shape),
        double(size) / 1048576.0, static_cast<unsigned long long>(lines), static_cast<unsigned long long>(entries),
        walkRate, walkBest, grepRate, grepBest, walkRate / grepRate);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--lists DIR] [--file PATH] [--mib N] [--rounds R]\n", argv[0]);
        return 2;
    }
    const std::string lists = bench::prepareLists(options, "zarvo2-bench");
    if (lists.empty())
        return 1;
    const long residentBefore = bench::peakResidentKiB();
    std::printf("list: %s, best of %d rounds\n", options.file.c_str(), options.rounds);
    std::printf("%-14s %9s %11s %11s %17s %17s %6s\n", "shape", "MiB", "lines", "entries", "nextEntry MB/s",
        "grep -c '' MB/s", "ratio");
    for (bench::Shape shape : {bench::Shape::Long, bench::Shape::Short})
        if (!measureShape(options, lists, shape))
            return 1;
    std::printf("target: ratio at least 1.0\n");
    std::printf("peak memory:  %.1f MiB (%.1f MiB before the walks; target under 16 MiB)\n",
        double(bench::peakResidentKiB()) / 1024.0, double(residentBefore) / 1024.0);
    return 0;
}
