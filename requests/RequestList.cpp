/*
 * Saves pending requests to a file and loads them back, reporting failures in a message box.
 * Saving writes straight from the shared list under its lock. Loading gathers the entries in a
 * private list and hands them over in one step, so the shared lock is not held while the disk is
 * read.
 */
#include "requests/RequestList.h"

#include "base/PathHelpers.h"
#include "config/Configuration.h"
#include "config/ShowMessage.h"
#include "platform/dos/FileSystem.h"
#include "requests/PendingRequests.h"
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

} // namespace

std::string defaultRequestListPath(const Configuration& config)
{
    // Without a configured directory the bare file name remains, which is relative to the current
    // directory.
    return (config.listDirectory[0] ? withTrailingSeparator(config.listDirectory) : "") + "default.rql";
}

int saveRequestList(PendingRequests& requests, const char* path, bool markedOnly, HWND owner)
{
    std::FILE* file = openFile(path, "wb");
    if (!file) {
        showMessage(owner, messageError, fileErrorTitle, cannotOpenText, path);
        return 0;
    }
    bool written = writeRecords(requests, file, markedOnly);
    // Buffered records reach the disk only at the close, which can fail too.
    if (std::fclose(file) != 0)
        written = false;
    if (!written) {
        showMessage(owner, messageError, fileErrorTitle, cannotWriteText, path);
        return 0;
    }
    return 1;
}

int loadRequestList(PendingRequests& requests, const char* path, HWND owner)
{
    std::FILE* file = openFile(path, "rb");
    if (!file) {
        showMessage(owner, messageError, fileErrorTitle, cannotOpenText, path);
        return 0;
    }
    ObjectList loaded;
    bool damaged = false;
    for (;;) {
        auto* entry = new (std::nothrow) RequestEntry;
        if (!entry)
            break;
        // Tells a clean end from a cut record: after two records of 19 bytes the third read starts
        // at 38 and stays there; in a file of 40 bytes it moves on to 40, which counts as damaged.
        const long recordStart = std::ftell(file);
        if (!entry->readRecord(file)) {
            // A file that ends inside a record was cut off or is not a
            // request list: the complete records stay, and the user is told.
            damaged = std::ferror(file) || std::ftell(file) != recordStart;
            delete entry;
            break;
        }
        loaded.append(entry);
    }
    std::fclose(file);
    requests.appendAll(loaded);
    if (damaged) {
        showMessage(owner, messageError, fileErrorTitle, readErrorText, path);
        return 0;
    }
    return 1;
}
