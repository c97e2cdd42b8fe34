#pragma once

#include "base/ObjectList.h"
#include "search/RequiredLiteral.h"
#include "search/ResultText.h"
#include "search/SearchExpression.h"
#include "search/SearchFailure.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

class AreaMark;
class Configuration;
class FileListDef;
class FileListDocument;
class PendingRequests;
class RequestDiscarder;
class ResultSection;
class SearchProgress;
struct SearchJob;

// One search over the lists marked in the catalogue: the text search with
// the search and area expressions, or the search for the marked pending
// requests. Matching entries go into a result text (a framed heading per
// list, area lines, the entries, a count line per list, a trailer) with
// its result index beside it, both temporary files in the list directory.
// The search thread creates the run, calls `run` and then shows the result;
// the run shows nothing itself: it says what happened, and the messages,
// the tone and the view are the thread's.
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
        SearchFailure failure; // what the user is told first, for CreateFailed and WriteFailed
    };

    // What the run leaves free on the disk of its result.
    static constexpr uint64_t DiskReserve = 1 << 20;

    // Works on the job's lists, settings and query, which the caller keeps
    // for the run.
    SearchRun(const SearchJob& job, PendingRequests& requests, SearchProgress& progress,
        RequestDiscarder& discarder, const std::atomic<bool>& abort, uint64_t diskReserve = DiskReserve);
    ~SearchRun();
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    Outcome run(Mode mode);

    int totalMatches() const { return total; }
    // Marked lists that could not be opened or read to their end.
    int unreadLists() const { return unread; }
    const std::string& resultPath() const { return textPath; }
    const std::string& resultIndexPath() const { return indexPath; }
    // Both result files go, when nothing was found or the user does not want
    // to see them.
    void deleteResultFiles() const;

private:
    struct ListWalk;

    SearchFailure createResultFiles();
    void makeRequestMatches();
    bool searchList(const FileListDef& list, char* entryText);
    bool entryMatches(ListWalk& walk, const char* text, size_t length, uint32_t nameLength, uint32_t offset);
    bool areaAccepts(ListWalk& walk, uint32_t offset);
    void writeMatch(ListWalk& walk, const char* text, size_t length, uint32_t offset);
    void openSection(ListWalk& walk, const FileListDef* owner);
    void closeSection(ListWalk& walk);
    void writeAreaLine(const AreaMark& area);
    void discard(ListNode* match);
    void discardFoundRequests();
    SearchFailure finishFiles();
    SearchFailure writeFailure() const;
    void closeAndDelete();

    const Configuration& config;
    PendingRequests& requests;
    SearchProgress& progress;
    RequestDiscarder& discarder;
    const std::atomic<bool>& abort;
    uint64_t diskReserve;

    const ObjectList& lists;   // the marked lists
    char searchText[255 + 1];
    char areaMask[255 + 1];
    bool caseSensitive;
    bool ignoreExtension;
    bool discardFound;
    bool discardAtEnd;
    char listDirectory[255 + 1];

    Mode mode = TextSearch;
    SearchExpression expression;
    SearchExpression areaExpression;
    RequiredLiteral literal;   // what every match contains; none for the request search
    ObjectList requestMatches; // RequestMatch
    ObjectList index;          // ResultSection
    std::string textPath;
    std::string indexPath;
    ResultText text;
    std::FILE* indexFile = nullptr;
    int total = 0;
    int unread = 0;
};
