// Runs the search with five expressions over four corpora and sets each
// throughput beside that of grep (LC_ALL=C, one core) and of ripgrep (rg,
// every core) with the equivalent pattern on the same files, with the
// peak resident memory of the search. The search runs with each pool size
// of --threads; the last one is set against grep and rg. grep and rg run
// twice: counting the matching lines (-c), which writes nothing, and
// printing them into a file in --dir, as the search writes its result
// there.
//
//   SearchBench [--lists DIR] [--dir DIR] [--mib N] [--files K] [--catalogue L]
//               [--threads T,T,...] [--rounds R] [--shapes long,short,dense,catalogue]
//
// The corpora are built at run time from the real lists of --lists
// (default demo/lists/published of the sources), each of about N MiB
// (default 1024): long entries (the lists as they are, repeated) and short
// ones (one line per entry), each in K files (default 8); dense, short
// entries of which every second one matches every expression but the rare
// one; and a catalogue of L lists (default 200) of short entries, their
// sizes spread evenly from 1 to 20 parts. They go into --dir (default a
// new directory under /tmp), which is removed afterwards; the search
// writes its result files there too. Every measurement runs R times
// (default 3), the best counts. The pool sizes default to "1,all" (all:
// as many as the processors the program may run on).

#include "BenchSupport.h"

#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "config/SearchQuery.h"
#include "requests/PendingRequests.h"
#include "search/SearchJob.h"
#include "search/SearchProgress.h"
#include "search/SearchRun.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <strings.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Clock;

struct Options {
    std::string lists = std::string(ZARVO2_SOURCE_DIR) + "/demo/lists/published";
    std::string directory;
    uint64_t mib = 1024;
    unsigned files = 8;
    unsigned catalogue = 200;
    std::vector<unsigned> threads;
    std::vector<std::string> shapes = {"long", "short", "dense", "catalogue"};
    int rounds = 3;
};

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        parts.push_back(part);
    return parts;
}

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        std::string value = argv[i + 1];
        if (name == "--lists")
            options.lists = value;
        else if (name == "--dir")
            options.directory = value;
        else if (name == "--mib")
            options.mib = std::strtoull(value.c_str(), nullptr, 10);
        else if (name == "--files")
            options.files = unsigned(std::strtoul(value.c_str(), nullptr, 10));
        else if (name == "--catalogue")
            options.catalogue = unsigned(std::strtoul(value.c_str(), nullptr, 10));
        else if (name == "--rounds")
            options.rounds = std::atoi(value.c_str());
        else if (name == "--shapes")
            options.shapes = split(value);
        else if (name == "--threads")
            for (const std::string& count : split(value))
                options.threads.push_back(count == "all" ? SearchRun::defaultThreads() : unsigned(std::atoi(count.c_str())));
        else
            return false;
    }
    if (options.threads.empty())
        options.threads = {1, SearchRun::defaultThreads()};
    for (unsigned count : options.threads)
        if (count == 0)
            return false;
    return argc % 2 == 1 && options.mib > 0 && options.files > 0 && options.catalogue > 0 &&
           options.mib / options.files < 4095 && options.rounds > 0;
}

struct Case {
    const char* expression; // as typed into the search dialog
    const char* grep;       // the equivalent grep, its output a count per file
    const char* rg;         // the same for ripgrep
    const char* grepLines;  // the grep printing the matching lines
    const char* rgLines;    // the same for ripgrep
};

const Case cases[] = {
    {"*zip*", "grep -hci zip", "rg --no-config --no-filename -ci zip", "grep -hi zip",
     "rg --no-config --no-filename -i zip"},
    {"@*.ZIP", "grep -hciE '^[^[:space:]]+[.]zip([[:space:]]|$)'",
     "rg --no-config --no-filename -ci '^[^[:space:]]+[.]zip([[:space:]]|$)'",
     "grep -hiE '^[^[:space:]]+[.]zip([[:space:]]|$)'",
     "rg --no-config --no-filename -i '^[^[:space:]]+[.]zip([[:space:]]|$)'"},
    {"*zip*&!*beta*", "grep -hi zip FILES | grep -vci beta", "rg --no-config --no-filename -i zip FILES | rg -vci beta",
     "grep -hi zip FILES | grep -vi beta", "rg --no-config --no-filename -i zip FILES | rg -vi beta"},
    {"{[0-9]+ Bytes}", "grep -hcE '[0-9]+ Bytes'", "rg --no-config --no-filename -c '[0-9]+ Bytes'",
     "grep -hE '[0-9]+ Bytes'", "rg --no-config --no-filename '[0-9]+ Bytes'"},
    {"{[0-9]+K RAM}", "grep -hcE '[0-9]+K RAM'", "rg --no-config --no-filename -c '[0-9]+K RAM'", // rare
     "grep -hE '[0-9]+K RAM'", "rg --no-config --no-filename '[0-9]+K RAM'"},
};

bool haveRipgrep()
{
    return std::system("rg --version > /dev/null 2>&1") == 0;
}

// The command with FILES replaced by the lists (or the lists appended).
std::string commandLine(const std::string& command, const std::vector<std::string>& files)
{
    std::string names;
    for (const auto& file : files)
        names += " '" + file + "'";
    std::string line = command;
    size_t at = line.find("FILES");
    if (at == std::string::npos)
        line += names;
    else
        line.replace(at, 5, names.substr(1));
    return "LC_ALL=C " + line;
}

// The sum of the counts the command prints and the seconds it took.
bool timeCommand(const std::string& command, const std::vector<std::string>& files, uint64_t& count, double& seconds)
{
    Clock::time_point start = Clock::now();
    std::FILE* output = popen(commandLine(command, files).c_str(), "r");
    if (!output)
        return false;
    count = 0;
    char text[64];
    while (std::fgets(text, sizeof text, output))
        count += std::strtoull(text, nullptr, 10);
    int status = pclose(output);
    seconds = bench::secondsSince(start);
    return status != -1;
}

uint64_t countLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    uint64_t lines = 0;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        lines += uint64_t(std::count(block, block + in.gcount(), '\n'));
    return lines;
}

// The seconds the command took printing its lines into `path`, which it
// leaves removed; false if it failed or wrote other than `lines` lines.
bool timeWriting(const std::string& command, const std::vector<std::string>& files, const std::string& path,
    uint64_t lines, double& seconds)
{
    Clock::time_point start = Clock::now();
    const int status = std::system((commandLine(command, files) + " > '" + path + "'").c_str());
    seconds = bench::secondsSince(start);
    const uint64_t written = countLines(path);
    fs::remove(path);
    if (written != lines)
        std::fprintf(stderr, "%s wrote %llu lines, counted %llu\n", command.c_str(),
            static_cast<unsigned long long>(written), static_cast<unsigned long long>(lines));
    return status != -1 && written == lines;
}

bool timeSearch(const Configuration& config, const char* expression, unsigned threads, uint64_t& matches,
    double& seconds)
{
    SearchQuery query;
    query.text = expression;
    const SearchJob job(std::make_shared<const Configuration>(config), query, config.fileLists);
    PendingRequests requests;
    QuietSearchProgress progress;
    NoRequestDiscarder discarder;
    std::atomic<bool> abort{false};
    SearchRun::Limits limits;
    limits.threads = threads;
    Clock::time_point start = Clock::now();
    SearchRun run(job, requests, progress, discarder, abort, limits);
    SearchRun::Ending ending = run.run(SearchRun::TextSearch).ending;
    seconds = bench::secondsSince(start);
    matches = uint64_t(run.totalMatches());
    run.deleteResultFiles();
    return ending == SearchRun::Completed;
}

// Every second entry matches every expression but the rare one: its name
// ends in .ZIP and its size is given in Bytes; the others have neither
// (nor "zip" or "Bytes" anywhere), and none says "beta".
std::string denseEntries(const std::string& shortEntries)
{
    auto without = [](std::string text, const char* word) {
        const size_t length = std::strlen(word);
        for (size_t at = 0; at + length <= text.size();)
            if (strncasecmp(text.c_str() + at, word, length) == 0)
                text.erase(at, length);
            else
                ++at;
        return text;
    };
    std::string text;
    size_t index = 0;
    for (size_t start = 0; start < shortEntries.size(); ++index) {
        size_t end = std::min(shortEntries.find('\n', start), shortEntries.size());
        std::string line = shortEntries.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t blank = line.find(' ');
        std::string name = line.substr(0, blank);
        std::string rest = blank == std::string::npos ? "" : line.substr(blank);
        name = name.substr(0, name.find('.'));
        rest = without(without(without(rest, "zip"), "bytes"), "beta");
        if (index % 2 == 0)
            text += name + ".ZIP  " + std::to_string(1000 + index % 90000) + " Bytes" + rest + "\r\n";
        else
            text += name + ".ARJ  " + std::to_string(1000 + index % 90000) + " Kb" + rest + "\r\n";
    }
    return text;
}

struct Corpus {
    std::string name;
    std::vector<std::string> files;
    uint64_t bytes = 0;
};

bool writeCorpus(const Options& options, const std::string& lists, const std::string& shape, Corpus& corpus,
    Configuration& config)
{
    const std::string shortText = bench::shortEntries(lists);
    const std::string text = shape == "long" ? lists : shape == "dense" ? denseEntries(shortText) : shortText;
    const bool catalogue = shape == "catalogue";
    const unsigned count = catalogue ? options.catalogue : options.files;
    // A catalogue's lists grow evenly from 1 to 20 parts.
    const double parts = catalogue ? 10.5 * count : count;
    const uint64_t part = uint64_t(double(options.mib << 20) / parts);
    corpus.name = shape;
    for (unsigned index = 1; index <= count; ++index) {
        const std::string name = "LIST" + std::to_string(index) + ".BBS";
        const std::string path = options.directory + "/" + name;
        const uint64_t size = catalogue ? part * (1 + 19 * (index - 1) / std::max(count - 1, 1u)) : part;
        if (!bench::writeList(path, text, size)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        corpus.files.push_back(path);
        corpus.bytes += fs::file_size(path);
        auto* list = new FileListDef("2:240/5", name.c_str(), name.c_str(), "", "GX[[*]", "", "");
        list->flags = FileListDef::Marked;
        config.fileLists.append(list);
    }
    return true;
}

// The figure, or "-" where its program is missing.
std::string orDash(const char* format, double value, bool have)
{
    char cell[32] = "-";
    if (have)
        std::snprintf(cell, sizeof cell, format, value);
    return cell;
}

double best(int rounds, const std::function<bool(double&)>& measure, bool& ok)
{
    double fastest = 1e30;
    for (int round = 0; round < rounds && ok; ++round) {
        double seconds = 0;
        ok = measure(seconds);
        fastest = std::min(fastest, seconds);
    }
    return fastest;
}

// Times every case on one corpus and prints a row each; false on failure.
bool measureCorpus(const Options& options, const std::string& lists, const std::string& shape, bool ripgrep)
{
    Configuration config;
    config.listDirectory = (options.directory + "/").c_str();
    Corpus corpus;
    bool ok = writeCorpus(options, lists, shape, corpus, config);
    const double megabytes = double(corpus.bytes) / 1e6;
    std::printf("%s: %zu files, %.1f MiB\n", shape.c_str(), corpus.files.size(), double(corpus.bytes) / 1048576.0);
    for (const Case& c : cases) {
        if (!ok)
            break;
        uint64_t matches = 0, lines = 0, rgLines = 0;
        std::string row;
        double last = 0, first = 0;
        for (unsigned threads : options.threads) {
            const double seconds = best(options.rounds, [&](double& s) {
                uint64_t found = 0;
                const bool done = timeSearch(config, c.expression, threads, found, s);
                matches = found;
                return done;
            }, ok);
            last = megabytes / seconds;
            first = first == 0 ? last : first;
            char cell[32];
            std::snprintf(cell, sizeof cell, " %7.0f", last);
            row += cell;
        }
        const std::string out = options.directory + "/lines.out";
        const double grep = megabytes / best(options.rounds, [&](double& s) { return timeCommand(c.grep, corpus.files, lines, s); }, ok);
        const double grepWriting = megabytes / best(options.rounds, [&](double& s) {
            return timeWriting(c.grepLines, corpus.files, out, lines, s);
        }, ok);
        double rg = 0, rgWriting = 0;
        if (ripgrep) {
            rg = megabytes / best(options.rounds, [&](double& s) { return timeCommand(c.rg, corpus.files, rgLines, s); }, ok);
            rgWriting = megabytes / best(options.rounds, [&](double& s) {
                return timeWriting(c.rgLines, corpus.files, out, rgLines, s);
            }, ok);
        }
        if (!ok)
            break;
        std::printf("  %-16s %10llu%s %10llu %7.0f %7s %7.0f %7s  %7.2f %7s %7.2f %7s %5.2f\n", c.expression,
            static_cast<unsigned long long>(matches), row.c_str(), static_cast<unsigned long long>(lines), grep,
            orDash("%.0f", rg, ripgrep).c_str(), grepWriting, orDash("%.0f", rgWriting, ripgrep).c_str(), last / grep,
            orDash("%.2f", last / rg, ripgrep).c_str(), last / grepWriting,
            orDash("%.2f", last / rgWriting, ripgrep).c_str(), last / first);
    }
    for (const auto& file : corpus.files)
        fs::remove(file);
    if (!ok)
        std::fprintf(stderr, "grep, rg or the search failed\n");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
            "usage: %s [--lists DIR] [--dir DIR] [--mib N] [--files K] [--catalogue L] [--threads T,...] "
            "[--rounds R] [--shapes long,short,dense,catalogue]\n",
            argv[0]);
        return 2;
    }
    const std::string lists = bench::readListsOrSay(options.lists);
    if (lists.empty())
        return 1;
    const bool ownDirectory = bench::makeWorkDirectory(options.directory, "zarvo2-search-bench-");
    const bool ripgrep = haveRipgrep();
    if (!ripgrep)
        std::printf("rg is not installed (Debian: ripgrep): its columns stay empty\n");

    const long residentBefore = bench::peakResidentKiB();
    std::printf("lists in %s, best of %d rounds; MB/s of the search with", options.directory.c_str(), options.rounds);
    std::string header;
    for (unsigned threads : options.threads) {
        std::printf(" %u", threads);
        char cell[32];
        std::snprintf(cell, sizeof cell, " %3u thr", threads);
        header.append(cell);
    }
    std::printf(" threads, of grep (LC_ALL=C) and of rg counting (-c) and writing the lines into a file (>f)\n");
    std::printf("  %-16s %10s%s %10s %7s %7s %7s %7s  %7s %7s %7s %7s %5s\n", "expression", "entries", header.c_str(),
        "lines", "grep-c", "rg-c", "grep>f", "rg>f", "/grep-c", "/rg-c", "/grep>f", "/rg>f", "/1st");
    bool ok = true;
    for (const std::string& shape : options.shapes)
        ok = ok && measureCorpus(options, lists, shape, ripgrep);
    if (ownDirectory)
        fs::remove_all(options.directory);
    if (!ok)
        return 1;
    std::printf("ratios: the last pool size against grep and rg counting and writing, and against the first pool "
                "size\n");
    std::printf("targets: every ratio to grep at least 1.0, the rare pattern ({[0-9]+K RAM}) at least 2.0; the "
                "catalogue with two threads at least 1.6 of one and ahead of rg\n");
    std::printf("peak memory: %.1f MiB (%.1f MiB before the searches; target under 32 MiB)\n",
        double(bench::peakResidentKiB()) / 1024.0, double(residentBefore) / 1024.0);
    return 0;
}
