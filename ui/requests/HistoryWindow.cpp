#include "ui/requests/HistoryWindow.h"

#include "platform/pm/Gpi.h"
#include "resources/StringIds.h"
#include "resources/WindowIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/Application.h"
#include "ui/ListRows.h"
#include "ui/WindowMessages.h"
#include "ui/requests/HistoryLineText.h"
#include "ui/requests/HistoryRow.h"

#include <vector>

HistoryWindow::HistoryWindow(Application& application)
    : RowListWindow(application, {"HistoryWindow", historyWindowTitle, historyMenu, historyTextWindowId,
                                  WMU_HISTORY_CHANGED})
{
}

// Read before the watch may post a change, so that none goes unshown.
void HistoryWindow::opening()
{
    note.clear();
    application.historyWindowClient = clientWindow.load();
    reload();
}

void HistoryWindow::closing()
{
    application.historyWindowClient = NULLHANDLE;
}

void HistoryWindow::reload()
{
    std::vector<RequestRecord> records = application.requestHistory.load();
    updateRows<HistoryRow>(rows, cursor, records, [](const RequestRecord& record) { return record.id; });
}

void HistoryWindow::listChanged()
{
    reload();
    redrawChangedRows();
}

std::string HistoryWindow::rowText(const HistoryRow& row) const
{
    return historyLineText(row.record);
}

// Arrived files blue, as a view draws them; a request that is given up
// brown; a marked row red, as in the other list windows.
LONG HistoryWindow::rowColour(const HistoryRow& row) const
{
    if (row.marked)
        return CLR_RED;
    switch (row.record.state) {
    case RequestRecord::State::PickedUp: return CLR_DARKGREEN;
    case RequestRecord::State::Arrived: return CLR_BLUE;
    case RequestRecord::State::NotArrived: return CLR_BROWN;
    default: return CLR_DEFAULT;
    }
}

// A note of the last command, else what the record under the cursor waits
// for or where its file arrived.
std::string HistoryWindow::statusText() const
{
    if (!note.empty())
        return note;
    if (const HistoryRow* row = rowAtCursor())
        return historyDetailText(row->record);
    if (!application.requestHistory.enabled())
        return "Ohne Konfigurationsdatei wird kein Verlauf gef\x81hrt.";
    return "Im Verlauf steht noch kein Request.";
}

void HistoryWindow::tellInStatus(const std::string& text)
{
    note = text;
    drawStatus();
}

// A move of the cursor ends the note and shows the new record's status.
void HistoryWindow::cursorMoved()
{
    note.clear();
    drawStatus();
}

void HistoryWindow::toggleMark(uint32_t row)
{
    if (HistoryRow* entry = cursor.entryAt(rows, row)) {
        entry->marked = !entry->marked;
        drawRow(row);
    }
}

// The entry double-clicked goes, as in the request window.
void HistoryWindow::removeClicked(HistoryRow& row)
{
    removeRecords({row.record.id});
}
