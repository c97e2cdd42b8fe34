#include "ui/RowListWindow.h"

#include "config/FontChoice.h"
#include "config/ShowMessage.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/StringTable.h"
#include "platform/pm/Win.h"
#include "resources/StringIds.h"
#include "ui/Application.h"
#include "ui/ListKeys.h"
#include "ui/ListMoveDisplay.h"
#include "ui/TextFonts.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"
#include "ui/WindowMessages.h"

namespace {

constexpr uint32_t windowStackSize = 8192;
constexpr LONG topMargin = 10, bottomMargin = 30, leftMargin = 10, rightMargin = 10;

RowListWindow* objectOf(HWND window)
{
    return static_cast<RowListWindow*>(WinQueryWindowPtr(window, 0));
}

} // namespace

RowListWindow::RowListWindow(Application& application, const Kind& kind)
    : WorkerThread(windowStackSize), application(application),
      frameFlags(Application::listFrameFlags), cursor(rows), kind(kind),
      registered(WinRegisterClass(NULLHANDLE, kind.className, windowProcedure, CS_SIZEREDRAW, 4))
{
}

RowListWindow::~RowListWindow()
{
    rows.deleteAll();
}

uint32_t RowListWindow::run()
{
    HAB anchorBlock = WinInitialize(0);
    messageQueue = WinCreateMsgQueue(anchorBlock, 0);
    if (createWindow(anchorBlock)) {
        QMSG message;
        while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
            WinDispatchMsg(anchorBlock, &message);
    }
    closing();
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    textWindow.reset();
    WinDestroyMsgQueue(messageQueue);
    WinTerminate(anchorBlock);
    return 0;
}

bool RowListWindow::createWindow(HAB anchorBlock)
{
    char title[255 + 1];
    WinLoadString(anchorBlock, NULLHANDLE, kind.titleId, sizeof title, title);
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, kind.className, title, CS_SIZEREDRAW, NULLHANDLE,
                                    kind.menuId, &client);
    if (!frame)
        return false;
    frameWindow = frame;
    clientWindow = client;
    WinSetWindowPtr(client, 0, this);
    scrollBars.attach(frame);
    drag = {};
    textWindow = std::make_unique<TextWindow>(anchorBlock, client, client, TextWindow::windowProcedure, topMargin,
                                              bottomMargin, leftMargin, rightMargin, 0);
    if (!TextWindow::classRegistered() || !textWindow->create(kind.textWindowId))
        return false;
    const auto settings = application.settings.current();
    selectConfiguredFont(*textWindow, *settings);
    opening();
    WinShowWindow(frame, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, frame);
    listViewsInWindowMenu(application, frame);
    return true;
}

void RowListWindow::openOrActivate(HWND errorOwner)
{
    if (HWND frame = frameWindow) {
        WinSetActiveWindow(HWND_DESKTOP, frame);
        return;
    }
    bool failed;
    {
        // Two windows may ask at once.
        std::lock_guard<std::mutex> hold(startLock);
        // A window that is closing has no frame any more but its thread
        // still runs; it cannot be opened again until that thread has ended.
        if (running || frameWindow)
            return;
        failed = !registered || start() == startFailed;
    }
    if (failed)
        showMessage(errorOwner, messageError, threadErrorTitle, threadStartErrorText);
}

void RowListWindow::close()
{
    closing();
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    WinPostQueueMsg(messageQueue, WM_QUIT, 0, 0);
}

uint32_t RowListWindow::rowCount() const
{
    return textWindow->rows;
}

ListNode* RowListWindow::rowAtCursor() const
{
    return cursor.entryAt(rows, cursor.cursorRow());
}

void RowListWindow::drawRow(uint32_t row)
{
    if (const ListNode* entry = cursor.entryAt(rows, row))
        drawLine(*entry, row);
}

// Only the drawn characters take the row's colours; a line that the column
// offset leaves empty shows one blank.
void RowListWindow::drawLine(const ListNode& entry, uint32_t row)
{
    HPS space = textWindow->presentationSpace;
    GpiSetBackColor(space, row == cursor.cursorRow() ? CLR_CYAN : CLR_WHITE);
    GpiSetColor(space, rowColour(entry));
    const std::string line = rowText(entry);
    const size_t column = cursor.columnOffset();
    textWindow->drawText(0, row, column < line.size() ? line.c_str() + column : " ");
}

void RowListWindow::redrawAll()
{
    if (!cursor.topEntry())
        cursor.followTopEntry(rows);
    redrawPage();
    drawStatus();
}

void RowListWindow::redrawChangedRows()
{
    textWindow->clear();
    redrawAll();
    updateSliderSizes();
}

void RowListWindow::redrawPage()
{
    uint32_t row = 0;
    for (ListNode* entry = cursor.topEntry(); entry && row < rowCount(); entry = entry->next, ++row)
        drawLine(*entry, row);
}

void RowListWindow::drawStatus()
{
    GpiSetBackColor(textWindow->presentationSpace, CLR_WHITE);
    GpiSetColor(textWindow->presentationSpace, CLR_DEFAULT);
    textWindow->drawStatus(statusText().c_str(), 0);
}

// What a move of the cursor changed is drawn; a line scroll moves the rows
// and draws those whose highlight or entry changed.
void RowListWindow::showMove(ListCursor::Move move)
{
    showListMove(move, cursor, *textWindow, [this](uint32_t row) { drawRow(row); }, [this] { redrawAll(); });
    if (move.kind != ListCursor::Move::Nothing)
        cursorMoved();
}

void RowListWindow::cursorDown(bool scrollOnly)
{
    showMove(cursor.lineDown(rows, rowCount(), scrollOnly, textWindow->scrollPending));
}

void RowListWindow::cursorUp(bool scrollOnly)
{
    showMove(cursor.lineUp(rows, rowCount(), scrollOnly, textWindow->scrollPending));
}

void RowListWindow::pageDown()
{
    showMove(cursor.pageDown(rows, rowCount()));
}

void RowListWindow::pageUp()
{
    showMove(cursor.pageUp(rows, rowCount()));
}

void RowListWindow::home()
{
    showMove(cursor.home(rows, rowCount()));
}

void RowListWindow::toEnd()
{
    showMove(cursor.end(rows, rowCount()));
}

void RowListWindow::scrollColumns(int32_t by)
{
    cursor.scrollColumns(by);
    textWindow->clear();
    redrawAll();
}

// Space marks the row and moves on.
void RowListWindow::toggleCursorMark()
{
    toggleMark(cursor.cursorRow());
    cursorDown();
    updateSliderPositions();
    drawStatus();
}

void RowListWindow::updateSliderPositions()
{
    scrollBars.updatePositions(cursor.verticalPosition(rows, rowCount()), cursor.horizontalPosition());
}

void RowListWindow::updateSliderSizes()
{
    scrollBars.updateSizes(ListCursor::thumbPercent(rows.count(), rowCount()));
}

void RowListWindow::applyFont(const FontChoice& font)
{
    selectChosenFont(*textWindow, font);
    cursor.fitRows(rows, rowCount());
    scrollBars.sizesChanged();
    WinInvalidateRect(clientWindow, nullptr, FALSE);
}

void RowListWindow::onSize(LONG width, LONG height)
{
    textWindow->resize(width, height);
    cursor.fitRows(rows, rowCount());
    scrollBars.positionsChanged();
    scrollBars.sizesChanged();
}

void RowListWindow::onPaint()
{
    scrollBars.catchUp(cursor.verticalPosition(rows, rowCount()), cursor.horizontalPosition(),
                       ListCursor::thumbPercent(rows.count(), rowCount()));
    textWindow->paint([this] { redrawAll(); });
}

// A character is handled as one even when it also carries a virtual key.
void RowListWindow::onChar(MPARAM mp1, MPARAM mp2)
{
    if (leavesVirtualKey(application, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)) && moveByKey(*this, SHORT2FROMMP(mp2)))
        updateSliderPositions();
}

// Dragging over the rows marks or unmarks each once as the pointer enters it.
void RowListWindow::onMouseMove(POINTL point)
{
    if (!drag.marking())
        return;
    const LONG row = textWindow->rowAt(point.x, point.y);
    if (row >= 0)
        showMove(cursor.moveTo(rows, uint32_t(row)));
    if (drag.entered(row)) {
        toggleMark(uint32_t(row));
        drawStatus();
    }
}

void RowListWindow::onButton2DoubleClick(POINTL point)
{
    const LONG row = textWindow->rowAt(point.x, point.y);
    if (ListNode* clicked = row < 0 ? nullptr : cursor.entryAt(rows, uint32_t(row)))
        removeClicked(*clicked);
}

void RowListWindow::onVerticalScroll(USHORT code, USHORT slider)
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

void RowListWindow::onHorizontalScroll(USHORT code, USHORT slider)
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

MRESULT RowListWindow::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    RowListWindow* self = objectOf(window);
    if (!self || !self->textWindow || !self->textWindow->window)
        return WinDefWindowProc(window, message, mp1, mp2);
    if (message == self->kind.changedMessage) {
        self->listChanged();
        return 0;
    }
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
    case WMU_APPLY_FONT: self->applyFont(*static_cast<const FontChoice*>(PVOIDFROMMP(mp1))); return 0;
    case WM_CLOSE: self->close(); return 0;
    default: return WinDefWindowProc(window, message, mp1, mp2);
    }
}
