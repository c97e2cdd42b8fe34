#include "search/SearchRun.h"

#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "base/TextField.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "filelists/AreaMark.h"
#include "filelists/FileListDocument.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/OwnFiles.h"
#include "requests/PendingRequests.h"
#include "resources/StringIds.h"
#include "results/ResultIndex.h"
#include "results/ResultSection.h"
#include "search/CandidateWalk.h"
#include "search/RequestMatch.h"
#include "search/SearchJob.h"
#include "search/SearchProgress.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Code page 437: the frame of the headings, the area lines and the texts.
constexpr char headingTop[] = "\xC9"
                              "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                              "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                              "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                              "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                              "\xBB\r\n";
constexpr char headingBottom[] = "\xC8"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xBC\r\n";
static_assert(sizeof headingTop - 1 == 78 && sizeof headingBottom - 1 == 78, "76 columns and the line end");
constexpr char titleStart[] = "\xBA ";
constexpr char titleEnd[] = " \xBA\r\n";
constexpr char areaLineStart[] = "\xC4\xC4\xC4"
                                 "Area: ";
constexpr char countLine[] = "-----===== Gefunden: %d Eintr\x84ge =====-----\r\n\r\n";
constexpr char trailer[] = "-----=======================================================-----\r\n"
                           "-----=====                 END OF FILE                 =====-----\r\n"
                           "-----=======================================================-----\r\n";
constexpr char lineEnd[] = "\r\n";
constexpr char requestSearchTitle[] = "Request-\x9A"
                                      "bereinstimmungen";

constexpr unsigned lastIncrement = 99;
constexpr int nameAttempts = 4096;

FileListDef* copyOf(const FileListDef& list)
{
    return new (std::nothrow) FileListDef(list);
}

// The source section an offset of a result file belongs to: the last one
// that starts at or before it, from `section` on.
ResultSection* sectionAt(ResultSection* section, uint32_t offset)
{
    while (section && section->next && static_cast<ResultSection*>(section->next)->start <= offset)
        section = static_cast<ResultSection*>(section->next);
    return section;
}

// The last area from `area` on whose header is not below the offset.
AreaMark* areaAt(AreaMark* area, uint32_t offset)
{
    while (area && area->next && static_cast<AreaMark*>(area->next)->offset <= offset)
        area = static_cast<AreaMark*>(area->next);
    return area;
}

} // namespace

// The state of the list being searched.
struct SearchRun::ListWalk {
    FileListDocument& document;
    AreaMark* area;            // the current area; the first one to begin with
    ResultSection* source;     // a result file's current source section; none for a list
    const FileListDef* owner;  // whose heading the section has
    bool sectionOpen = false;  // its heading is written
    uint64_t sectionStart = 0;
    int sectionMatches = 0;
    int listMatches = 0;
    const AreaMark* areaWritten = nullptr; // the last area line of the section
};

SearchRun::SearchRun(const SearchJob& job, PendingRequests& requests, SearchProgress& progress,
    RequestDiscarder& discarder, const std::atomic<bool>& abort, uint64_t diskReserve)
    : config(*job.settings), requests(requests), progress(progress), discarder(discarder), abort(abort),
      diskReserve(diskReserve), lists(job.lists), caseSensitive(job.query.caseSensitive),
      ignoreExtension(job.query.ignoreExtension), discardFound(job.query.discardFound),
      discardAtEnd(job.query.discardAfterEnd)
{
    copyBounded(searchText, job.query.text.c_str(), sizeof searchText - 1);
    copyBounded(areaMask, job.query.areaMask.c_str(), sizeof areaMask - 1);
    copyField(listDirectory, config.listDirectory);
}

SearchRun::~SearchRun()
{
    if (indexFile)
        std::fclose(indexFile);
    requestMatches.deleteAll();
    index.deleteAll();
}

SearchRun::Outcome SearchRun::run(Mode searchMode)
{
    mode = searchMode;
    const uint32_t marked = lists.count();
    if (mode == RequestSearch)
        makeRequestMatches();
    progress.showTitle(mode == RequestSearch ? requestSearchTitle : searchText);
    progress.showIncrement(0);
    if (SearchFailure failure = createResultFiles()) {
        requestMatches.deleteAll();
        return {CreateFailed, failure};
    }
    if (mode == TextSearch) {
        expression.compile(searchText);
        areaExpression.compile(areaMask);
        literal = requiredLiteral(expression, caseSensitive);
    }
    // One entry area for the whole run; without it no list has entries.
    std::unique_ptr<char[]> entryText(new (std::nothrow) char[FileListDocument::EntryCapacity]);
    uint32_t done = 0;
    for (ListNode* member = lists.first(); member && !progress.stopRequested(); member = member->next) {
        const bool searched = searchList(*static_cast<FileListDef*>(member), entryText.get());
        if (abort) {
            closeAndDelete();
            return {Aborted, {}};
        }
        // A result the disk has no room for ends the run at once.
        if (text.fault() != ResultText::Fault::None) {
            const SearchFailure failure = writeFailure();
            closeAndDelete();
            return {WriteFailed, failure};
        }
        if (!searched)
            continue;
        ++done;
        progress.showMatches(total);
        progress.showIncrement(lastIncrement * done / marked);
    }
    expression.clear();
    areaExpression.clear();
    if (SearchFailure failure = finishFiles())
        return {WriteFailed, failure};
    if (discardFound && discardAtEnd)
        discardFoundRequests();
    requestMatches.deleteAll();
    return {Completed, {}};
}

void SearchRun::closeAndDelete()
{
    text.close();
    std::fclose(indexFile);
    indexFile = nullptr;
    deleteResultFiles();
    total = 0;
}

SearchFailure SearchRun::writeFailure() const
{
    const ULONG textId = text.fault() == ResultText::Fault::NoRoom ? resultDiskFullText : cannotWriteText;
    return {fileErrorTitle, textId, textPath};
}

void SearchRun::deleteResultFiles() const
{
    if (!textPath.empty())
        removeFile(textPath.c_str());
    if (!indexPath.empty())
        removeFile(indexPath.c_str());
}

// A new name of the form ZSxxxxxx.TMP that neither the text nor its index
// has in the list directory; the text is created exclusively, so a second
// search elsewhere cannot take the same name.
SearchFailure SearchRun::createResultFiles()
{
    const std::string directory = listDirectory[0] ? withTrailingSeparator(listDirectory) : "";
    static std::atomic<uint32_t> runs{0};
    uint32_t seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) + runs++ * 7919u;
    for (int attempt = 0; attempt < nameAttempts && !text.isOpen(); ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "ZS%06X.TMP", unsigned((seed + uint32_t(attempt) * 40503u) & 0xFFFFFF));
        textPath = directory + name;
        indexPath = textPath.substr(0, textPath.size() - 3) + "rsl";
        FileInfo info;
        if (queryFileInfo(indexPath.c_str(), info))
            continue;
        if (!text.create(textPath.c_str(), diskReserve) && queryFileInfo(textPath.c_str(), info))
            continue; // taken meanwhile
        break;
    }
    if (text.isOpen()) {
        claimOwnFile(textPath);
        indexFile = openFile(indexPath.c_str(), "wb");
    }
    if (text.isOpen() && indexFile) {
        claimOwnFile(indexPath);
        return {};
    }
    const SearchFailure failure{fileErrorTitle, cannotOpenText, textPath};
    if (text.isOpen()) {
        text.close();
        removeFile(textPath.c_str());
    }
    textPath.clear();
    indexPath.clear();
    return failure;
}

void SearchRun::makeRequestMatches()
{
    PendingRequests::Lock hold(requests);
    for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry)) {
        if (!entry->isMarked())
            continue;
        auto* match = new (std::nothrow) RequestMatch(entry);
        if (!match)
            continue;
        // With ignoreExtension the name up to its first dot and any
        // extension, so TOOLS.ZIP finds TOOLS.ARJ; a name without a dot then
        // gets no pattern.
        const char* name = entry->fileName.get();
        const char* dot = name ? std::strchr(name, '.') : nullptr;
        if (name && (dot || !ignoreExtension)) {
            std::string pattern("@");
            if (ignoreExtension)
                pattern.append(name, size_t(dot - name) + 1).push_back('*');
            else
                pattern.append(name);
            match->term.assign(pattern.c_str(), pattern.size(), false);
        }
        requestMatches.append(match);
    }
}

// 1 when the list was opened and searched; a list that cannot be opened
// does not count (the user has been told why).
bool SearchRun::searchList(const FileListDef& list, char* entryText)
{
    progress.showList(list.description);
    std::unique_ptr<FileListDocument> document(new (std::nothrow) FileListDocument(list));
    if (!document)
        return false;
    Failure failure;
    if (!document->open(config, failure)) {
        if (failure.failed())
            progress.reportFailure({failure.captionId, failure.textId, failure.value});
        document->close();
        ++unread;
        return false;
    }
    document->buffer.updateFileSize();

    ResultSection* source = document->isResult ? static_cast<ResultSection*>(document->resultSections.first()) : nullptr;
    ListWalk walk{*document, static_cast<AreaMark*>(document->areas.first()), source,
        source && source->def ? source->def.get() : &document->def};
    if (entryText) {
        // Entries that lack the expression's literal cannot match: they are passed over unread.
        CandidateWalk entries(*document, literal, abort);
        uint32_t offset = 0;
        while (uint32_t nameLength = entries.next(entryText, offset)) {
            const size_t length = document->entryLength;
            if (entryMatches(walk, entryText, length, nameLength, offset))
                writeMatch(walk, entryText, length, offset);
            if (abort.load(std::memory_order_relaxed) || text.fault() != ResultText::Fault::None)
                break; // everything is thrown away: no need to finish the list
        }
    }
    closeSection(walk);
    total += walk.listMatches;
    // What was found before a read failed stays; the user learns that the rest was not read.
    if (std::ferror(document->openFile)) {
        ++unread;
        progress.reportFailure({fileErrorTitle, listReadErrorText, document->path});
    }
    document->close();
    return true;
}

bool SearchRun::entryMatches(ListWalk& walk, const char* entry, size_t length, uint32_t nameLength, uint32_t offset)
{
    if (mode == RequestSearch) {
        bool matched = false;
        for (ListNode* member = requestMatches.first(); member;) {
            ListNode* following = member->next;
            auto* match = static_cast<RequestMatch*>(member);
            if (termMatches(match->term, entry, length, nameLength, false)) {
                match->found = true;
                matched = true;
                // Discarded at the first match, it cannot match again.
                if (discardFound && !discardAtEnd)
                    discard(match);
            }
            member = following;
        }
        return matched;
    }
    if (!expression.matches(entry, length, nameLength, caseSensitive))
        return false;
    return areaExpression.childCount == 0 || areaAccepts(walk, offset);
}

bool SearchRun::areaAccepts(ListWalk& walk, uint32_t offset)
{
    if (!walk.area)
        return false;
    AreaMark* area = areaAt(walk.area, offset);
    walk.area = area;
    // In a result file the area must be one of the entry's own source list.
    const ResultSection* section = sectionAt(walk.source, offset);
    if (section && !section->holdsAreaOf(area->offset, offset))
        return false;
    return areaExpression.matches(area->name, std::strlen(area->name), 0, false);
}

void SearchRun::writeMatch(ListWalk& walk, const char* entry, size_t length, uint32_t offset)
{
    // A result file's entry may belong to a later source list than the one
    // whose section is open: that section ends, the entry's begins.
    ResultSection* section = sectionAt(walk.source, offset);
    if (section != walk.source) {
        closeSection(walk);
        walk.source = section;
        walk.owner = section->def ? section->def.get() : &walk.document.def;
    }
    if (!walk.sectionOpen)
        openSection(walk, walk.owner);
    ++walk.sectionMatches;

    // An area line comes where the area differs from the section's last
    // one; in a result file only an area of the entry's own source list.
    if (walk.area) {
        AreaMark* area = areaAt(walk.area, offset);
        walk.area = area;
        const bool owned = !walk.source || walk.source->holdsAreaOf(area->offset, offset);
        if (owned && area != walk.areaWritten) {
            writeAreaLine(*area);
            walk.areaWritten = area;
        }
    }
    text.write(entry, length);
    ++walk.listMatches;
}

void SearchRun::openSection(ListWalk& walk, const FileListDef* heading)
{
    walk.sectionStart = text.length();
    walk.sectionMatches = 0;
    walk.sectionOpen = true;
    walk.areaWritten = nullptr;
    text.write(headingTop);
    text.write(titleStart);
    text.write(heading->displayLine(FileListDef::NodeColumn | FileListDef::DescriptionColumn).c_str());
    text.write(titleEnd);
    text.write(headingBottom);
}

void SearchRun::closeSection(ListWalk& walk)
{
    if (!walk.sectionOpen)
        return;
    char line[sizeof countLine + 16];
    std::snprintf(line, sizeof line, countLine, walk.sectionMatches);
    text.write(line);
    walk.sectionOpen = false;
    // Without memory the section is left out of the index; the text stays.
    std::unique_ptr<FileListDef> def(copyOf(*walk.owner));
    if (!def)
        return;
    if (auto* section = new (std::nothrow)
            ResultSection(std::move(def), static_cast<uint32_t>(walk.sectionStart), static_cast<uint32_t>(text.length())))
        index.append(section);
}

void SearchRun::writeAreaLine(const AreaMark& area)
{
    text.write(areaLineStart);
    text.write(area.name);
    text.write(lineEnd);
}

void SearchRun::discard(ListNode* member)
{
    discarder.discardEntry(static_cast<RequestMatch*>(member)->request);
    requestMatches.unlink(member);
    delete member;
}

void SearchRun::discardFoundRequests()
{
    for (ListNode* member = requestMatches.first(); member;) {
        ListNode* following = member->next;
        if (static_cast<RequestMatch*>(member)->found)
            discard(member);
        member = following;
    }
}

// Trailer and index. A file that could not be written completely is
// reported, and both go: half a result is no result.
SearchFailure SearchRun::finishFiles()
{
    text.write(trailer);
    const bool textWritten = text.close();
    bool indexWritten = writeResultIndex(index, indexFile) != 0;
    indexWritten = std::fclose(indexFile) == 0 && indexWritten;
    indexFile = nullptr;
    index.deleteAll();
    if (textWritten && indexWritten)
        return {};
    const SearchFailure failure = textWritten ? SearchFailure{fileErrorTitle, cannotWriteText, indexPath} : writeFailure();
    deleteResultFiles();
    total = 0;
    return failure;
}
