#include "requests/RequestList.h"

#include "base/PathHelpers.h"
#include "config/Configuration.h"
#include "config/MessageText.h"
#include "platform/dos/FileSystem.h"
#include "requests/PendingRequests.h"
#include "config/RequestName.h"
#include "resources/StringIds.h"

#include <new>

namespace {

bool writeRecords(PendingRequests& requests, std::FILE* file, bool markedOnly)
{
    // Held for the whole walk, so that no entry is discarded by another thread while it is being
    // written.
    PendingRequests::Lock hold(requests);
    for (const RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
        if ((!markedOnly || entry->isMarked()) && !entry->writeRecord(file))
            return false;
    return true;
}

// At most this many refused names are named in the box; the rest are counted.
constexpr size_t namedRefusals = 5;

// The names a request list held that cannot be requested, for one box.
class RefusedNames {
public:
    void add(const char* name, RequestNameProblem problem)
    {
        if (count++ < namedRefusals)
            lines += (lines.empty() ? "\"" : "\n\"") + visibleName(name) + "\": " +
                     describeProblem(problem, RequestEntry::recordTextCapacity);
    }
    void report(const char* path, std::vector<Failure>& failures) const
    {
        if (count == 0)
            return;
        std::string named = lines;
        // Appended in two steps: GCC 12 takes "\n" + string for an overlapping copy.
        if (count > namedRefusals) {
            named += '\n';
            named += formatMessage(moreRefusedNamesText, int(count - namedRefusals));
        }
        failures.push_back({fileErrorTitle, refusedNamesInListText, path,
            formatMessage(refusedNamesInListText, path, int(count), named.c_str())});
    }

private:
    size_t count = 0;
    std::string lines;
};

} // namespace

std::string defaultRequestListPath(const Configuration& config)
{
    return (config.listDirectory.empty() ? "" : withTrailingSeparator(config.listDirectory.c_str())) + "default.rql";
}

bool readRequestRecords(std::FILE* file, const std::function<void(RequestEntry*, RequestNameProblem)>& take)
{
    for (;;) {
        auto* entry = new (std::nothrow) RequestEntry;
        if (!entry)
            return false;
        const long recordStart = std::ftell(file);
        size_t nameLength = 0;
        if (!entry->readRecord(file, &nameLength)) {
            delete entry;
            return std::ferror(file) || std::ftell(file) != recordStart;
        }
        take(entry, requestNameProblem(entry->fileName.get(), RequestEntry::recordTextCapacity, nameLength));
    }
}

Failure saveRequestList(PendingRequests& requests, const char* path, bool markedOnly)
{
    std::FILE* file = openFile(path, "wb");
    if (!file)
        return {fileErrorTitle, cannotOpenText, path};
    bool written = writeRecords(requests, file, markedOnly);
    // Buffered records reach the disk only at the close, which can fail too.
    if (std::fclose(file) != 0)
        written = false;
    if (!written)
        return {fileErrorTitle, cannotWriteText, path};
    return {};
}

std::vector<Failure> loadRequestList(PendingRequests& requests, const char* path)
{
    std::FILE* file = openFile(path, "rb");
    if (!file)
        return {{fileErrorTitle, cannotOpenText, path}};
    OwnedList<RequestEntry> loaded;
    RefusedNames refused;
    // A file that ends inside a record was cut off or is not a request
    // list: the complete records stay, and the user is told. A name that
    // would add lines to a request file, name a path or be cut never enters
    // the pending requests.
    const bool damaged = readRequestRecords(file, [&](RequestEntry* entry, RequestNameProblem problem) {
        if (problem == RequestNameProblem::None) {
            loaded.append(entry);
            return;
        }
        refused.add(entry->fileName.get(), problem);
        delete entry;
    });
    std::fclose(file);
    requests.appendAll(loaded);
    std::vector<Failure> failures;
    refused.report(path, failures);
    if (damaged)
        failures.push_back({fileErrorTitle, readErrorText, path});
    return failures;
}
