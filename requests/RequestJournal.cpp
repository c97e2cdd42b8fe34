/*
 * Loads and rewrites the pending requests kept beside the configuration, for the one process that
 * holds the lock file. Calling open takes the lock and sets the state that load, replace and
 * replaceMarks check before they touch the disk; close gives both up. The static read needs no
 * lock and does the work of load. The request list and the marks file are joined by record number
 * alone, so writer and reader must count records alike, and readMarks checks each match against
 * node and name.
 */
#include "requests/RequestJournal.h"

#include "base/OwnedList.h"
#include "base/PathHelpers.h"
#include "config/RequestName.h"
#include "platform/dos/FileLock.h"
#include "platform/dos/FileReplacement.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/HostPath.h"
#include "requests/RequestEntry.h"
#include "requests/RequestList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

// Used for writing and for comparing, so a null text is stored as an empty field and still matches
// its record when read back.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// A list file name that would break its line has no origin written.
bool fitsOriginLine(const std::string& text)
{
    return text.find_first_of("\t\r\n") == std::string::npos;
}

// What the request list cannot hold: the list line, the update time and
// the mark.
bool needsMarksLine(const RequestEntry& entry)
{
    return !entry.origin.listFile.empty() || entry.newerThan != 0 || entry.isMarked();
}

void writeMarks(const std::string& path, const OwnedList<RequestEntry>& entries)
{
    std::ostringstream lines;
    // Counts every entry, also those that get no line: with three entries of which only the last
    // is marked, the file holds one line, numbered 2.
    size_t number = 0;
    for (const RequestEntry* member = entries.first(); member; member = member->next, ++number) {
        const RequestEntry& entry = *member;
        if (!needsMarksLine(entry))
            continue;
        // Without a usable list name the offset and size are written as 0 too, but the update time
        // and mark are still kept.
        const bool hasOrigin = fitsOriginLine(entry.origin.listFile) && !entry.origin.listFile.empty();
        lines << number << '\t' << orEmpty(entry.address.text) << '\t' << orEmpty(entry.fileName.get()) << '\t'
              << (hasOrigin ? entry.origin.listFile : "") << '\t' << (hasOrigin ? entry.origin.offset : 0) << '\t'
              << (hasOrigin ? entry.origin.listSize : 0) << '\t' << entry.newerThan << '\t'
              << (entry.isMarked() ? 1 : 0) << '\n';
    }
    const std::string text = lines.str();
    // With nothing to keep, the old file must go, or its lines could be applied to later records.
    if (text.empty()) {
        removeFile(path.c_str());
        return;
    }
    // The marks are a convenience: a failure to write them loses no request.
    FileReplacement replacement;
    if (std::FILE* file = replacement.begin(path.c_str()))
        if (std::fwrite(text.data(), 1, text.size(), file) == text.size())
            replacement.commit();
}

struct MarksLine {
    size_t number;
    std::string address;
    std::string name;
    RequestEntry::Origin origin;
    int64_t newerThan = 0;
    bool marked = false;
};

// Six fields (a line of an older program: the origin alone) or eight.
bool parseMarks(const std::string& line, MarksLine& parsed)
{
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');)
        fields.push_back(field);
    // getline yields no field after a final tab, so an empty last field is added by hand to keep
    // the count right. The line must not be empty here; readMarks skips those first.
    if (line.back() == '\t')
        fields.emplace_back();
    if (fields.size() != 6 && fields.size() != 8)
        return false;
    char* end = nullptr;
    parsed.number = std::strtoul(fields[0].c_str(), &end, 10);
    parsed.address = fields[1];
    parsed.name = fields[2];
    parsed.origin.listFile = fields[3];
    parsed.origin.offset = uint32_t(std::strtoul(fields[4].c_str(), nullptr, 10));
    parsed.origin.listSize = std::strtoull(fields[5].c_str(), nullptr, 10);
    if (fields.size() == 8) {
        parsed.newerThan = std::strtoll(fields[6].c_str(), nullptr, 10);
        parsed.marked = fields[7] == "1";
    }
    // Only the record number is checked for trailing characters, so "12x" is refused.
    return *end == '\0';
}

// `loaded` holds the records in their order, none for a record left out.
void readMarks(const std::string& path, const std::vector<RequestEntry*>& loaded)
{
    std::ifstream file(mapPath(path));
    for (std::string line; std::getline(file, line);) {
        MarksLine parsed;
        if (line.empty() || !parseMarks(line, parsed) || parsed.number >= loaded.size() || !loaded[parsed.number])
            continue;
        RequestEntry& entry = *loaded[parsed.number];
        // The marks are written before the request list and may be newer than it, so a number
        // alone does not prove that the line belongs to this record.
        if (parsed.address != orEmpty(entry.address.text) || parsed.name != orEmpty(entry.fileName.get()))
            continue;
        if (!parsed.origin.listFile.empty())
            entry.origin = parsed.origin;
        entry.newerThan = parsed.newerThan;
        if (parsed.marked)
            entry.flags |= RequestEntry::Marked;
    }
}

} // namespace

std::string RequestJournal::pathFor(const char* configPath)
{
    if (!configPath || !*configPath)
        return "";
    return withExtensionReplaced(configPath, ".rql");
}

// The lock has a file of its own because the journal is replaced by renaming: a lock on the
// journal would stay with the file that was replaced.
std::string RequestJournal::lockPathFor(const std::string& journalPath)
{
    return withExtensionReplaced(journalPath, ".lock");
}

std::string RequestJournal::marksPathFor(const std::string& journalPath)
{
    return withExtensionReplaced(journalPath, ".rqm");
}

RequestJournal::~RequestJournal()
{
    close();
}

RequestJournal::Access RequestJournal::open(const std::string& path)
{
    // Gives up a journal kept so far, so the state is None if the path is empty.
    close();
    if (path.empty())
        return state;
    journalPath = path;
    bool heldElsewhere = false;
    lockHandle = takeLockWithoutWaiting(lockPathFor(path).c_str(), heldElsewhere);
    state = lockHandle >= 0 ? Access::Kept : heldElsewhere ? Access::HeldElsewhere : Access::Unavailable;
    return state;
}

void RequestJournal::close()
{
    // Closing the handle is what releases the lock; the `::` picks the system call over this
    // method.
    if (lockHandle >= 0)
        ::close(lockHandle);
    lockHandle = -1;
    state = Access::None;
}

RequestJournal::Loaded RequestJournal::load(OwnedList<RequestEntry>& into) const
{
    return state == Access::Kept ? read(journalPath, into) : Loaded{};
}

RequestJournal::Loaded RequestJournal::read(const std::string& journalPath, OwnedList<RequestEntry>& into)
{
    Loaded result;
    std::FILE* file = openFile(journalPath.c_str(), "rb");
    if (!file) {
        // A missing file is the normal case before the first save and gives an empty result; errno
        // is read before another call can change it.
        result.unreadable = errno != ENOENT;
        return result;
    }
    std::vector<RequestEntry*> loaded;
    // The journal is a file like any other: a name that could not be
    // requested never enters the pending requests from it either. Its place
    // stays, so that the marks file's record numbers still fit.
    result.damaged = readRequestRecords(file, [&](RequestEntry* entry, RequestNameProblem problem) {
        if (problem != RequestNameProblem::None) {
            delete entry;
            entry = nullptr;
        }
        loaded.push_back(entry);
    });
    std::fclose(file);
    // Applied before the entries are handed over, while their positions still equal the record
    // numbers; `into` may already hold others.
    readMarks(marksPathFor(journalPath), loaded);
    for (RequestEntry* entry : loaded)
        if (entry) {
            into.append(entry);
            ++result.count;
        }
    return result;
}

bool RequestJournal::replace(const OwnedList<RequestEntry>& entries) const
{
    if (state != Access::Kept)
        return false;
    writeMarks(marksPathFor(journalPath), entries);
    FileReplacement replacement;
    std::FILE* file = replacement.begin(journalPath.c_str());
    if (!file)
        return false;
    for (const RequestEntry& entry : entries)
        if (!entry.writeRecord(file))
            return false;
    return replacement.commit();
}

void RequestJournal::replaceMarks(const OwnedList<RequestEntry>& entries) const
{
    if (state == Access::Kept)
        writeMarks(marksPathFor(journalPath), entries);
}
