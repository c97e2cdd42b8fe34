/*
 * Carries out the history window's commands on its rows and on the history file behind them. A
 * command comes in through onCommand, is offered to the shared window commands first and is then
 * looked up in the table. Showing a line and requesting again work on the record under the cursor,
 * while both removals collect ids and end in removeRecords. Commands that change the history bring
 * the rows up to date themselves and then redraw, and outcomes are told in the status line.
 */
#include "ui/requests/HistoryWindow.h"

#include "config/Configuration.h"
#include "dialogs/ShowMessage.h"
#include "fido/StoredMessage.h"
#include "platform/pm/Win.h"
#include "requests/RequestEntry.h"
#include "requests/RequestOutput.h"
#include "resources/CommandIds.h"
#include "ui/Application.h"
#include "ui/ListLineShowing.h"
#include "ui/ListRows.h"
#include "ui/RequestBoxes.h"
#include "ui/TextWindow.h"
#include "ui/WindowCommands.h"
#include "ui/requests/HistoryRow.h"
#include "ui/requests/RequestWindow.h"

#include <algorithm>

// toggleCursorMark, markEveryEntry and unmarkEveryEntry are inherited, not declared in
// HistoryWindow itself.
const WindowCommand<HistoryWindow> HistoryWindow::commands[] = {
    {showHistoryLineCommand, &HistoryWindow::showLine},
    {requestAgainCommand, &HistoryWindow::requestAgain},
    {removeHistoryEntryCommand, &HistoryWindow::removeCursorEntry},
    {removeMarkedHistoryCommand, &HistoryWindow::removeMarkedEntries},
    {toggleMarkCommand, &HistoryWindow::toggleCursorMark},
    {markAllCommand, &HistoryWindow::markEveryEntry},
    {unmarkAllCommand, &HistoryWindow::unmarkEveryEntry},
    {showRequestWindowCommand, &HistoryWindow::showRequestWindow},
};

void HistoryWindow::onCommand(USHORT command)
{
    if (!runSharedWindowCommand(application, command))
        runWindowCommand(*this, commands, command);
}

void HistoryWindow::showRequestWindow()
{
    application.requestWindow->openOrActivate(frameWindow);
}

void HistoryWindow::markAll(bool marked)
{
    // The marks live in the rows alone, so nothing is written to the history file.
    for (HistoryRow& row : rows)
        row.marked = marked;
    redrawAll();
}

// Enter: the list's view shows the line the request was made from.
void HistoryWindow::showLine()
{
    const HistoryRow* row = rowAtCursor();
    if (!row)
        return;
    const RequestRecord& record = row->record;
    if (record.listFile.empty()) {
        tellInStatus("Dieser Request stammt aus keiner FileListe.");
        return;
    }
    switch (showListLine(application, {record.node, record.listFile, record.listOffset, record.listSize},
                         frameWindow)) {
    case ListLineShown::ListChanged: tellInStatus("Die FileListe hat sich seit dem Request ge\x84ndert."); break;
    case ListLineShown::NotInCatalogue: tellInStatus(record.listFile + " steht nicht mehr im Katalog."); break;
    // The remaining results leave the status line as it is.
    default: break;
    }
}

// Insert: a request given up is written again, as the request window
// writes one, and followed as a new record. One still open or answered is
// not asked for twice.
void HistoryWindow::requestAgain()
{
    const HistoryRow* row = rowAtCursor();
    if (!row)
        return;
    // A copy, not a reference: reload below updates the rows, and the record is still needed for
    // the closing message.
    const RequestRecord record = row->record;
    if (record.state == RequestRecord::State::Arrived) {
        tellInStatus("Die Datei ist schon angekommen.");
        return;
    }
    if (record.isOpen()) {
        tellInStatus("Der Request wartet noch auf die Datei.");
        return;
    }
    RequestEntry entry(record.node.c_str(), record.fileName.c_str(), record.description.c_str(), record.size);
    entry.origin = {record.listFile, record.listOffset, record.listSize};
    // Held in a local, so that the output, the message number and the semaphore test all use the
    // same settings even if new ones are published meanwhile.
    const auto settings = application.settings.current();
    QuestionBoxes questions(frameWindow);
    RequestOutput output(*settings, questions);
    // Must precede the write, so that the request is entered in the history as a new record.
    output.recordIn(&application.requestHistory);
    // The number is one above the highest in the outbound directory, so 41 gives 42. If the write
    // fails, neither the semaphore nor the rows are touched.
    if (!writeRequestWithBox(output, entry, highestMessageNumber(settings->outboundPath.c_str()) + 1, frameWindow))
        return;
    if (settings->useRescanSemaphore)
        output.touchRescanSemaphore();
    reload();
    redrawChangedRows();
    tellInStatus(record.fileName + " ist erneut bei " + record.node + " angefordert.");
}

void HistoryWindow::removeCursorEntry()
{
    // The braces build a vector with its own copy of the id, which stays valid when the row itself
    // is removed.
    if (const HistoryRow* row = rowAtCursor())
        removeRecords({row->record.id});
}

void HistoryWindow::removeMarkedEntries()
{
    // The ids are gathered first, because removeRecords takes rows out of the very list this loop
    // walks.
    std::vector<std::string> ids;
    for (const HistoryRow& row : rows)
        if (row.marked)
            ids.push_back(row.record.id);
    if (!ids.empty())
        removeRecords(ids);
}

// The history file loses the records first; a file that cannot be written
// keeps them, and so does the window.
void HistoryWindow::removeRecords(const std::vector<std::string>& ids)
{
    // One test serves both the file's records and the window's rows, so the same ids go from both.
    auto listed = [&ids](const RequestRecord& record) {
        return std::find(ids.begin(), ids.end(), record.id) != ids.end();
    };
    const bool removed = application.requestHistory.update([&listed](std::vector<RequestRecord>& records) {
        const auto before = records.size();
        records.erase(std::remove_if(records.begin(), records.end(), listed), records.end());
        // Tells update whether any record was dropped: the count differs only if at least one id
        // was found.
        return records.size() != before;
    });
    if (!removed) {
        tellInStatus("Der Verlauf " + application.requestHistory.path() + " konnte nicht geschrieben werden.");
        return;
    }
    for (HistoryRow *row = rows.first(), *following; row; row = following) {
        // The next row is fetched before removeRow, after which this row's link can no longer be
        // relied on.
        following = row->next;
        if (listed(row->record))
            removeRow(rows, cursor, row);
    }
    cursor.followTopEntry(rows);
    redrawChangedRows();
}
