// Walks every entry of a large list with nextEntry and sets its throughput
// beside that of `grep -c ''` on the same file, with the peak resident memory.
//
//   FileListWalkBench [--lists DIR] [--file PATH] [--mib N]
//
// The list (default at least 1024 MiB) is built at run time by repeating the
// real lists of DIR (default ../shared/data/filelists beside the sources) into
// PATH (default a new file under /tmp) and removed afterwards.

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

struct Options {
    std::string lists = std::string(ZARVO2_SOURCE_DIR) + "/../shared/data/filelists";
    std::string file;
    uint64_t mib = 1024;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--lists")
            options.lists = argv[i + 1];
        else if (name == "--file")
            options.file = argv[i + 1];
        else if (name == "--mib")
            options.mib = std::strtoull(argv[i + 1], nullptr, 10);
        else
            return false;
    }
    return argc % 2 == 1 && options.mib > 0 && options.mib < 4095;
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

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--lists DIR] [--file PATH] [--mib N]\n", argv[0]);
        return 2;
    }
    std::string lists = bench::readLists(options.lists);
    if (lists.empty()) {
        std::fprintf(stderr, "no lists in %s (give --lists DIR)\n", options.lists.c_str());
        return 1;
    }
    if (options.file.empty())
        options.file = (fs::temp_directory_path() / ("zarvo2-bench-" + std::to_string(getpid()) + ".lst")).string();
    uint64_t target = options.mib << 20;
    if (!bench::writeList(options.file, lists, target)) {
        std::fprintf(stderr, "cannot write %s\n", options.file.c_str());
        fs::remove(options.file);
        return 1;
    }
    uint64_t size = fs::file_size(options.file);
    long residentBeforeWalk = bench::peakResidentKiB();

    // Two rounds each, the best counts: the first round also warms the page cache.
    double grepBest = 1e30;
    double walkBest = 1e30;
    uint64_t lines = 0;
    uint64_t entries = 0;
    bool ok = true;
    for (int round = 0; round < 2 && ok; ++round) {
        double seconds = 0;
        ok = timeGrep(options.file, lines, seconds);
        grepBest = std::min(grepBest, seconds);
        ok = ok && timeWalk(options.file, entries, seconds);
        walkBest = std::min(walkBest, seconds);
    }
    fs::remove(options.file);
    if (!ok) {
        std::fprintf(stderr, "grep or the walk failed\n");
        return 1;
    }

    double megabytes = double(size) / 1e6;
    double walkRate = megabytes / walkBest;
    double grepRate = megabytes / grepBest;
    std::printf("list:         %s, %.1f MiB, %llu lines, %llu entries\n", options.file.c_str(),
        double(size) / 1048576.0, static_cast<unsigned long long>(lines), static_cast<unsigned long long>(entries));
    std::printf("nextEntry:    %.2f s  %.0f MB/s\n", walkBest, walkRate);
    std::printf("grep -c '':   %.2f s  %.0f MB/s\n", grepBest, grepRate);
    std::printf("ratio:        %.2f of grep (target at least 0.50)\n", walkRate / grepRate);
    std::printf("peak memory:  %.1f MiB (%.1f MiB before the walks; target under 16 MiB)\n",
        double(bench::peakResidentKiB()) / 1024.0, double(residentBeforeWalk) / 1024.0);
    return 0;
}
