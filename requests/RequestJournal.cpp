#include "requests/RequestJournal.h"

#include "base/ObjectList.h"
#include "base/PathHelpers.h"
#include "config/RequestName.h"
#include "platform/dos/FileLock.h"
#include "platform/dos/FileReplacement.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/HostPath.h"
#include "requests/RequestEntry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// A list file name that would break its line has no origin written.
bool fitsOriginLine(const std::string& text)
{
    return text.find_first_of("\t\r\n") == std::string::npos;
}

void writeOrigins(const std::string& path, const ObjectList& entries)
{
    std::ostringstream lines;
    size_t number = 0;
    for (const ListNode* member = entries.first(); member; member = member->next, ++number) {
        const auto& entry = *static_cast<const RequestEntry*>(member);
        if (entry.origin.listFile.empty() || !fitsOriginLine(entry.origin.listFile))
            continue;
        lines << number << '\t' << orEmpty(entry.address.text) << '\t' << orEmpty(entry.fileName.get()) << '\t'
              << entry.origin.listFile << '\t' << entry.origin.offset << '\t' << entry.origin.listSize << '\n';
    }
    const std::string text = lines.str();
    if (text.empty()) {
        removeFile(path.c_str());
        return;
    }
    // Origins are a convenience: a failure to write them loses no request.
    FileReplacement replacement;
    if (std::FILE* file = replacement.begin(path.c_str()))
        if (std::fwrite(text.data(), 1, text.size(), file) == text.size())
            replacement.commit();
}

struct OriginLine {
    size_t number;
    std::string address;
    std::string name;
    RequestEntry::Origin origin;
};

bool parseOrigin(const std::string& line, OriginLine& parsed)
{
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');)
        fields.push_back(field);
    if (fields.size() != 6 || fields[3].empty())
        return false;
    char* end = nullptr;
    parsed.number = std::strtoul(fields[0].c_str(), &end, 10);
    parsed.address = fields[1];
    parsed.name = fields[2];
    parsed.origin.listFile = fields[3];
    parsed.origin.offset = uint32_t(std::strtoul(fields[4].c_str(), nullptr, 10));
    parsed.origin.listSize = std::strtoull(fields[5].c_str(), nullptr, 10);
    return *end == '\0';
}

// `loaded` holds the records in their order, none for a record left out.
void readOrigins(const std::string& path, const std::vector<RequestEntry*>& loaded)
{
    std::ifstream file(mapPath(path));
    for (std::string line; std::getline(file, line);) {
        OriginLine parsed;
        if (!parseOrigin(line, parsed) || parsed.number >= loaded.size() || !loaded[parsed.number])
            continue;
        RequestEntry& entry = *loaded[parsed.number];
        if (parsed.address == orEmpty(entry.address.text) && parsed.name == orEmpty(entry.fileName.get()))
            entry.origin = parsed.origin;
    }
}

} // namespace

std::string RequestJournal::pathFor(const char* configPath)
{
    if (!configPath || !*configPath)
        return "";
    return withExtensionReplaced(configPath, ".rql");
}

std::string RequestJournal::lockPathFor(const std::string& journalPath)
{
    return withExtensionReplaced(journalPath, ".lock");
}

std::string RequestJournal::originsPathFor(const std::string& journalPath)
{
    return withExtensionReplaced(journalPath, ".rqm");
}

RequestJournal::~RequestJournal()
{
    close();
}

RequestJournal::Access RequestJournal::open(const std::string& path)
{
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
    if (lockHandle >= 0)
        ::close(lockHandle);
    lockHandle = -1;
    state = Access::None;
}

RequestJournal::Loaded RequestJournal::load(ObjectList& into) const
{
    Loaded result;
    if (state != Access::Kept)
        return result;
    std::FILE* file = openFile(journalPath.c_str(), "rb");
    if (!file) {
        result.unreadable = errno != ENOENT;
        return result;
    }
    std::vector<RequestEntry*> loaded;
    for (;;) {
        auto* entry = new (std::nothrow) RequestEntry;
        if (!entry)
            break;
        const long recordStart = std::ftell(file);
        size_t nameLength = 0;
        if (!entry->readRecord(file, &nameLength)) {
            result.damaged = std::ferror(file) || std::ftell(file) != recordStart;
            delete entry;
            break;
        }
        // The journal is a file like any other: a name that could not be
        // requested never enters the pending requests from it either.
        if (requestNameProblem(entry->fileName.get(), RequestEntry::recordTextCapacity, nameLength)
            != RequestNameProblem::None) {
            delete entry;
            loaded.push_back(nullptr);
            continue;
        }
        loaded.push_back(entry);
    }
    std::fclose(file);
    readOrigins(originsPathFor(journalPath), loaded);
    for (RequestEntry* entry : loaded)
        if (entry) {
            into.append(entry);
            ++result.count;
        }
    return result;
}

bool RequestJournal::replace(const ObjectList& entries) const
{
    if (state != Access::Kept)
        return false;
    writeOrigins(originsPathFor(journalPath), entries);
    FileReplacement replacement;
    std::FILE* file = replacement.begin(journalPath.c_str());
    if (!file)
        return false;
    for (const ListNode* member = entries.first(); member; member = member->next)
        if (!static_cast<const RequestEntry*>(member)->writeRecord(file))
            return false;
    return replacement.commit();
}
