#include "ui/requests/HistoryWindow.h"

#include "config/FontChoice.h"
#include "config/ShowMessage.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/StringTable.h"
#include "platform/pm/Win.h"
#include "resources/StringIds.h"
#include "resources/WindowIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/Application.h"
#include "ui/ListKeys.h"
#include "ui/ListMoveDisplay.h"
#include "ui/ListRows.h"
#include "ui/TextFonts.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"
#include "ui/WindowMessages.h"
#include "ui/requests/HistoryLineText.h"
#include "ui/requests/HistoryRow.h"

#include <vector>

namespace {

std::atomic<bool> registered{false};

constexpr uint32_t historyStackSize = 8192;
constexpr LONG topMargin = 10, bottomMargin = 30, leftMargin = 10, rightMargin = 10;

HistoryWindow* objectOf(HWND window)
{
    return static_cast<HistoryWindow*>(WinQueryWindowPtr(window, 0));
}

HistoryRow* asRow(ListNode* node)
{
    return static_cast<HistoryRow*>(node);
}

// Arrived files blue, as a view draws them; a request that is given up
// brown; a marked row red, as in the other list windows.
LONG textColour(const HistoryRow& row)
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

} // namespace

HistoryWindow::HistoryWindow(Application& application)
    : WorkerThread(&application, nullptr, historyStackSize, false, false), application(application),
      frameFlags(Application::listFrameFlags), cursor(rows)
{
    if (!registered && WinRegisterClass(NULLHANDLE, "HistoryWindow", windowProcedure, CS_SIZEREDRAW, 4))
        registered = true;
}

HistoryWindow::~HistoryWindow()
{
    rows.deleteAll();
}

bool HistoryWindow::classRegistered()
{
    return registered;
}

uint32_t HistoryWindow::run()
{
    HAB anchorBlock = WinInitialize(0);
    messageQueue = WinCreateMsgQueue(anchorBlock, 0);
    if (createWindow(anchorBlock)) {
        QMSG message;
        while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
            WinDispatchMsg(anchorBlock, &message);
    }
    application.historyWindowClient = NULLHANDLE;
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    textWindow.reset();
    WinDestroyMsgQueue(messageQueue);
    WinTerminate(anchorBlock);
    return 0;
}

bool HistoryWindow::createWindow(HAB anchorBlock)
{
    char title[255 + 1];
    WinLoadString(anchorBlock, NULLHANDLE, historyWindowTitle, sizeof title, title);
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, "HistoryWindow", title, CS_SIZEREDRAW, NULLHANDLE,
                                    historyMenu, &client);
    if (!frame)
        return false;
    frameWindow = frame;
    clientWindow = client;
    WinSetWindowPtr(client, 0, this);
    scrollBars.attach(frame);
    drag = {};
    note.clear();
    textWindow = std::make_unique<TextWindow>(anchorBlock, client, client, TextWindow::windowProcedure, topMargin,
                                              bottomMargin, leftMargin, rightMargin, 0);
    if (!TextWindow::classRegistered() || !textWindow->create(historyTextWindowId))
        return false;
    const auto settings = application.settings.current();
    selectConfiguredFont(*textWindow, *settings);
    // Read before the watch may post a change, so that none goes unshown.
    application.historyWindowClient = client;
    reload();
    WinShowWindow(frame, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, frame);
    listViewsInWindowMenu(application, frame);
    return true;
}

void HistoryWindow::openOrActivate(HWND errorOwner)
{
    if (HWND frame = frameWindow) {
        WinSetActiveWindow(HWND_DESKTOP, frame);
        return;
    }
    bool failed;
    {
        std::lock_guard<std::mutex> hold(startLock);
        if (running || frameWindow)
            return;
        failed = !registered || start() == startFailed;
    }
    if (failed)
        showMessage(errorOwner, messageError, threadErrorTitle, threadStartErrorText);
}

void HistoryWindow::close()
{
    application.historyWindowClient = NULLHANDLE;
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    WinPostQueueMsg(messageQueue, WM_QUIT, 0, 0);
}

void HistoryWindow::reload()
{
    std::vector<RequestRecord> records = application.requestHistory.load();
    updateRows<HistoryRow>(rows, cursor, records, [](const RequestRecord& record) { return record.id; });
}

void HistoryWindow::onHistoryChanged()
{
    reload();
    textWindow->clear();
    redrawAll();
    updateSliderSizes();
}

uint32_t HistoryWindow::rowCount() const
{
    return textWindow->rows;
}

HistoryRow* HistoryWindow::rowAtCursor() const
{
    return asRow(cursor.entryAt(rows, cursor.cursorRow()));
}

void HistoryWindow::drawRow(uint32_t row)
{
    if (const HistoryRow* entry = asRow(cursor.entryAt(rows, row)))
        drawLine(*entry, row);
}

// Only the drawn characters take the row's colours; a line that the column
// offset leaves empty shows one blank.
void HistoryWindow::drawLine(const HistoryRow& entry, uint32_t row)
{
    HPS space = textWindow->presentationSpace;
    GpiSetBackColor(space, row == cursor.cursorRow() ? CLR_CYAN : CLR_WHITE);
    GpiSetColor(space, textColour(entry));
    const std::string line = historyLineText(entry.record);
    const size_t column = cursor.columnOffset();
    textWindow->drawText(0, row, column < line.size() ? line.c_str() + column : " ");
}

void HistoryWindow::redrawAll()
{
    if (!cursor.topEntry())
        cursor.followTopEntry(rows);
    redrawPage();
    drawStatus();
}

void HistoryWindow::redrawPage()
{
    uint32_t row = 0;
    for (ListNode* entry = cursor.topEntry(); entry && row < rowCount(); entry = entry->next, ++row)
        drawLine(*asRow(entry), row);
}

// A note of the last command, else what the record under the cursor waits
// for or where its file arrived.
void HistoryWindow::drawStatus()
{
    std::string text = note;
    if (text.empty()) {
        if (const HistoryRow* row = rowAtCursor())
            text = historyDetailText(row->record);
        else if (!application.requestHistory.enabled())
            text = "Ohne Konfigurationsdatei wird kein Verlauf gef\x81hrt.";
        else
            text = "Im Verlauf steht noch kein Request.";
    }
    GpiSetBackColor(textWindow->presentationSpace, CLR_WHITE);
    GpiSetColor(textWindow->presentationSpace, CLR_DEFAULT);
    textWindow->drawStatus(text.c_str(), 0);
}

void HistoryWindow::tellInStatus(const std::string& text)
{
    note = text;
    drawStatus();
}

// A move of the cursor ends the note and shows the new record's status.
void HistoryWindow::showMove(ListCursor::Move move)
{
    showListMove(move, cursor, *textWindow, [this](uint32_t row) { drawRow(row); }, [this] { redrawAll(); });
    if (move.kind != ListCursor::Move::Nothing) {
        note.clear();
        drawStatus();
    }
}

void HistoryWindow::cursorDown(bool scrollOnly)
{
    showMove(cursor.lineDown(rows, rowCount(), scrollOnly, textWindow->scrollPending));
}

void HistoryWindow::cursorUp(bool scrollOnly)
{
    showMove(cursor.lineUp(rows, rowCount(), scrollOnly, textWindow->scrollPending));
}

void HistoryWindow::pageDown()
{
    showMove(cursor.pageDown(rows, rowCount()));
}

void HistoryWindow::pageUp()
{
    showMove(cursor.pageUp(rows, rowCount()));
}

void HistoryWindow::home()
{
    showMove(cursor.home(rows, rowCount()));
}

void HistoryWindow::toEnd()
{
    showMove(cursor.end(rows, rowCount()));
}

void HistoryWindow::scrollColumns(int32_t by)
{
    cursor.scrollColumns(by);
    textWindow->clear();
    redrawAll();
}

void HistoryWindow::toggleMark(uint32_t row)
{
    if (HistoryRow* entry = asRow(cursor.entryAt(rows, row))) {
        entry->marked = !entry->marked;
        drawRow(row);
    }
}

void HistoryWindow::updateSliderPositions()
{
    scrollBars.updatePositions(cursor.verticalPosition(rows, rowCount()), cursor.horizontalPosition());
}

void HistoryWindow::updateSliderSizes()
{
    scrollBars.updateSizes(ListCursor::thumbPercent(rows.count(), rowCount()));
}

void HistoryWindow::applyFont(const FontChoice& font)
{
    selectChosenFont(*textWindow, font);
    cursor.fitRows(rows, rowCount());
    scrollBars.sizesChanged();
    WinInvalidateRect(clientWindow, nullptr, FALSE);
}

void HistoryWindow::onSize(LONG width, LONG height)
{
    textWindow->resize(width, height);
    cursor.fitRows(rows, rowCount());
    scrollBars.positionsChanged();
    scrollBars.sizesChanged();
}

void HistoryWindow::onPaint()
{
    scrollBars.catchUp(cursor.verticalPosition(rows, rowCount()), cursor.horizontalPosition(),
                       ListCursor::thumbPercent(rows.count(), rowCount()));
    textWindow->paint([this] { redrawAll(); });
}

void HistoryWindow::onChar(MPARAM mp1, MPARAM mp2)
{
    if (leavesVirtualKey(application, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)) && moveByKey(*this, SHORT2FROMMP(mp2)))
        updateSliderPositions();
}

// Dragging over the rows marks or unmarks each once as the pointer enters it.
void HistoryWindow::onMouseMove(POINTL point)
{
    if (!drag.marking())
        return;
    const LONG row = textWindow->rowAt(point.x, point.y);
    if (row >= 0)
        showMove(cursor.moveTo(rows, uint32_t(row)));
    if (drag.entered(row))
        toggleMark(uint32_t(row));
}

// The entry double-clicked goes, as in the request window.
void HistoryWindow::onButton2DoubleClick(POINTL point)
{
    const LONG row = textWindow->rowAt(point.x, point.y);
    if (const HistoryRow* clicked = row < 0 ? nullptr : asRow(cursor.entryAt(rows, uint32_t(row))))
        removeRecords({clicked->record.id});
}

void HistoryWindow::onVerticalScroll(USHORT code, USHORT slider)
{
    switch (code) {
    case SB_SLIDERPOSITION: showMove(cursor.releaseSlider(rows, rowCount(), slider)); break;
    case SB_SLIDERTRACK: {
        if (!application.settings.current()->scrollTracking)
            return;
        const ListCursor::SliderStep step = cursor.dragSlider(rows, rowCount(), slider);
        for (uint32_t line = 0; line < step.lines; ++line)
            step.kind == ListCursor::SliderStep::LinesDown ? cursorDown(true) : cursorUp(true);
        if (step.kind == ListCursor::SliderStep::Jumped)
            showMove({ListCursor::Move::NewPage, cursor.cursorRow()});
        break;
    }
    default:
        if (!moveByScrollStep(*this, code))
            return;
    }
    updateSliderPositions();
}

void HistoryWindow::onHorizontalScroll(USHORT code, USHORT slider)
{
    const ColumnScroll scroll = scrollColumnsByBar(cursor, code, slider);
    if (scroll == ColumnScroll::Ignored)
        return;
    if (scroll == ColumnScroll::Moved) {
        textWindow->clear();
        redrawAll();
    }
    updateSliderPositions();
}

MRESULT HistoryWindow::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    HistoryWindow* self = objectOf(window);
    if (!self || !self->textWindow || !self->textWindow->window)
        return WinDefWindowProc(window, message, mp1, mp2);
    switch (message) {
    case WM_SIZE: self->onSize(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)); return 0;
    case WM_PAINT: self->onPaint(); return 0;
    case WM_CHAR: self->onChar(mp1, mp2); return TRUE;
    case WM_COMMAND: self->onCommand(SHORT1FROMMP(mp1)); return 0;
    case WM_BUTTON1DOWN: self->drag.press(window); return TRUE;
    case WM_MOUSEMOVE: self->onMouseMove(pointOf(mp1)); return TRUE;
    case WM_BUTTON1UP: self->drag.release(); return TRUE;
    case WM_BUTTON2DBLCLK: self->onButton2DoubleClick(pointOf(mp1)); return TRUE;
    case WM_VSCROLL: self->onVerticalScroll(SHORT2FROMMP(mp2), SHORT1FROMMP(mp2)); return 0;
    case WM_HSCROLL: self->onHorizontalScroll(SHORT2FROMMP(mp2), SHORT1FROMMP(mp2)); return 0;
    case WMU_HISTORY_CHANGED: self->onHistoryChanged(); return 0;
    case WMU_APPLY_FONT: self->applyFont(*static_cast<const FontChoice*>(PVOIDFROMMP(mp1))); return 0;
    case WM_CLOSE: self->close(); return 0;
    default: return WinDefWindowProc(window, message, mp1, mp2);
    }
}
