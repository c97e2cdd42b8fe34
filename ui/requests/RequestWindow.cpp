#include "ui/requests/RequestWindow.h"

#include "platform/pm/Win.h"
#include "requests/PendingRequests.h"
#include "resources/StringIds.h"
#include "resources/WindowIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/Application.h"
#include "ui/ListRows.h"
#include "ui/TextWindow.h"
#include "ui/WindowMessages.h"
#include "ui/requests/RequestLineText.h"
#include "ui/requests/RequestRow.h"
#include "ui/view/FileListView.h"

#include <string>
#include <vector>

RequestWindow::RequestWindow(Application& application)
    : RowListWindow(application, {"RequestWindow", requestWindowTitle, requestMenu, requestTextWindowId,
                                  WMU_REQUESTS_CHANGED}),
      requests(application.pendingRequests)
{
}

// A change posted to the window before it closed was never handled.
void RequestWindow::opening()
{
    changePosted = false;
    readRequests();
}

// The view is told by a post, which never waits for its thread.
void RequestWindow::removeEntry(RequestEntry* entry)
{
    requests.entries().unlink(entry);
    requests.noteChange();
    if (entry->ownerView)
        FileListView::tellView(application, entry->ownerView, WMU_REQUEST_GONE, entry->id);
    delete entry;
}

bool RequestWindow::removeRequest(uint32_t requestId, const RequestEntry* unchanged)
{
    PendingRequests::Lock hold(requests);
    RequestEntry* entry = requests.find(requestId);
    if (!entry || (unchanged && !entry->isEqual(*unchanged)))
        return false;
    removeEntry(entry);
    return true;
}

void RequestWindow::discardRequest(uint32_t requestId)
{
    if (removeRequest(requestId))
        showNewRequests();
}

// A burst of changes (a search discarding, a view marking fast) posts one
// message; the window clears the flag before it reads the list, so nothing
// changed after the reading began goes unshown. A closed window reads the
// list when it opens.
void RequestWindow::showNewRequests()
{
    HWND client = clientWindow;
    if (client && !changePosted.exchange(true) && !WinPostMsg(client, WMU_REQUESTS_CHANGED, 0, 0))
        changePosted = false;
}

void RequestWindow::listChanged()
{
    changePosted = false;
    showReadRequests();
}

// The lock is held only while the list is copied.
void RequestWindow::readRequests()
{
    std::vector<RequestShown> shown;
    {
        PendingRequests::Lock hold(requests);
        shown.reserve(requests.count());
        for (const RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
            shown.emplace_back(*entry);
    }
    updateRows<RequestRow>(rows, cursor, shown, [](const RequestShown& request) { return request.id; });
}

void RequestWindow::showReadRequests()
{
    readRequests();
    redrawChangedRows();
}

std::string RequestWindow::rowText(const RequestRow& row) const
{
    return requestLineText(row.record, application.settings.current()->filesBbsPrefix.c_str());
}

LONG RequestWindow::rowColour(const RequestRow& row) const
{
    return row.record.marked ? CLR_RED : CLR_DEFAULT;
}

std::string RequestWindow::statusText() const
{
    uint32_t count = 0;
    uint64_t bytes = 0;
    for (const RequestRow& row : rows)
        if (const RequestShown& request = row.record; request.marked) {
            ++count;
            bytes += request.size;
        }
    return requestSummaryText(count, bytes);
}

// The mark is the request's, kept with the list; the row shows it.
void RequestWindow::toggleMark(uint32_t row)
{
    RequestRow* shown = cursor.entryAt(rows, row);
    if (!shown)
        return;
    {
        PendingRequests::Lock hold(requests);
        RequestEntry* entry = requests.find(shown->record.id);
        if (!entry)
            return;
        entry->flags ^= RequestEntry::Marked;
        requests.noteMarksChange();
        shown->record.marked = entry->isMarked();
    }
    drawRow(row);
}

// The entry double-clicked goes, as in the other list windows.
void RequestWindow::removeClicked(RequestRow& row)
{
    removeRequest(row.record.id);
    removeRow(rows, cursor, &row);
    cursor.followTopEntry(rows);
    redrawChangedRows();
}
