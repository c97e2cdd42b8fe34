/*
 * Carries out the commands of the pending requests window. A command is looked up in a table that
 * leads to one method, which works on the row under the cursor, on the marked requests or on the
 * whole list. The methods reach the shared list under its lock and find a single request by its
 * id, while the window's rows are only a copy; after a change they take out the one row or read
 * them all again. Writing goes from copy to output to removal, so a request that fails to be
 * written stays pending.
 */
#include "ui/requests/RequestWindow.h"

#include "config/Configuration.h"
#include "dialogs/ShowMessage.h"
#include "fido/StoredMessage.h"
#include "platform/pm/Win.h"
#include "requests/BatchFailures.h"
#include "requests/PendingRequests.h"
#include "requests/RequestOutput.h"
#include "resources/CommandIds.h"
#include "ui/Application.h"
#include "ui/ListRows.h"
#include "ui/RequestBoxes.h"
#include "ui/TextWindow.h"
#include "ui/WindowCommands.h"
#include "ui/WindowMessages.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestListDialog.h"
#include "ui/requests/RequestRow.h"
#include "ui/view/FileListView.h"

#include <new>
#include <string>
#include <vector>

namespace {

// A request is written from a copy taken under the lock, so that the lock
// is not held while the outbound is written and an error box waits for
// the user; the entry itself leaves the list afterwards if it is still
// there and unchanged.
struct Write {
    // Kept beside the copy because copyOf() does not hand the id on; removeRequest() needs it to
    // find the original.
    uint32_t requestId;
    // Null when the copy could not be made; such a request is not written.
    std::unique_ptr<RequestEntry> copy;
};

// Gives null when memory runs out or the address or file name is missing in the copy; a missing
// description is let through. The caller holds the lock, since the entry could otherwise go while
// it is read.
std::unique_ptr<RequestEntry> copyOf(const RequestEntry& entry)
{
    std::unique_ptr<RequestEntry> copy(new (std::nothrow) RequestEntry(
        entry.address.text, entry.fileName.get(), entry.description.get(), entry.size));
    if (!copy || !copy->address.text || !copy->fileName)
        return nullptr;
    // The constructor takes only four values, so these two are set by hand. The mark and the owner
    // view are not carried over here.
    copy->newerThan = entry.newerThan;
    copy->origin = entry.origin;
    return copy;
}

} // namespace

// Each line joins a command to a method without arguments, which is why the two forms of
// saveRequestList() have small methods of their own. The methods for the cursor's mark and for
// marking or unmarking all are inherited.
const WindowCommand<RequestWindow> RequestWindow::commands[] = {
    {saveListCommand, &RequestWindow::saveAllEntries},
    {saveMarkedAsRequestListCommand, &RequestWindow::saveMarkedEntries},
    {loadRequestListCommand, &RequestWindow::loadRequestList},
    {writeRequestCommand, &RequestWindow::writeCursorEntry},
    {discardRequestCommand, &RequestWindow::discardCursorEntry},
    {writeMarkedRequestsCommand, &RequestWindow::writeMarkedEntries},
    {discardMarkedRequestsCommand, &RequestWindow::discardMarkedEntries},
    {toggleMarkCommand, &RequestWindow::toggleCursorMark},
    {markAllCommand, &RequestWindow::markEveryEntry},
    {unmarkAllCommand, &RequestWindow::unmarkEveryEntry},
    {jumpToSourceCommand, &RequestWindow::jumpToSource},
    {showHistoryWindowCommand, &RequestWindow::showHistoryWindow},
};

void RequestWindow::onCommand(USHORT command)
{
    // Commands shared by the windows are tried first; the table sees only what they declined.
    if (!runSharedWindowCommand(application, command))
        runWindowCommand(*this, commands, command);
}

void RequestWindow::showHistoryWindow()
{
    // Nothing happens while there is no history window.
    if (HistoryWindow* history = application.historyWindow.get())
        history->openOrActivate(frameWindow);
}

void RequestWindow::markAll(bool marked)
{
    {
        // Marks and the note of their change belong under one lock, so that no other thread sees
        // the one without the other.
        PendingRequests::Lock hold(requests);
        for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
            entry->flags = marked ? entry->flags | RequestEntry::Marked : entry->flags & ~uint32_t(RequestEntry::Marked);
        requests.noteMarksChange();
    }
    // The rows hold copies of the old marks, so they are read again before drawing.
    readRequests();
    redrawAll();
}

// The rows below the cursor move up over the row that goes, and the row
// that comes into view at the bottom is drawn.
void RequestWindow::removeCursorRow()
{
    RequestRow* row = rowAtCursor();
    if (!row)
        return;
    // The text is scrolled before the row is taken out, while the cursor still stands on the row
    // that goes.
    textWindow->scrollContentUpFrom(cursor.cursorRow());
    removeRow(rows, cursor, row);
    cursor.followTopEntry(rows);
    if (rows.count() == 0)
        return;
    // The bottom row is drawn only if an entry now stands there. With the top index 0 and 10 rows
    // on the page, 10 entries left give 10 <= 10 and row 9 is drawn; with 9 left it stays empty.
    // The sum is made in 64 bits so that it cannot wrap.
    if (uint64_t(cursor.topIndex()) + rowCount() <= rows.count())
        drawRow(rowCount() - 1);
    drawRow(cursor.cursorRow());
}

void RequestWindow::discardCursorEntry()
{
    const RequestRow* row = rowAtCursor();
    if (!row)
        return;
    // The result is not needed: if another thread took the request first, its row has to go all
    // the same.
    removeRequest(row->record.id);
    removeCursorRow();
    drawStatus();
    updateSliderSizes();
}

void RequestWindow::writeCursorEntry()
{
    const RequestRow* row = rowAtCursor();
    if (!row)
        return;
    // The id is taken now, because the rows may be read again while a box is up and `row` would
    // then point nowhere.
    Write write{row->record.id, nullptr};
    {
        PendingRequests::Lock hold(requests);
        const RequestEntry* entry = requests.find(write.requestId);
        if (!entry || !(write.copy = copyOf(*entry)))
            return;
    }
    // Holding this pointer keeps `config` valid and unchanged to the end of the method, even if
    // new settings are put in place while a box waits.
    const auto settings = application.settings.current();
    const Configuration& config = *settings;
    QuestionBoxes questions(frameWindow);
    RequestOutput output(config, questions);
    output.recordIn(&application.requestHistory);
    // The number follows the highest one in the outbound: 41 there gives 42.
    if (writeRequestWithBox(output, *write.copy, highestMessageNumber(config.outboundPath.c_str()) + 1, frameWindow)) {
        if (config.useRescanSemaphore)
            output.touchRescanSemaphore();
        // The copy is passed along so that an entry changed while it was being written stays in
        // the list.
        if (removeRequest(write.requestId, write.copy.get())) {
            const RequestRow* now = rowAtCursor();
            // The quick removal of one row works only at the cursor, so the cursor must still be
            // on the same request.
            if (now && now->record.id == write.requestId) {
                removeCursorRow();
            } else {
                // The rows changed while the box was up.
                showReadRequests();
            }
        }
    }
    drawStatus();
    updateSliderSizes();
}

// Every marked entry is tried, and each takes the next message number
// whether it was written or not; those that fail stay, still marked. After
// the first failure the user stops the rest, which stay too, or goes on
// without a box for each further failure; the end of the program stops
// the batch between two requests.
void RequestWindow::writeMarkedEntries()
{
    std::vector<Write> writes;
    {
        // All copies are made in one hold of the lock, so the batch is fixed here; requests marked
        // later are not part of it.
        PendingRequests::Lock hold(requests);
        if (requests.entries().count() == 0)
            return;
        for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
            if (entry->isMarked())
                writes.push_back({entry->id, copyOf(*entry)});
    }
    const auto settings = application.settings.current();
    const Configuration& config = *settings;
    QuestionBoxes questions(frameWindow);
    RequestOutput output(config, questions);
    output.recordIn(&application.requestHistory);
    // Looked up once and counted on from here, not read again for each request.
    uint32_t number = highestMessageNumber(config.outboundPath.c_str()) + 1;
    bool written = false;
    BatchFailures failures(questions);
    for (size_t index = 0; index < writes.size(); ++index) {
        const Write& write = writes[index];
        // Tested before each request, since the window may have closed while a question was up.
        if (ending || !isOpen())
            break;
        Failure failure;
        // A request without a copy fails before `number++` is reached and uses no number. One that
        // was tried uses its number even when it fails: after a failure at 42 the next gets 43.
        if (!write.copy || !output.tryRequest(*write.copy, number++, failure)) {
            // The second value is how many are still to come: with 5 requests and a failure at
            // index 1, it is 3.
            if (!failures.goOnAfter(failure, writes.size() - index - 1))
                break;
            continue;
        }
        written = true;
        removeRequest(write.requestId, write.copy.get());
    }
    showFailure(frameWindow, failures.ending());
    // The semaphore is touched once for the whole batch, and not at all if nothing was written.
    if (written && config.useRescanSemaphore)
        output.touchRescanSemaphore();
    showReadRequests();
}

void RequestWindow::discardMarkedEntries()
{
    {
        PendingRequests::Lock hold(requests);
        if (requests.entries().count() == 0)
            return;
        RequestEntry* following = nullptr;
        for (RequestEntry* entry = requests.first(); entry; entry = following) {
            // Fetched before the entry may be removed, as a removed entry can no longer lead to
            // the next.
            following = PendingRequests::following(entry);
            if (entry->isMarked())
                removeEntry(entry);
        }
    }
    showReadRequests();
}

// The view shows the marked line on its own thread.
void RequestWindow::jumpToSource()
{
    const RequestRow* row = rowAtCursor();
    if (!row)
        return;
    uint32_t viewId = 0;
    {
        PendingRequests::Lock hold(requests);
        const RequestEntry* entry = requests.find(row->record.id);
        // An owner view of 0 means that the request has no view to go back to; view ids start at
        // 1.
        if (!entry || !entry->ownerView)
            return;
        viewId = entry->ownerView;
    }
    // Sent after the lock is released, so the locks of the requests and of the open views are not
    // held together here.
    FileListView::tellView(application, viewId, WMU_SHOW_REQUEST, row->record.id);
}

void RequestWindow::saveRequestList(bool markedOnly)
{
    std::string path;
    const RequestListDialog kind = markedOnly ? RequestListDialog::SaveMarked : RequestListDialog::SaveAll;
    // The settings pointer is a temporary that lives to the end of this condition, so the
    // configuration stays valid while the dialog is up.
    if (askRequestListPath(kind, *application.settings.current(), frameWindow, path))
        saveRequestListWithBox(requests, path.c_str(), markedOnly, frameWindow);
}

void RequestWindow::loadRequestList()
{
    std::string path;
    if (!askRequestListPath(RequestListDialog::Load, *application.settings.current(), frameWindow, path))
        return;
    loadRequestListWithBoxes(requests, path.c_str(), frameWindow);
    // Done whatever the load brought, since the rows must match the list again.
    showReadRequests();
}
