// zarvo2-cli search over the lists of the search benchmark, beside grep -c
// and rg -c (ripgrep, on every core) with the equivalent patterns on the
// same files, in one run; once for each shape of list (long entries and
// short ones). The companion is timed twice: with --count, which prints a
// count per list as grep -c and rg -c do, and printing every entry found
// (into /dev/null). Each figure is the whole command as a script runs it,
// its start and the reading of the configuration included.
//
//   CompanionSearchBench [--cli PATH] [--lists DIR] [--dir DIR] [--mib N] [--files K] [--rounds R]
//
// The lists (default 1024 MiB in 8 files) are built in --dir (default a
// new directory under /tmp, removed afterwards) as SearchBench builds them;
// every command runs R times (default 3), the best counts.

#include "BenchSupport.h"

#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/FileListDef.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Clock;

struct Options {
    std::string cli = ZARVO2_CLI;
    std::string lists = std::string(ZARVO2_SOURCE_DIR) + "/demo/lists/published";
    std::string directory;
    uint64_t mib = 1024;
    unsigned files = 8;
    int rounds = 3;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--cli")
            options.cli = argv[i + 1];
        else if (name == "--lists")
            options.lists = argv[i + 1];
        else if (name == "--dir")
            options.directory = argv[i + 1];
        else if (name == "--mib")
            options.mib = std::strtoull(argv[i + 1], nullptr, 10);
        else if (name == "--files")
            options.files = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (name == "--rounds")
            options.rounds = std::atoi(argv[i + 1]);
        else
            return false;
    }
    return argc % 2 == 1 && options.mib > 0 && options.files > 0 && options.mib / options.files < 4095 &&
           options.rounds > 0;
}

struct Case {
    const char* expression; // as a script gives it to zarvo2-cli search
    const char* grep;       // FILES stands for the lists; a count per file
    const char* rg;
};

const Case cases[] = {
    {"*zip*", "grep -ci zip FILES", "rg -ci zip FILES"},
    {"@*.ZIP", "grep -ciE '^[^[:space:]]+[.]zip([[:space:]]|$)' FILES",
        "rg -ci '^[^[:space:]]+[.]zip([[:space:]]|$)' FILES"},
    {"*zip*&!*beta*", "grep -hi zip FILES | grep -vci beta", "rg -Ii zip FILES | rg -vci beta"},
    {"{[0-9]+ Bytes}", "grep -cE '[0-9]+ Bytes' FILES", "rg -c '[0-9]+ Bytes' FILES"},
    {"{[0-9]+K RAM}", "grep -cE '[0-9]+K RAM' FILES", "rg -c '[0-9]+K RAM' FILES"}, // rare
};

std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the command; the sum of the last number of each line it prints
// (a count, "path:count" or the companion's tab-separated count) and the
// seconds it took.
bool timeCommand(const std::string& command, uint64_t& count, double& seconds)
{
    Clock::time_point start = Clock::now();
    std::FILE* output = popen(("LC_ALL=C " + command).c_str(), "r");
    if (!output)
        return false;
    count = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, output)) {
        const char* last = std::strrchr(line, ':');
        const char* tab = std::strrchr(line, '\t');
        const char* number = tab && tab > last ? tab + 1 : last ? last + 1 : line;
        count += std::strtoull(number, nullptr, 10);
    }
    const int status = pclose(output);
    seconds = bench::secondsSince(start);
    return status != -1;
}

std::string withFiles(std::string command, const std::string& names)
{
    size_t at;
    while ((at = command.find("FILES")) != std::string::npos)
        command.replace(at, 5, names);
    return command;
}

struct Best {
    double seconds = 1e30;
    uint64_t count = 0;
};

bool measure(const std::string& command, int rounds, Best& best)
{
    for (int round = 0; round < rounds; ++round) {
        double seconds = 0;
        if (!timeCommand(command, best.count, seconds))
            return false;
        best.seconds = std::min(best.seconds, seconds);
    }
    return true;
}

// The configuration the companion reads: the lists of the directory.
bool writeConfiguration(const Options& options, const std::vector<std::string>& names, const std::string& path)
{
    Configuration config;
    config.listDirectory = options.directory + "/";
    for (const std::string& name : names)
        config.fileLists.append(new FileListDef("2:240/5", name.c_str(), name.c_str(), "", "GX[[*]", "", ""));
    return saveConfiguration(config, path.c_str()) != 0;
}

bool measureShape(const Options& options, const std::string& lists, bench::Shape shape)
{
    std::vector<std::string> names;
    std::string files;
    uint64_t size = 0;
    const std::string text = bench::listsOfShape(lists, shape);
    for (unsigned index = 1; index <= options.files; ++index) {
        std::string name = "LIST" + std::to_string(index) + ".BBS";
        std::string path = options.directory + "/" + name;
        if (!bench::writeList(path, text, (options.mib << 20) / options.files)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        size += fs::file_size(path);
        names.push_back(name);
        files += " " + shellQuoted(path);
    }
    const std::string configuration = options.directory + "/zarvo2.cfg";
    if (!writeConfiguration(options, names, configuration))
        return false;
    const double megabytes = double(size) / 1e6;
    std::printf("%s: %u files, %.1f MiB\n", bench::shapeName(shape), options.files, double(size) / 1048576.0);
    for (const Case& c : cases) {
        const std::string companion = shellQuoted(options.cli) + " -c " + shellQuoted(configuration) + " search " +
                                      shellQuoted(c.expression);
        Best count, lines, grep, rg;
        if (!measure(companion + " --count", options.rounds, count) ||
            !measure(companion + " >/dev/null; echo 0", options.rounds, lines) ||
            !measure(withFiles(c.grep, files.substr(1)), options.rounds, grep) ||
            !measure(withFiles(c.rg, files.substr(1)), options.rounds, rg))
            return false;
        std::printf("  %-16s %10llu %8.0f %8.0f | %10llu %8.0f | %10llu %8.0f | %5.2f %5.2f\n", c.expression,
            static_cast<unsigned long long>(count.count), megabytes / count.seconds, megabytes / lines.seconds,
            static_cast<unsigned long long>(grep.count), megabytes / grep.seconds,
            static_cast<unsigned long long>(rg.count), megabytes / rg.seconds, grep.seconds / count.seconds,
            rg.seconds / count.seconds);
    }
    for (const std::string& name : names)
        fs::remove(options.directory + "/" + name);
    fs::remove(configuration);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
            "usage: %s [--cli PATH] [--lists DIR] [--dir DIR] [--mib N] [--files K] [--rounds R]\n", argv[0]);
        return 2;
    }
    const std::string lists = bench::readListsOrSay(options.lists);
    if (lists.empty())
        return 1;
    const bool ownDirectory = bench::makeWorkDirectory(options.directory, "zarvo2-companion-bench-");
    std::printf("%s over the lists in %s, best of %d rounds; MB/s of the whole command\n", options.cli.c_str(),
        options.directory.c_str(), options.rounds);
    std::printf("  %-16s %10s %8s %8s | %10s %8s | %10s %8s | %s\n", "expression", "entries", "--count", "lines",
        "grep -c", "MB/s", "rg -c", "MB/s", "ahead of grep, rg");
    bool ok = true;
    for (bench::Shape shape : {bench::Shape::Long, bench::Shape::Short})
        ok = ok && measureShape(options, lists, shape);
    if (ownDirectory)
        fs::remove_all(options.directory);
    if (!ok) {
        std::fprintf(stderr, "a command failed\n");
        return 1;
    }
    std::printf("target: zarvo2-cli search --count ahead of grep -c and rg -c (both ratios above 1.00) on every line\n");
    return 0;
}
