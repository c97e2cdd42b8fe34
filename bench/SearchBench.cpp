// Runs the search over at least 1 GiB of lists with four expressions and
// sets each throughput beside that of grep with the equivalent pattern on
// the same files (run with LC_ALL=C, as the lists are single-byte text),
// with the peak resident memory of the search. "no text" is the walk and
// the evaluation of every entry alone, without the result text.
//
//   SearchBench [--lists DIR] [--dir DIR] [--mib N] [--files K]
//
// The lists (default 1024 MiB in 8 files) are built at run time by
// repeating the real lists of --lists (default ../shared/data/filelists
// beside the sources) into --dir (default a new directory under /tmp),
// which is removed afterwards. The search writes its result files there too.

#include "BenchSupport.h"

#include "base/TextField.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "filelists/FileListDocument.h"
#include "requests/PendingRequests.h"
#include "search/SearchProgress.h"
#include "search/SearchRun.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Clock;

struct Options {
    std::string lists = std::string(ZARVO2_SOURCE_DIR) + "/../shared/data/filelists";
    std::string directory;
    uint64_t mib = 1024;
    unsigned files = 8;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--lists")
            options.lists = argv[i + 1];
        else if (name == "--dir")
            options.directory = argv[i + 1];
        else if (name == "--mib")
            options.mib = std::strtoull(argv[i + 1], nullptr, 10);
        else if (name == "--files")
            options.files = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else
            return false;
    }
    return argc % 2 == 1 && options.mib > 0 && options.files > 0 && options.mib / options.files < 4095;
}

struct Case {
    const char* expression; // as typed into the search dialog
    const char* grep;       // the equivalent grep, its output a count per file
};

const Case cases[] = {
    {"*zip*", "grep -hci zip"},
    {"@*.ZIP", "grep -hciE '^[^[:space:]]+[.]zip([[:space:]]|$)'"},
    {"*zip*&!*beta*", "grep -hi zip FILES | grep -vci beta"},
    {"{[0-9]+ Bytes}", "grep -hcE '[0-9]+ Bytes'"},
};

class SilentProgress : public SearchProgress {
public:
    void showTitle(const char*) override {}
    void showList(const char*) override {}
    void showMatches(int) override {}
    void showIncrement(unsigned) override {}
    bool stopRequested() override { return false; }
};

class NoDiscard : public RequestDiscarder {
public:
    void discardEntry(RequestEntry*) override {}
};

// The command with FILES replaced by the lists (or the lists appended); the
// sum of the counts it prints and the seconds it took.
bool timeGrep(const std::string& command, const std::vector<std::string>& files, uint64_t& count, double& seconds)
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
    Clock::time_point start = Clock::now();
    std::FILE* output = popen(("LC_ALL=C " + line).c_str(), "r");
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

// The entries alone: every list walked and every entry evaluated, nothing
// written; what the search costs without its result text.
bool timeEvaluation(const Configuration& config, const char* expression, uint64_t& matches, double& seconds)
{
    SearchExpression compiled;
    compiled.compile(expression);
    auto text = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    matches = 0;
    Clock::time_point start = Clock::now();
    for (const ListNode* member = config.fileLists.first(); member; member = member->next) {
        FileListDocument document(*static_cast<const FileListDef*>(member));
        if (!document.open(config))
            return false;
        document.buffer.updateFileSize();
        uint32_t line = 0;
        uint32_t offset = 0;
        if (document.buffer.readForward(0))
            while (uint32_t nameLength = document.nextEntry(line, text.get(), line, offset))
                matches += compiled.matches(text.get(), document.entryLength, nameLength, false) ? 1 : 0;
    }
    seconds = bench::secondsSince(start);
    compiled.clear();
    return true;
}

bool timeSearch(Configuration& config, const char* expression, uint64_t& matches, double& seconds)
{
    copyField(config.searchText, expression);
    PendingRequests requests;
    SilentProgress progress;
    NoDiscard discarder;
    std::atomic<bool> abort{false};
    Clock::time_point start = Clock::now();
    SearchRun run(config, requests, progress, discarder, abort, 0);
    SearchRun::Ending ending = run.run(SearchRun::TextSearch);
    seconds = bench::secondsSince(start);
    matches = uint64_t(run.totalMatches());
    run.deleteResultFiles();
    return ending == SearchRun::Completed;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--lists DIR] [--dir DIR] [--mib N] [--files K]\n", argv[0]);
        return 2;
    }
    const std::string lists = bench::readLists(options.lists);
    if (lists.empty()) {
        std::fprintf(stderr, "no lists in %s (give --lists DIR)\n", options.lists.c_str());
        return 1;
    }
    const bool ownDirectory = options.directory.empty();
    if (ownDirectory)
        options.directory = (fs::temp_directory_path() / ("zarvo2-search-bench-" + std::to_string(getpid()))).string();
    fs::create_directories(options.directory);

    Configuration config;
    copyField(config.listDirectory, (options.directory + "/").c_str());
    std::vector<std::string> files;
    uint64_t size = 0;
    for (unsigned index = 1; index <= options.files; ++index) {
        std::string name = "LIST" + std::to_string(index) + ".BBS";
        std::string path = options.directory + "/" + name;
        if (!bench::writeList(path, lists, (options.mib << 20) / options.files)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        size += fs::file_size(path);
        files.push_back(path);
        auto* list = new FileListDef("2:240/5", name.c_str(), name.c_str(), "", "GX[[*]", "", "");
        list->flags = FileListDef::Marked;
        config.fileLists.append(list);
    }
    const long residentBefore = bench::peakResidentKiB();
    const double megabytes = double(size) / 1e6;
    std::printf("lists: %u files, %.1f MiB in %s\n", options.files, double(size) / 1048576.0, options.directory.c_str());
    std::printf("%-16s %12s %9s %9s   %-52s %12s %9s  %s\n", "expression", "entries", "MB/s", "no text", "grep (LC_ALL=C)",
        "lines", "MB/s", "ratio");

    bool ok = true;
    for (const Case& c : cases) {
        // Two rounds each, the best counts: the first also warms the page cache.
        double searchBest = 1e30;
        double evaluationBest = 1e30;
        double grepBest = 1e30;
        uint64_t matches = 0;
        uint64_t evaluated = 0;
        uint64_t lines = 0;
        for (int round = 0; round < 2 && ok; ++round) {
            double seconds = 0;
            ok = timeGrep(c.grep, files, lines, seconds);
            grepBest = std::min(grepBest, seconds);
            ok = ok && timeSearch(config, c.expression, matches, seconds);
            searchBest = std::min(searchBest, seconds);
            ok = ok && timeEvaluation(config, c.expression, evaluated, seconds) && evaluated == matches;
            evaluationBest = std::min(evaluationBest, seconds);
        }
        if (!ok)
            break;
        const double searchRate = megabytes / searchBest;
        const double grepRate = megabytes / grepBest;
        std::printf("%-16s %12llu %9.0f %9.0f   %-52s %12llu %9.0f  %.2f\n", c.expression,
            static_cast<unsigned long long>(matches), searchRate, megabytes / evaluationBest, c.grep,
            static_cast<unsigned long long>(lines), grepRate, searchRate / grepRate);
    }
    if (ownDirectory)
        fs::remove_all(options.directory);
    else
        for (const auto& file : files)
            fs::remove(file);
    if (!ok) {
        std::fprintf(stderr, "grep or the search failed\n");
        return 1;
    }
    std::printf("peak memory: %.1f MiB (%.1f MiB before the searches; target under 16 MiB)\n",
        double(bench::peakResidentKiB()) / 1024.0, double(residentBefore) / 1024.0);
    return 0;
}
