#include "search/SearchRun.h"

#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "filelists/AreaMark.h"
#include "filelists/FileListDocument.h"
#include "filelists/ListCursors.h"
#include "platform/dos/HostPath.h"
#include "platform/dos/Threads.h"
#include "requests/PendingRequests.h"
#include "resources/StringIds.h"
#include "results/ResultSection.h"
#include "search/CandidateWalk.h"
#include "search/LiteralSearch.h"
#include "search/RequestMatch.h"
#include "search/SearchJob.h"
#include "search/SearchProgress.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

namespace {

constexpr char requestSearchTitle[] = "Request-\x9A"
                                      "bereinstimmungen";

constexpr unsigned finalIncrement = 99;
// How often the run looks at the stop button and moves the progress.
constexpr std::chrono::milliseconds progressInterval{50};
constexpr uint32_t wholeList = UINT32_MAX;
constexpr ULONG openerStackSize = 65536;
// One at a time: the archivers' termination queue admits one extraction
// at a time, and a second one would fail rather than wait.
constexpr unsigned maximumOpeners = 1;
// Each worker holds a window, an entry and its own matchers (about half
// a MiB with its share of the allocator): beyond this many the one writer
// gains nothing from more, and memory would grow with the machine.
constexpr unsigned maximumWorkers = 16;
// The opener stays this many lists at most ahead of the one written, and
// stops early once the lists opened ahead hold enough for every worker:
// each list open ahead holds a handle and a window.
constexpr size_t maximumListsAhead = 32;
constexpr uint64_t partsAheadPerWorker = 2;
// What is read at a cut to find the next entry's start.
constexpr size_t cutSearch = 64 * 1024;

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

} // namespace

// A marked list: opened in order by the run, searched in parts by the
// workers, written in order, closed once written.
struct SearchRun::List {
    explicit List(const FileListDef& def) : def(def) {}

    const FileListDef& def;
    std::unique_ptr<FileListDocument> document; // while it is searched and written
    uint64_t size = 0;
    std::atomic<uint64_t> searchedBytes{0};
    bool opening = false;       // an opener has taken it up (under the opener's lock)
    bool opened = false;        // and is done with it
    Failure failure;            // why it could not be opened
    std::vector<uint32_t> cuts; // where its parts begin
    size_t parts = 0;           // none: it could not be opened
    size_t partsWritten = 0;
    bool begun = false;
    bool done = false;
    bool readFailed = false;
};

// One thread of the pool, with the expressions it evaluates and where it
// stands in the areas of the part it searches.
struct SearchRun::Worker {
    std::thread thread;
    SearchExpression expression;
    SearchExpression areaExpression;
    std::unique_ptr<char[]> entryText{new (std::nothrow) char[FileListDocument::EntryCapacity]};
    AreaMark* area = nullptr;
    ResultSection* source = nullptr;
};

unsigned SearchRun::defaultThreads()
{
    unsigned count = processorCount();
    if (const char* limit = std::getenv("ZARVO2_SEARCH_THREADS")) {
        const unsigned long wanted = std::strtoul(limit, nullptr, 10);
        if (wanted > 0 && wanted < count)
            count = unsigned(wanted);
    }
    return std::clamp(count, 1u, maximumWorkers);
}

SearchRun::SearchRun(const SearchJob& job, PendingRequests& requests, SearchProgress& progress,
    RequestDiscarder& discarder, const std::atomic<bool>& abort, const Limits& limits)
    : config(*job.settings), requests(requests), progress(progress), discarder(discarder), abort(abort),
      limits(limits), lists(job.lists), searchText(job.query.text), areaMask(job.query.areaMask),
      caseSensitive(job.query.caseSensitive), ignoreExtension(job.query.ignoreExtension),
      discardFound(job.query.discardFound), discardAtEnd(job.query.discardAfterEnd),
      listDirectory(config.listDirectory)
{
}

SearchRun::~SearchRun()
{
    searched.clear();
}

SearchRun::Outcome SearchRun::run(Mode searchMode)
{
    mode = searchMode;
    if (mode == RequestSearch)
        makeRequestMatches();
    progress.showTitle(mode == RequestSearch ? requestSearchTitle : searchText.c_str());
    progress.showIncrement(0);
    if (Failure failure = writer.create(listDirectory.c_str(), limits.diskReserve); failure.failed()) {
        requestMatches.clear();
        return {CreateFailed, failure};
    }
    if (mode == TextSearch) {
        SearchExpression expression;
        expression.compile(searchText.c_str());
        literal = requiredLiteral(expression, caseSensitive);
    }
    for (const FileListDef& def : lists)
        if (auto list = std::unique_ptr<List>(new (std::nothrow) List(def)))
            searched.push_back(std::move(list));

    const Ending ending = searchLists();
    searched.clear();
    if (ending == Aborted) {
        writer.discard();
        total = 0;
        return {Aborted, {}};
    }
    if (ending == WriteFailed || ending == CreateFailed) {
        const Failure failure =
            ending == CreateFailed ? Failure{threadErrorTitle, threadStartErrorText, {}} : writer.failure();
        writer.discard();
        total = 0;
        return {ending, failure};
    }
    if (Failure failure = writer.finish(); failure.failed()) {
        total = 0;
        return {WriteFailed, failure};
    }
    if (discardFound && discardAtEnd)
        discardFoundRequests();
    requestMatches.clear();
    return {Completed, {}};
}

// The pool searches the parts while this thread opens the lists ahead of
// it, writes the parts in order and watches the stop button and `abort`.
SearchRun::Ending SearchRun::searchLists()
{
    const unsigned threads =
        mode == RequestSearch ? 1 : std::min(limits.threads ? limits.threads : defaultThreads(), maximumWorkers);
    jobs.reset(new (std::nothrow)
            PartQueue(std::max<size_t>(limits.chunkBytes, FileListDocument::EntryCapacity), std::max(limits.chunkBudget, 1u)));
    if (!jobs)
        return CreateFailed;
    std::vector<std::unique_ptr<Worker>> workers;
    for (unsigned index = 0; index < threads; ++index) {
        auto worker = std::unique_ptr<Worker>(new (std::nothrow) Worker);
        if (!worker || !worker->entryText)
            break;
        try {
            worker->thread = std::thread([this, raw = worker.get()] { work(*raw); });
        } catch (const std::system_error&) {
            break;
        }
        workers.push_back(std::move(worker));
    }
    if (workers.empty())
        return CreateFailed;

    // Threads of the control program's own: the archivers they start are
    // their sessions.
    openerThreads = threads;
    std::vector<TID> openers;
    for (unsigned index = 0; index < std::min(threads, maximumOpeners); ++index) {
        TID opener = 0;
        if (DosCreateThread(&opener, openListsThread, this, CREATE_READY, openerStackSize) != NO_ERROR)
            break;
        openers.push_back(opener);
    }
    if (openers.empty()) {
        stopWorkers(workers);
        return CreateFailed;
    }

    Ending ending = Completed;
    for (bool finished = false; !finished;) {
        takeUpLists();
        finished = !abort && writeHead();
        if (abort) {
            ending = Aborted;
            break;
        }
        if (writer.failed()) {
            ending = WriteFailed;
            break;
        }
        showProgress(false);
        if (!finished)
            jobs->waitForWorkers(progressInterval);
    }
    stopWorkers(workers);
    {
        std::lock_guard<std::mutex> hold(openerLock);
        openerWake.notify_all();
    }
    for (TID& opener : openers)
        DosWaitThread(&opener, DCWW_WAIT);
    return ending;
}

void SearchRun::stopWorkers(std::vector<std::unique_ptr<Worker>>& workers)
{
    jobs->stop();
    for (auto& worker : workers)
        worker->thread.join();
    workers.clear();
}

// On threads of their own, so that unpacking a list holds up neither the
// writing nor the dialog: the lists in order, a few ahead of the one
// written, each taken by the next opener that is free.
void SearchRun::openListsThread(void* run)
{
    auto* self = static_cast<SearchRun*>(run);
    self->openLists(self->openerThreads);
}

void SearchRun::openLists(unsigned threads)
{
    // The index looked for beside every list is mostly not there as
    // written: the list directory is read once for all of them.
    const DirectoryReadingReuse reuse;
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock<std::mutex> hold(openerLock);
            openerWake.wait(hold, [&] {
                return jobs->stopping() || abort || nextToOpen >= searched.size() || mayOpenAhead(threads);
            });
            if (jobs->stopping() || abort || nextToOpen >= searched.size())
                return;
            index = nextToOpen++;
            searched[index]->opening = true;
        }
        jobs->wakeWriter();
        List& list = *searched[index];
        if (openList(list))
            splitList(list);
        {
            std::lock_guard<std::mutex> hold(openerLock);
            list.opened = true;
            bytesOpened += list.size;
        }
        jobs->wakeWriter();
    }
}

// Small lists are opened further ahead than large ones, so that the
// workers never wait for the opener while they pass through them.
bool SearchRun::mayOpenAhead(unsigned threads) const
{
    const size_t ahead = nextToOpen - std::min(nextToOpen, listsWritten);
    if (ahead <= threads + maximumOpeners)
        return true;
    return ahead < maximumListsAhead && bytesOpened - bytesWritten < threads * partsAheadPerWorker * limits.partBytes;
}

// The opener may go on as far ahead of the lists written as it may.
void SearchRun::tellOpener()
{
    {
        std::lock_guard<std::mutex> hold(openerLock);
        listsWritten = writing;
        bytesWritten = writtenBytes;
    }
    openerWake.notify_all();
}

// The lists the opener has done, in order: the dialog names each as it is
// taken up (the one being unpacked too), a list that could not be opened is
// reported, the parts of the others go to the workers.
void SearchRun::takeUpLists()
{
    tellOpener();
    size_t reached = 0;
    {
        std::lock_guard<std::mutex> hold(openerLock);
        while (opened < searched.size() && searched[opened]->opened)
            ++opened;
        // The list the run waits for is named while it is opened.
        reached = opened + (opened < searched.size() && searched[opened]->opening ? 1 : 0);
    }
    const size_t done = opened;
    for (; shown < searched.size() && shown < reached && !abort; ++shown)
        progress.showList(searched[shown]->def.description.c_str());
    for (; taken < done && taken < shown && !abort; ++taken) {
        List& list = *searched[taken];
        if (list.failure.failed())
            progress.reportFailure(list.failure);
        if (!list.document) {
            ++unread;
            continue;
        }
        for (size_t part = 0; part < list.cuts.size(); ++part)
            jobs->add(taken, list.cuts[part], part + 1 < list.cuts.size() ? list.cuts[part + 1] : wholeList);
        list.parts = list.cuts.size();
    }
    if (taken == searched.size())
        jobs->close();
}

// A list that cannot be opened or unpacked is skipped once the user has
// been told why; it does not count for the progress.
bool SearchRun::openList(List& list)
{
    list.document.reset(new (std::nothrow) FileListDocument(list.def));
    if (!list.document)
        return false;
    if (!list.document->open(config, list.failure)) {
        list.document.reset();
        return false;
    }
    list.document->buffer.updateFileSize();
    list.size = list.document->buffer.fileSize;
    return true;
}

// Parts of about partBytes, each cut where a line begins with neither a
// space nor a tab: no entry reaches over a cut, and every entry after it is
// the one the walk from the start gives.
void SearchRun::splitList(List& list)
{
    std::FILE* file = list.document->openFile;
    std::unique_ptr<char[]> piece(new (std::nothrow) char[cutSearch]);
    uint32_t begin = 0;
    while (piece && list.size > uint64_t(begin) + limits.partBytes) {
        const uint32_t from = begin + limits.partBytes;
        uint32_t cut = 0;
        for (uint32_t at = from - 1; !cut && at < from + limits.partBytes && at < list.size;) {
            size_t count = 0;
            if (std::fseek(file, long(at), SEEK_SET) == 0)
                count = std::fread(piece.get(), 1, cutSearch, file);
            if (count < 2)
                break;
            for (size_t position = 1; position < count; ++position)
                if (piece[position - 1] == '\n' && !isBlank(piece[position])) {
                    cut = at + uint32_t(position);
                    break;
                }
            at += uint32_t(count - 1);
        }
        if (!cut)
            break;
        list.cuts.push_back(begin);
        begin = cut;
    }
    std::clearerr(file);
    list.cuts.push_back(begin);
}

// Writes what the parts in order have found so far; true when the result
// is complete: every list written, or the run stopped and the list being
// written ended where its search stopped.
bool SearchRun::writeHead()
{
    for (;;) {
        while (writing < taken && searched[writing]->parts == 0)
            ++writing; // not opened: nothing to write
        if (writing >= searched.size())
            return true;
        PartQueue::Part* job = nullptr;
        std::unique_ptr<ResultChunk> chunk;
        const PartQueue::Head head = jobs->pollHead(job, chunk);
        if (head == PartQueue::Head::Nothing)
            return jobs->stopping(); // stopped before the next list was taken up
        if (head == PartQueue::Head::Busy)
            return false;
        List& list = *searched[job->list];
        if (!list.begun) {
            list.begun = true;
            writer.beginList(*list.document);
        }
        if (!stopped && progress.stopRequested()) {
            stopped = true;
            jobs->stop();
        }
        if (head == PartQueue::Head::Chunk) {
            writer.write(*chunk);
            jobs->release(std::move(chunk));
            if (writer.failed() || abort)
                return false;
            showProgress(false);
            continue;
        }
        list.readFailed = list.readFailed || job->readFailed;
        const bool cut = job->state == PartQueue::Part::Cut;
        if (cut && !stopped) {
            stopped = true; // no memory for what it found: the result ends there
            jobs->stop();
        }
        ++list.partsWritten;
        jobs->advance();
        if (cut || list.partsWritten == list.parts)
            endList(list);
        // Stopped: what was found so far, up to the end of the list being written.
        if (cut || stopped)
            return true;
    }
}

void SearchRun::endList(List& list)
{
    total += writer.endList();
    // What was found before a read failed stays; the user learns that the rest was not read.
    if (list.readFailed) {
        ++unread;
        progress.reportFailure({fileErrorTitle, listReadErrorText, list.document->path});
    }
    // After a stop the list's other parts may still be under way: the
    // document goes when the workers have ended.
    if (!stopped) {
        list.document->close();
        list.document.reset();
    }
    list.done = true;
    writtenBytes += list.size;
    ++writing;
    tellOpener();
    showProgress(true);
}

// The slider counts each marked list as one step, the list being written
// by the bytes searched in it so far; the count is what the result holds.
void SearchRun::showProgress(bool listEnded)
{
    const int64_t now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    if (!listEnded && now - progressShown < progressInterval.count())
        return;
    progressShown = now;
    double steps = 0;
    for (size_t index = 0; index < writing; ++index)
        steps += searched[index]->done ? 1 : 0;
    const int matches = total + (listEnded ? 0 : writer.listMatches());
    if (!listEnded && writing < taken && searched[writing]->size > 0) {
        const List& list = *searched[writing];
        steps += std::min(1.0, double(list.searchedBytes.load(std::memory_order_relaxed)) / double(list.size));
    }
    const unsigned increment = std::max(lastIncrement, unsigned(finalIncrement * steps / double(searched.size())));
    if (listEnded || matches != lastMatches)
        progress.showMatches(matches);
    lastMatches = matches;
    if (increment != lastIncrement)
        progress.showIncrement(increment);
    lastIncrement = increment;
}

void SearchRun::work(Worker& worker)
{
    if (mode == TextSearch) {
        worker.expression.compile(searchText.c_str());
        worker.areaExpression.compile(areaMask.c_str());
    }
    while (PartQueue::Part* job = jobs->take())
        searchPart(worker, *job);
}

// The entries of one part, each gathered into the chunk it goes to when it
// matches; entries that lack the expression's literal are passed over unread.
void SearchRun::searchPart(Worker& worker, PartQueue::Part& job)
{
    List& list = *searched[job.list];
    const FileListDocument& document = *list.document;
    FileListDocument reader(document.def);
    reader.openFile = document.reopen();
    if (!reader.openFile) {
        jobs->finish(job, true, true);
        return;
    }
    // Whole windows are read: a stream buffer would only read the block
    // before each window's start again.
    std::setvbuf(reader.openFile, nullptr, _IONBF, 0);
    reader.buffer.file = reader.openFile;
    reader.buffer.fileSize = document.buffer.fileSize;
    worker.area = document.areas.first();
    worker.source = document.resultSections.first();

    CandidateWalk entries(reader, literal, jobs->stopSignal(), job.begin, job.end, &list.searchedBytes);
    std::unique_ptr<ResultChunk> chunk;
    bool complete = true;
    for (;;) {
        const bool inChunk = chunk && chunk->room() >= FileListDocument::EntryCapacity;
        char* text = inChunk ? chunk->free() : worker.entryText.get();
        uint32_t offset = 0;
        const uint32_t nameLength = entries.next(text, offset);
        if (nameLength == 0)
            break;
        const uint32_t length = reader.entryLength;
        if (entryMatches(worker, {text, length, nameLength, offset, entries.literalOffset()})) {
            if (!inChunk) {
                if (chunk)
                    jobs->handOver(job, std::move(chunk));
                if (!(chunk = jobs->acquire(job))) {
                    complete = false;
                    break;
                }
                std::memcpy(chunk->free(), text, length);
            }
            chunk->keep(offset, length);
        }
        if (jobs->stopping())
            break;
    }
    // A part the stop ended early ends the result.
    complete = complete && !jobs->stopping();
    if (chunk && chunk->empty())
        jobs->release(std::move(chunk));
    else if (chunk)
        jobs->handOver(job, std::move(chunk));
    jobs->finish(job, complete, std::ferror(reader.openFile) != 0);
}

bool SearchRun::entryMatches(Worker& worker, const Candidate& entry)
{
    if (mode == RequestSearch)
        return requestFound(entry.text, entry.length, entry.nameLength);
    if (!literalShows(entry) && !worker.expression.matches(entry.text, entry.length, entry.nameLength, caseSensitive))
        return false;
    return worker.areaExpression.childCount == 0 || areaAccepts(worker, entry.offset);
}

// An expression that holds wherever its literal stands holds for an entry
// whose text shows the literal where the walk found it: nothing more to
// evaluate. Where the text differs from the file there (other line ends),
// the expression decides.
bool SearchRun::literalShows(const Candidate& entry) const
{
    if (!literal.sufficient || entry.literalOffset == UINT32_MAX || entry.literalOffset < entry.offset)
        return false;
    const uint32_t at = entry.literalOffset - entry.offset;
    return at <= entry.length && literal.text.size() <= entry.length - at &&
           sameLiteral(entry.text + at, literal.text.data(), literal.text.size(), literal.caseSensitive);
}

bool SearchRun::requestFound(const char* text, uint32_t length, uint32_t nameLength)
{
    bool matched = false;
    for (RequestMatch *match = requestMatches.first(), *following; match; match = following) {
        following = match->next;
        if (termMatches(match->term, text, length, nameLength, false)) {
            match->found = true;
            matched = true;
            // Discarded at the first match, it cannot match again.
            if (discardFound && !discardAtEnd)
                discard(match);
        }
    }
    return matched;
}

bool SearchRun::areaAccepts(Worker& worker, uint32_t offset)
{
    if (!worker.area)
        return false;
    worker.area = areaAt(worker.area, offset);
    worker.source = sectionAt(worker.source, offset);
    const AreaMark* area = ownAreaAt(worker.area, worker.source, offset);
    if (!area)
        return false;
    return worker.areaExpression.matches(area->name, std::strlen(area->name), 0, false);
}

void SearchRun::makeRequestMatches()
{
    PendingRequests::Lock hold(requests);
    for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry)) {
        if (!entry->isMarked())
            continue;
        auto* match = new (std::nothrow) RequestMatch(entry->id);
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

void SearchRun::discard(RequestMatch* match)
{
    discarder.discardRequest(match->requestId);
    requestMatches.remove(match);
}

void SearchRun::discardFoundRequests()
{
    for (RequestMatch *match = requestMatches.first(), *following; match; match = following) {
        following = match->next;
        if (match->found)
            discard(match);
    }
}
