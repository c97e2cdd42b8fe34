/*
 * Runs one text search over the chosen lists and shows what it found. runSearch loads the
 * settings, takes the expression, selects the lists and lets a SearchRun write its result files;
 * showResult prints counts or entries and copies the files when the user asked to keep them. The
 * run's own files are deleted only after that. The exit status distinguishes matches, nothing
 * found and errors.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ListSelection.h"
#include "cli/ResultLines.h"
#include "cli/Settings.h"
#include "config/Configuration.h"
#include "config/MessageText.h"
#include "config/SearchQuery.h"
#include "filelists/FileListDocument.h"
#include "platform/dos/FileReplacement.h"
#include "platform/dos/FileSystem.h"
#include "requests/PendingRequests.h"
#include "resources/StringIds.h"
#include "search/SearchProgress.h"
#include "search/SearchJob.h"
#include "search/SearchRun.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr size_t expressionCapacity = SearchQuery::textCapacity;

// A command's search tells the failures it passes over.
class QuietProgress : public QuietSearchProgress {
public:
    void reportFailure(const Failure& failure) override
    {
        complain(formatMessage(failure.textId, failure.value.c_str()));
    }
};

bool takeExpression(const Invocation& call, SearchQuery& query, Configuration& config)
{
    const std::string expression = cp437FromArgument(call.operands[0]);
    const std::string area = cp437FromArgument(call.value("area"));
    // The lengths are compared after the conversion to code page 437, where a character is one
    // byte, so an umlaut counts once.
    if (expression.size() > expressionCapacity || area.size() > expressionCapacity) {
        complainUtf8("ein Suchausdruck hat höchstens 255 Zeichen");
        return false;
    }
    query.text = expression;
    query.areaMask = area;
    query.caseSensitive = call.has("case");
    // The entries are printed with the areas of their own lists.
    config.scanSearchResults = 1;
    return true;
}

// Copies one result file to where the user wants it, whole or not at all.
bool copyInto(const std::string& from, const std::string& to)
{
    std::FILE* source = openFile(from.c_str(), "rb");
    FileReplacement replacement;
    // The replacement is not begun without a readable source; `target` then stays null and the
    // loop below is skipped.
    std::FILE* target = source ? replacement.begin(to.c_str()) : nullptr;
    bool copied = target != nullptr;
    char block[1 << 16];
    size_t count;
    while (copied && (count = std::fread(block, 1, sizeof block, source)) > 0)
        copied = std::fwrite(block, 1, count, target) == count;
    // fread returns 0 at a read error as well as at the end, so ferror has to tell them apart. The
    // order matters: commit() is reached only when everything was read and written, or a partial
    // copy would take the target's place.
    copied = copied && !std::ferror(source) && replacement.commit();
    if (source)
        std::fclose(source);
    // The message names the target even when it was the source that could not be read.
    if (!copied)
        complain(formatMessage(cannotWriteText, to.c_str()));
    return copied;
}

// The index first: the text never stands without the index that makes it
// a search result.
bool keepResult(const SearchRun& run, const std::string& target)
{
    // The index path is built in a buffer of PathCapacity characters and a NUL, so the target has
    // to stay at least 4 characters below that capacity.
    if (target.size() > size_t(FileListDocument::PathCapacity) - 4) {
        complain(formatMessage(cannotWriteText, target.c_str()));
        return false;
    }
    char index[FileListDocument::PathCapacity + 1];
    FileListDocument::resultIndexPath(target.c_str(), index);
    return copyInto(run.resultIndexPath(), index) && copyInto(run.resultPath(), target);
}

int showResult(const Invocation& call, const Configuration& config, const SearchRun& run)
{
    if (call.has("count")) {
        printSectionCounts(run.sectionCounts());
    } else if (!printResultEntries(config, run.resultPath(), call.has("json"))) {
        complain(formatMessage(cannotOpenText, run.resultPath().c_str()));
        return exitError;
    }
    // Printing comes first: when the copy fails, the output is already there and only the status
    // becomes an error.
    if (call.has("result") && !keepResult(run, call.value("result")))
        return exitError;
    return exitSuccess;
}

} // namespace

int runSearch(const Invocation& call)
{
    Configuration config;
    SearchQuery query;
    // The first step that fails ends the chain, after which nothing is searched. The settings have
    // to come first, as the other two work on the loaded configuration.
    if (!loadSettings(call.configPath, config) || !takeExpression(call, query, config)
        || !selectLists(config, call.has("marked"), call.values("list")))
        return exitError;
    PendingRequests requests;
    QuietProgress progress;
    NoRequestDiscarder discarder;
    const std::atomic<bool> abort{false};
    // The job gets a copy of the configuration, so whatever changes it, such as scanSearchResults
    // or the selection of lists, must be done before this line.
    const SearchJob job(std::make_shared<const Configuration>(config), query, config.fileLists);
    SearchRun run(job, requests, progress, discarder, abort);
    // The counts need no result text.
    if (call.has("count") && !call.has("result"))
        run.countOnly();
    const SearchRun::Outcome outcome = run.run(SearchRun::TextSearch);
    if (outcome.ending != SearchRun::Completed) {
        const Failure& failure = outcome.failure;
        // An ending that carries no failure of its own is reported as a list directory that cannot
        // be written.
        complain(failure.failed() ? formatMessage(failure.textId, failure.value.c_str())
                         : formatMessage(cannotWriteText, config.listDirectory.c_str()));
        return exitError;
    }
    // Without a match showResult is not called, so a file the user named for the result is not
    // written or replaced.
    int status = run.totalMatches() > 0 ? showResult(call, config, run) : exitNothingFound;
    run.deleteResultFiles();
    // As grep: what the others held is shown, a list that could not be read
    // (named as the run met it) is an error.
    return run.unreadLists() > 0 ? exitError : status;
}
