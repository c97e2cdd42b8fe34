/*
 * Turns configured auto-requests into pending ones and makes new definitions for file lists. The
 * age of a local reference file decides whether an entry is due; a due one becomes a marked
 * request that passes to the pending list, and the caller can be told after each. A definition for
 * a file list is made only after a comparison with the configured ones.
 */
#include "requests/AutoRequest.h"

#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "config/AutoRequestDef.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "fido/FileAge.h"
#include "platform/dos/FileSystem.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

constexpr char autoRequestDescription[] = "Auto-Request";
constexpr char fileListRequestName[] = "FILES";
constexpr int32_t fileListDayDifference = 30;

} // namespace

bool isDue(const AutoRequestDef& entry)
{
    // A negative difference cannot be meant; it counts as 0.
    return fileOlderThanDays(entry.referenceFile.c_str(), uint32_t(std::max<int32_t>(entry.dayDifference, 0))) == 1;
}

int runAutoRequests(const Configuration& config, PendingRequests& requests,
    const std::function<void()>& showNewRequests)
{
    int count = 0;
    for (const AutoRequestDef& entry : config.autoRequests) {
        if (!isDue(entry))
            continue;
        // Memory can run out without an exception, for the entry or for one of its texts; such an
        // entry is passed over and not counted.
        auto* request = new (std::nothrow) RequestEntry(entry.nodeAddress.c_str(), entry.requestName.c_str(), autoRequestDescription);
        if (!request || !request->address.text || !request->fileName || !request->description) {
            delete request;
            continue;
        }
        request->flags |= RequestEntry::Marked;
        // For a node that answers update requests, only a copy newer than
        // the local one is asked for.
        FileInfo reference;
        if (queryFileInfo(entry.referenceFile.c_str(), reference))
            request->newerThan = reference.modified;
        // Flags and newerThan must be set before this: once appended, the entry belongs to the
        // list and another thread may discard it.
        requests.append(request);
        if (showNewRequests)
            showNewRequests();
        ++count;
    }
    return count;
}

AutoRequestDef* autoRequestForFileList(const Configuration& config, const FileListDef& list)
{
    const std::string referencePath = withTrailingSeparator(config.listDirectory.c_str()) + list.listFile;

    // The day difference is not compared: an entry with the same three texts but 7 days still
    // counts as present.
    for (const AutoRequestDef& entry : config.autoRequests)
        if (compareNoCase(entry.nodeAddress.c_str(), list.nodeAddress.c_str()) == 0
            && compareNoCase(entry.referenceFile.c_str(), referencePath.c_str()) == 0
            && compareNoCase(entry.requestName.c_str(), fileListRequestName) == 0)
            return nullptr;
    return new (std::nothrow)
        AutoRequestDef(list.nodeAddress, fileListRequestName, referencePath, fileListDayDifference);
}
