/*
 * Runs a list window on a worker thread with a message queue of its own, for rows of a request or
 * of the history. windowProcedure finds the object through the client's window words and hands
 * each message to a method. Cursor moves go to EntryCursor, and the Move it returns tells showMove
 * what to redraw; the slider positions are set afterwards. openOrActivate starts the thread or
 * activates the window that is there, and close ends the message loop, after which run releases
 * what is left.
 */
#include "ui/RowListWindow.h"

#include "config/FontChoice.h"
#include "dialogs/ShowMessage.h"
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
#include "ui/requests/HistoryRow.h"
#include "ui/requests/RequestRow.h"

namespace {

constexpr uint32_t windowStackSize = 8192;
constexpr LONG topMargin = 10, bottomMargin = 30, leftMargin = 10, rightMargin = 10;

// The pointer that createWindow stores in the client's window words; null until then.
template <class Row>
RowListWindow<Row>* objectOf(HWND window)
{
    return static_cast<RowListWindow<Row>*>(WinQueryWindowPtr(window, 0));
}

} // namespace

// The window class is registered once per object and the result kept, so that openOrActivate can
// report a failure instead of starting a thread. The 4 extra bytes per window hold the object's
// pointer.
template <class Row>
RowListWindow<Row>::RowListWindow(Application& application, const Kind& kind)
    : WorkerThread(windowStackSize), application(application),
      frameFlags(Application::listFrameFlags), cursor(rows), kind(kind),
      registered(WinRegisterClass(NULLHANDLE, kind.className, windowProcedure, CS_SIZEREDRAW, 4))
{
}

template <class Row>
RowListWindow<Row>::~RowListWindow() = default;

// The thread's body. The queue is made before the window and destroyed after it. The clean-up
// below also serves a createWindow that failed halfway, with a frame but no usable text window.
template <class Row>
uint32_t RowListWindow<Row>::run()
{
    HAB anchorBlock = WinInitialize(0);
    messageQueue = WinCreateMsgQueue(anchorBlock, 0);
    if (createWindow(anchorBlock)) {
        QMSG message;
        while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
            WinDispatchMsg(anchorBlock, &message);
    }
    // After close this is the second call of closing, so it has to bear being run twice.
    closing();
    // The exchange lets only one of close and run take the handle, so the frame is destroyed once.
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    textWindow.reset();
    WinDestroyMsgQueue(messageQueue);
    WinTerminate(anchorBlock);
    return 0;
}

// On false, whatever was created so far is left for run to destroy, which is why the handles are
// stored as soon as the frame exists.
template <class Row>
bool RowListWindow<Row>::createWindow(HAB anchorBlock)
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
    // Comes after the font is chosen and before the frame is shown, so opening finds a text window
    // ready for use.
    opening();
    WinShowWindow(frame, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, frame);
    listViewsInWindowMenu(application, frame);
    return true;
}

template <class Row>
void RowListWindow<Row>::openOrActivate(HWND errorOwner)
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
        // Without a registered class start is not even tried; both failures end in the same box.
        failed = !registered || start() == startFailed;
    }
    // The box is shown after the lock is released, so that an open box does not hold up another
    // window that asks.
    if (failed)
        showMessage(errorOwner, messageError, threadErrorTitle, threadStartErrorText);
}

// closing runs while the window still exists, then the frame goes. WM_QUIT makes WinGetMsg return
// false, so the loop in run ends and the text window and the queue are released there.
template <class Row>
void RowListWindow<Row>::close()
{
    closing();
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    WinPostQueueMsg(messageQueue, WM_QUIT, 0, 0);
}

template <class Row>
uint32_t RowListWindow<Row>::rowCount() const
{
    return textWindow->rows;
}

template <class Row>
Row* RowListWindow<Row>::rowAtCursor() const
{
    return cursor.entryAt(rows, cursor.cursorRow());
}

template <class Row>
void RowListWindow<Row>::drawRow(uint32_t row)
{
    if (const Row* entry = cursor.entryAt(rows, row))
        drawLine(*entry, row);
}

// Only the drawn characters take the row's colours; a line that the column
// offset leaves empty shows one blank.
template <class Row>
void RowListWindow<Row>::drawLine(const Row& entry, uint32_t row)
{
    HPS space = textWindow->presentationSpace;
    GpiSetBackColor(space, row == cursor.cursorRow() ? CLR_CYAN : CLR_WHITE);
    GpiSetColor(space, rowColour(entry));
    const std::string line = rowText(entry);
    const size_t column = cursor.columnOffset();
    // At offset 10 a line of 12 characters shows its last two, while one of exactly 10 already
    // shows the blank.
    textWindow->drawText(0, row, column < line.size() ? line.c_str() + column : " ");
}

template <class Row>
void RowListWindow<Row>::redrawAll()
{
    // Rows may have come into a list that was empty; the cursor then takes the first entry.
    if (!cursor.topEntry())
        cursor.followTopEntry(rows);
    redrawPage();
    drawStatus();
}

template <class Row>
void RowListWindow<Row>::redrawChangedRows()
{
    // redrawPage draws only as many lines as there are entries, so without the clear old text
    // would stay below a list that became shorter.
    textWindow->clear();
    redrawAll();
    updateSliderSizes();
}

template <class Row>
void RowListWindow<Row>::redrawPage()
{
    uint32_t row = 0;
    for (const Row* entry = cursor.topEntry(); entry && row < rowCount(); entry = entry->next, ++row)
        drawLine(*entry, row);
}

template <class Row>
void RowListWindow<Row>::drawStatus()
{
    GpiSetBackColor(textWindow->presentationSpace, CLR_WHITE);
    GpiSetColor(textWindow->presentationSpace, CLR_DEFAULT);
    textWindow->drawStatus(statusText().c_str(), 0);
}

// What a move of the cursor changed is drawn; a line scroll moves the rows
// and draws those whose highlight or entry changed.
template <class Row>
void RowListWindow<Row>::showMove(ListCursor::Move move)
{
    // The cursor has already moved by now: drawRow takes the colours from its present row, so the
    // row it left is drawn plain and the new one highlighted.
    showListMove(move, cursor, *textWindow, [this](uint32_t row) { drawRow(row); }, [this] { redrawAll(); });
    if (move.kind != ListCursor::Move::Nothing)
        cursorMoved();
}

template <class Row>
void RowListWindow<Row>::cursorDown(bool scrollOnly)
{
    // While a scroll still waits for its repaint, the step is dropped, not queued: lineDown
    // returns Nothing.
    showMove(cursor.lineDown(rows, rowCount(), scrollOnly, textWindow->scrollPending));
}

template <class Row>
void RowListWindow<Row>::cursorUp(bool scrollOnly)
{
    showMove(cursor.lineUp(rows, rowCount(), scrollOnly, textWindow->scrollPending));
}

template <class Row>
void RowListWindow<Row>::pageDown()
{
    showMove(cursor.pageDown(rows, rowCount()));
}

template <class Row>
void RowListWindow<Row>::pageUp()
{
    showMove(cursor.pageUp(rows, rowCount()));
}

template <class Row>
void RowListWindow<Row>::home()
{
    showMove(cursor.home(rows, rowCount()));
}

template <class Row>
void RowListWindow<Row>::toEnd()
{
    showMove(cursor.end(rows, rowCount()));
}

template <class Row>
void RowListWindow<Row>::scrollColumns(int32_t by)
{
    // The result is not looked at, so the window is redrawn even at the limit of the columns. The
    // clear removes characters that a shorter remainder would leave standing at its right.
    cursor.scrollColumns(by);
    textWindow->clear();
    redrawAll();
}

// Space marks the row and moves on.
template <class Row>
void RowListWindow<Row>::toggleCursorMark()
{
    // Toggled before the move, while the cursor is still on the row. On the last entry the cursor
    // stays, so a second call toggles the same row again.
    toggleMark(cursor.cursorRow());
    cursorDown();
    updateSliderPositions();
    drawStatus();
}

template <class Row>
void RowListWindow<Row>::updateSliderPositions()
{
    scrollBars.updatePositions(cursor.verticalPosition(rows, rowCount()), cursor.horizontalPosition());
}

template <class Row>
void RowListWindow<Row>::updateSliderSizes()
{
    scrollBars.updateSizes(ListCursor::thumbPercent(rows.count(), rowCount()));
}

template <class Row>
void RowListWindow<Row>::applyFont(const FontChoice& font)
{
    selectChosenFont(*textWindow, font);
    // The number of rows may differ with the new font, so the cursor is fitted after the font is
    // selected. The thumb sizes wait for the paint that the invalidation brings.
    cursor.fitRows(rows, rowCount());
    scrollBars.sizesChanged();
    WinInvalidateRect(clientWindow, nullptr, FALSE);
}

template <class Row>
void RowListWindow<Row>::onSize(LONG width, LONG height)
{
    textWindow->resize(width, height);
    // rowCount reads the text window, so the resize has to come first.
    cursor.fitRows(rows, rowCount());
    scrollBars.positionsChanged();
    scrollBars.sizesChanged();
}

template <class Row>
void RowListWindow<Row>::onPaint()
{
    // The figures are worked out at each paint, but catchUp sends them only for what is pending.
    scrollBars.catchUp(cursor.verticalPosition(rows, rowCount()), cursor.horizontalPosition(),
                       ListCursor::thumbPercent(rows.count(), rowCount()));
    textWindow->paint([this] { redrawAll(); });
}

// A character is handled as one even when it also carries a virtual key.
template <class Row>
void RowListWindow<Row>::onChar(MPARAM mp1, MPARAM mp2)
{
    // The order of the two tests matters: moveByKey already moves the cursor, so it must not run
    // for a key that counts as a character.
    if (leavesVirtualKey(application, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)) && moveByKey(*this, SHORT2FROMMP(mp2)))
        updateSliderPositions();
}

// Dragging over the rows marks or unmarks each once as the pointer enters it.
template <class Row>
void RowListWindow<Row>::onMouseMove(POINTL point)
{
    if (!drag.marking())
        return;
    const LONG row = textWindow->rowAt(point.x, point.y);
    if (row >= 0)
        showMove(cursor.moveTo(rows, uint32_t(row)));
    // A row outside is passed on as well: entered then forgets the last row, so leaving from row 3
    // and coming back to it toggles it again.
    if (drag.entered(row)) {
        toggleMark(uint32_t(row));
        drawStatus();
    }
}

template <class Row>
void RowListWindow<Row>::onButton2DoubleClick(POINTL point)
{
    const LONG row = textWindow->rowAt(point.x, point.y);
    if (Row* clicked = row < 0 ? nullptr : cursor.entryAt(rows, uint32_t(row)))
        removeClicked(*clicked);
}

template <class Row>
void RowListWindow<Row>::onVerticalScroll(USHORT code, USHORT slider)
{
    switch (code) {
    case SB_SLIDERPOSITION: showMove(cursor.releaseSlider(rows, rowCount(), slider)); break;
    case SB_SLIDERTRACK: {
        // Without tracking the list stays put during the drag and moves when SB_SLIDERPOSITION
        // arrives.
        if (!application.settings.current()->scrollTracking)
            return;
        const ListCursor::SliderStep step = cursor.dragSlider(rows, rowCount(), slider);
        // Three lines down are three calls of cursorDown(true), each asking for a scroll by one
        // row under a cursor that keeps its row.
        for (uint32_t line = 0; line < step.lines; ++line)
            step.kind == ListCursor::SliderStep::LinesDown ? cursorDown(true) : cursorUp(true);
        // dragSlider has already changed the page but returns no Move, so one is made here to have
        // it drawn.
        if (step.kind == ListCursor::SliderStep::Jumped)
            showMove({ListCursor::Move::NewPage, cursor.cursorRow()});
        break;
    }
    default:
        // The steps draw their own result; a code that is none of them leaves the bars untouched.
        if (!moveByScrollStep(*this, code))
            return;
    }
    updateSliderPositions();
}

template <class Row>
void RowListWindow<Row>::onHorizontalScroll(USHORT code, USHORT slider)
{
    const ColumnScroll scroll = scrollColumnsByBar(cursor, code, slider);
    if (scroll == ColumnScroll::Ignored)
        return;
    if (scroll == ColumnScroll::Moved) {
        textWindow->clear();
        redrawAll();
    }
    // Also set when the offset was kept, so that a thumb dragged within the same column goes back
    // to the position that belongs to it.
    updateSliderPositions();
}

template <class Row>
MRESULT RowListWindow<Row>::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    RowListWindow* self = objectOf<Row>(window);
    // Messages that arrive during creation, before the pointer and the text window are in place,
    // get the default handling.
    if (!self || !self->textWindow || !self->textWindow->window)
        return WinDefWindowProc(window, message, mp1, mp2);
    // The message number is a value of the object, not a constant, so it cannot be a case label
    // below.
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
    // mp1 is a pointer, so the FontChoice must stay valid until this has run, as it does when the
    // message is sent and not posted.
    case WMU_APPLY_FONT: self->applyFont(*static_cast<const FontChoice*>(PVOIDFROMMP(mp1))); return 0;
    case WM_CLOSE: self->close(); return 0;
    default: return WinDefWindowProc(window, message, mp1, mp2);
    }
}

// The rows of the request window and of the history window.
template class RowListWindow<RequestRow>;
// The member definitions stand in a .cpp, so each row type in use needs its instantiation here;
// without it the program would not link.
template class RowListWindow<HistoryRow>;
