// Runs the search over at least 1 GiB of lists with five expressions and
// sets each throughput beside that of grep with the equivalent pattern on
// the same files (run with LC_ALL=C, as the lists are single-byte text),
// with the peak resident memory of the search; once for each shape of list:
// long entries and short ones. "no text" is the walk over the entries the
// search evaluates and their evaluation alone, without the result text.
//
//   SearchBench [--lists DIR] [--dir DIR] [--mib N] [--files K] [--rounds R]
//
// The lists (default 1024 MiB in 8 files) are built at run time from the
// real lists of --lists (default demo/lists/published of the
// sources): as they are, repeated, and as one short line per entry,
// repeated. They go into --dir (default a new directory under /tmp), which
// is removed afterwards; the search writes its result files there too.
// Every search and grep runs R times (default 3), the best counts.

#include "BenchSupport.h"

#include "base/TextField.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "filelists/FileListDocument.h"
#include "requests/PendingRequests.h"
#include "search/CandidateWalk.h"
#include "search/RequiredLiteral.h"
#include "search/SearchProgress.h"
#include "search/SearchJob.h"
#include "search/SearchJob.h"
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
        if (name == "--lists")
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
    const char* expression; // as typed into the search dialog
    const char* grep;       // the equivalent grep, its output a count per file
};

const Case cases[] = {
    {"*zip*", "grep -hci zip"},
    {"@*.ZIP", "grep -hciE '^[^[:space:]]+[.]zip([[:space:]]|$)'"},
    {"*zip*&!*beta*", "grep -hi zip FILES | grep -vci beta"},
    {"{[0-9]+ Bytes}", "grep -hcE '[0-9]+ Bytes'"},
    {"{[0-9]+K RAM}", "grep -hcE '[0-9]+K RAM'"}, // rare: a few entries in a thousand
};

class SilentProgress : public SearchProgress {
public:
    void showTitle(const char*) override {}
    void showList(const char*) override {}
    void showMatches(int) override {}
    void showIncrement(unsigned) override {}
    bool stopRequested() override { return false; }
    void reportFailure(const SearchFailure&) override {}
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

// The entries alone: the entries the search evaluates walked and
// evaluated, nothing written; what the search costs without its result text.
bool timeEvaluation(const Configuration& config, const char* expression, uint64_t& matches, double& seconds)
{
    SearchExpression compiled;
    compiled.compile(expression);
    const RequiredLiteral literal = requiredLiteral(compiled, false);
    const std::atomic<bool> stop{false};
    auto text = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    matches = 0;
    Clock::time_point start = Clock::now();
    for (const ListNode* member = config.fileLists.first(); member; member = member->next) {
        FileListDocument document(*static_cast<const FileListDef*>(member));
        Failure failure;
        if (!document.open(config, failure))
            return false;
        document.buffer.updateFileSize();
        CandidateWalk entries(document, literal, stop);
        uint32_t offset = 0;
        while (uint32_t nameLength = entries.next(text.get(), offset))
            matches += compiled.matches(text.get(), document.entryLength, nameLength, false) ? 1 : 0;
    }
    seconds = bench::secondsSince(start);
    compiled.clear();
    return true;
}

bool timeSearch(const Configuration& config, const char* expression, uint64_t& matches, double& seconds)
{
    SearchQuery query;
    query.text = expression;
    const SearchJob job(std::make_shared<const Configuration>(config), query, config.fileLists);
    PendingRequests requests;
    SilentProgress progress;
    NoDiscard discarder;
    std::atomic<bool> abort{false};
    Clock::time_point start = Clock::now();
    SearchRun run(job, requests, progress, discarder, abort);
    SearchRun::Ending ending = run.run(SearchRun::TextSearch).ending;
    seconds = bench::secondsSince(start);
    matches = uint64_t(run.totalMatches());
    run.deleteResultFiles();
    return ending == SearchRun::Completed;
}

// Builds the lists of one shape, times every case, prints one row each;
// false on failure.
bool measureShape(const Options& options, const std::string& lists, bench::Shape shape)
{
    Configuration config;
    copyField(config.listDirectory, (options.directory + "/").c_str());
    std::vector<std::string> files;
    uint64_t size = 0;
    const std::string text = bench::listsOfShape(lists, shape);
    for (unsigned index = 1; index <= options.files; ++index) {
        std::string name = "LIST" + std::to_string(index) + ".BBS";
        std::string path = options.directory + "/" + name;
        files.push_back(path);
        if (!bench::writeList(path, text, (options.mib << 20) / options.files)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        size += fs::file_size(path);
        auto* list = new FileListDef("2:240/5", name.c_str(), name.c_str(), "", "GX[[*]", "", "");
        list->flags = FileListDef::Marked;
        config.fileLists.append(list);
    }
    const double megabytes = double(size) / 1e6;
    std::printf("%s: %u files, %.1f MiB\n", bench::shapeName(shape), options.files, double(size) / 1048576.0);
    bool ok = true;
    for (const Case& c : cases) {
        double searchBest = 1e30;
        double evaluationBest = 1e30;
        double grepBest = 1e30;
        uint64_t matches = 0;
        uint64_t evaluated = 0;
        uint64_t lines = 0;
        for (int round = 0; round < options.rounds && ok; ++round) {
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
        std::printf("  %-16s %12llu %9.0f %9.0f   %-52s %12llu %9.0f  %.2f\n", c.expression,
            static_cast<unsigned long long>(matches), searchRate, megabytes / evaluationBest, c.grep,
            static_cast<unsigned long long>(lines), grepRate, searchRate / grepRate);
    }
    for (const auto& file : files)
        fs::remove(file);
    if (!ok)
        std::fprintf(stderr, "grep or the search failed\n");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--lists DIR] [--dir DIR] [--mib N] [--files K] [--rounds R]\n", argv[0]);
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

    const long residentBefore = bench::peakResidentKiB();
    std::printf("lists in %s, best of %d rounds\n", options.directory.c_str(), options.rounds);
    std::printf("  %-16s %12s %9s %9s   %-52s %12s %9s  %s\n", "expression", "entries", "MB/s", "no text",
        "grep (LC_ALL=C)", "lines", "MB/s", "ratio");
    bool ok = true;
    for (bench::Shape shape : {bench::Shape::Long, bench::Shape::Short})
        ok = ok && measureShape(options, lists, shape);
    if (ownDirectory)
        fs::remove_all(options.directory);
    if (!ok)
        return 1;
    std::printf("targets: every ratio at least 1.0, the rare pattern ({[0-9]+K RAM}) at least 2.0\n");
    std::printf("peak memory: %.1f MiB (%.1f MiB before the searches; target under 16 MiB)\n",
        double(bench::peakResidentKiB()) / 1024.0, double(residentBefore) / 1024.0);
    return 0;
}
