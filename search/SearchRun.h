#pragma once

#include "base/OwnedList.h"
#include "search/RequiredLiteral.h"
#include "search/ResultWriter.h"
#include "search/SearchExpression.h"
#include "base/Failure.h"
#include "search/PartQueue.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AreaMark;
class Configuration;
class FileListDef;
class FileListDocument;
class PendingRequests;
class RequestDiscarder;
class RequestMatch;
class ResultSection;
class SearchProgress;
struct SearchJob;

// How a search run uses the machine.
struct SearchLimits {
    unsigned threads = 0;               // workers of a text search (at most 16), 0: defaultThreads(); a request search has one
    uint32_t partBytes = 4 << 20;        // a longer list is searched in parts of about this size
    uint32_t chunkBytes = 1 << 20;       // at least an entry's capacity
    unsigned chunkBudget = 8;            // chunks waiting to be written, whatever the pool's size
    uint64_t diskReserve = 1 << 20;      // what the result leaves free on its disk
};

// One search over the lists marked in the catalogue: the text search with
// the search and area expressions, or the search for the marked pending
// requests. Matching entries go into a result text (a framed heading per
// list, area lines, the entries, a count line per list, a trailer) with
// its result index beside it, both temporary files in the list directory.
// The search thread creates the run, calls `run` and then shows the result;
// the run shows nothing itself: it says what happened, and the messages,
// the tone and the view are the thread's.
//
// The lists are searched by a pool of workers, in parts of at most
// `partBytes` cut between entries; the calling thread opens the lists in
// order, writes what the parts found in order, and shows the progress.
class SearchRun {
public:
    enum Mode : uint32_t { TextSearch = 1, RequestSearch = 2 };
    enum Ending {
        Completed,     // normally or after "~Suche beenden": the result files are written
        CreateFailed,  // a result file could not be created: nothing was searched
        WriteFailed,   // the result could not be written whole: its files are gone
        Aborted,       // the program ends: the files are deleted, nothing is shown
    };
    struct Outcome {
        Ending ending = Completed;
        Failure failure; // what the user is told first, for CreateFailed and WriteFailed
    };

    using Limits = SearchLimits;

    // As many as the processors the program may run on, at most 16; the
    // environment variable ZARVO2_SEARCH_THREADS may name fewer.
    static unsigned defaultThreads();

    // Works on the job's lists, settings and query, which the caller keeps
    // for the run.
    SearchRun(const SearchJob& job, PendingRequests& requests, SearchProgress& progress,
        RequestDiscarder& discarder, const std::atomic<bool>& abort, const Limits& limits = Limits());
    ~SearchRun();
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    // Before run, for a caller that wants the counts alone: the run makes
    // no result files (their paths stay empty).
    void countOnly() { writer.countOnly(); }
    Outcome run(Mode mode);

    int totalMatches() const { return total; }
    // The matches of each section of the result, in its order.
    const std::vector<ResultWriter::SectionCount>& sectionCounts() const { return writer.sectionCounts(); }
    // Marked lists that could not be opened or read to their end.
    int unreadLists() const { return unread; }
    const std::string& resultPath() const { return writer.textPath(); }
    const std::string& resultIndexPath() const { return writer.indexPath(); }
    // Both result files go, when nothing was found or the user does not want
    // to see them.
    void deleteResultFiles() const { writer.deleteFiles(); }

private:
    struct List;
    struct Worker;

    void makeRequestMatches();
    Ending searchLists();
    static void openListsThread(void* run);
    void openLists(unsigned threads);
    void takeUpLists();
    void tellOpener();
    bool mayOpenAhead(unsigned threads) const;
    bool openList(List& list);
    void splitList(List& list);
    bool writeHead();
    void endList(List& list);
    void showProgress(bool listEnded);
    void stopWorkers(std::vector<std::unique_ptr<Worker>>& workers);

    void work(Worker& worker);
    void searchPart(Worker& worker, PartQueue::Part& job);
    // An entry the walk gives, with where it found the literal in it.
    struct Candidate {
        const char* text;
        uint32_t length;
        uint32_t nameLength;
        uint32_t offset;
        uint32_t literalOffset;
    };
    bool entryMatches(Worker& worker, const Candidate& entry);
    bool literalShows(const Candidate& entry) const;
    bool requestFound(const char* text, uint32_t length, uint32_t nameLength);
    bool areaAccepts(Worker& worker, uint32_t offset);
    void discard(RequestMatch* match);
    void discardFoundRequests();

    const Configuration& config;
    PendingRequests& requests;
    SearchProgress& progress;
    RequestDiscarder& discarder;
    const std::atomic<bool>& abort;
    Limits limits;

    const OwnedList<FileListDef>& lists; // the marked lists
    std::string searchText;
    std::string areaMask;
    bool caseSensitive;
    bool ignoreExtension;
    bool discardFound;
    bool discardAtEnd;
    std::string listDirectory;

    Mode mode = TextSearch;
    RequiredLiteral literal;   // what every match contains; none for the request search
    OwnedList<RequestMatch> requestMatches; // only the one worker of a request search touches it
    ResultWriter writer;
    std::vector<std::unique_ptr<List>> searched; // the marked lists, as they are opened
    std::unique_ptr<PartQueue> jobs;
    unsigned openerThreads = 1;
    std::mutex openerLock; // over the next two and the lists' opening state
    std::condition_variable openerWake;
    size_t nextToOpen = 0;   // the list the next free opener takes up
    size_t listsWritten = 0; // as `writing`, for the openers
    uint64_t bytesOpened = 0;  // of the lists opened
    uint64_t bytesWritten = 0; // as `writtenBytes`, for the openers
    uint64_t writtenBytes = 0; // of the lists written
    size_t opened = 0;       // lists opened (or tried) from the first on
    size_t shown = 0;        // lists named in the dialog
    size_t taken = 0;        // lists whose parts went to the workers
    size_t writing = 0;      // the list being written
    bool stopped = false;
    unsigned lastIncrement = 0;
    int64_t progressShown = INT64_MIN / 2; // milliseconds of the steady clock
    int lastMatches = 0;
    int total = 0;
    int unread = 0;
};
