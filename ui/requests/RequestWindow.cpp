#include "ui/requests/RequestWindow.h"

#include "config/FontChoice.h"
#include "config/ShowMessage.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/StringTable.h"
#include "platform/pm/Win.h"
#include "requests/PendingRequests.h"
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
#include "ui/requests/RequestLineText.h"
#include "ui/requests/RequestRow.h"
#include "ui/view/FileListView.h"

#include <string>
#include <vector>

namespace {

std::atomic<bool> registered{false};

constexpr uint32_t requestStackSize = 8192;
constexpr LONG topMargin = 10, bottomMargin = 30, leftMargin = 10, rightMargin = 10;

RequestWindow* objectOf(HWND window)
{
    return static_cast<RequestWindow*>(WinQueryWindowPtr(window, 0));
}

RequestRow* asRow(ListNode* node)
{
    return static_cast<RequestRow*>(node);
}

const RequestRow* asRow(const ListNode* node)
{
    return static_cast<const RequestRow*>(node);
}

} // namespace

RequestWindow::RequestWindow(Application& application)
    : WorkerThread(&application, nullptr, requestStackSize, false, false), application(application),
      requests(application.pendingRequests), frameFlags(Application::listFrameFlags), cursor(rows)
{
    if (!registered && WinRegisterClass(NULLHANDLE, "RequestWindow", windowProcedure, CS_SIZEREDRAW, 4))
        registered = true;
}

RequestWindow::~RequestWindow()
{
    rows.deleteAll();
}

bool RequestWindow::classRegistered()
{
    return registered;
}

uint32_t RequestWindow::run()
{
    HAB anchorBlock = WinInitialize(0);
    messageQueue = WinCreateMsgQueue(anchorBlock, 0);
    if (createWindow(anchorBlock)) {
        QMSG message;
        while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
            WinDispatchMsg(anchorBlock, &message);
    }
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    textWindow.reset();
    WinDestroyMsgQueue(messageQueue);
    WinTerminate(anchorBlock);
    return 0;
}

bool RequestWindow::createWindow(HAB anchorBlock)
{
    char title[255 + 1];
    WinLoadString(anchorBlock, NULLHANDLE, requestWindowTitle, sizeof title, title);
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, "RequestWindow", title, CS_SIZEREDRAW, NULLHANDLE,
                                    requestMenu, &client);
    if (!frame)
        return false;
    // A change posted to the window before it closed was never handled.
    changePosted = false;
    frameWindow = frame;
    clientWindow = client;
    WinSetWindowPtr(client, 0, this);
    scrollBars.attach(frame);
    drag = {};
    textWindow = std::make_unique<TextWindow>(anchorBlock, client, client, TextWindow::windowProcedure, topMargin,
                                              bottomMargin, leftMargin, rightMargin, 0);
    if (!TextWindow::classRegistered() || !textWindow->create(requestTextWindowId))
        return false;
    const auto settings = application.settings.current();
    selectConfiguredFont(*textWindow, *settings);
    readRequests();
    WinShowWindow(frame, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, frame);
    listViewsInWindowMenu(application, frame);
    return true;
}

void RequestWindow::openOrActivate(HWND errorOwner)
{
    if (HWND frame = frameWindow) {
        WinSetActiveWindow(HWND_DESKTOP, frame);
        return;
    }
    bool failed;
    {
        // The main window and a view may both ask at once.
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

void RequestWindow::close()
{
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    WinPostQueueMsg(messageQueue, WM_QUIT, 0, 0);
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

void RequestWindow::onRequestsChanged()
{
    changePosted = false;
    readRequests();
    textWindow->clear();
    redrawAll();
    updateSliderSizes();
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

uint32_t RequestWindow::rowCount() const
{
    return textWindow->rows;
}

RequestRow* RequestWindow::rowAtCursor() const
{
    return asRow(cursor.entryAt(rows, cursor.cursorRow()));
}

void RequestWindow::drawRow(uint32_t row)
{
    if (const RequestRow* entry = asRow(cursor.entryAt(rows, row)))
        drawLine(*entry, row);
}

// Only the drawn characters take the row's colours; a line that the column
// offset leaves empty shows one blank.
void RequestWindow::drawLine(const RequestRow& entry, uint32_t row)
{
    HPS space = textWindow->presentationSpace;
    GpiSetBackColor(space, row == cursor.cursorRow() ? CLR_CYAN : CLR_WHITE);
    GpiSetColor(space, entry.record.marked ? CLR_RED : CLR_DEFAULT);
    const std::string line = requestLineText(entry.record, application.settings.current()->filesBbsPrefix.c_str());
    const size_t column = cursor.columnOffset();
    textWindow->drawText(0, row, column < line.size() ? line.c_str() + column : " ");
}

void RequestWindow::redrawAll()
{
    if (!cursor.topEntry())
        cursor.followTopEntry(rows);
    redrawPage();
    drawSummary();
}

void RequestWindow::redrawPage()
{
    uint32_t row = 0;
    for (ListNode* entry = cursor.topEntry(); entry && row < rowCount(); entry = entry->next, ++row)
        drawLine(*asRow(entry), row);
}

void RequestWindow::drawSummary()
{
    uint32_t count = 0;
    uint64_t bytes = 0;
    for (const ListNode* member = rows.first(); member; member = member->next)
        if (const RequestShown& request = asRow(member)->record; request.marked) {
            ++count;
            bytes += request.size;
        }
    GpiSetBackColor(textWindow->presentationSpace, CLR_WHITE);
    GpiSetColor(textWindow->presentationSpace, CLR_DEFAULT);
    textWindow->drawStatus(requestSummaryText(count, bytes).c_str(), 0);
}

// What a move of the cursor changed is drawn; a line scroll moves the rows
// and draws those whose highlight or entry changed.
void RequestWindow::showMove(ListCursor::Move move)
{
    showListMove(move, cursor, *textWindow, [this](uint32_t row) { drawRow(row); }, [this] { redrawAll(); });
}

void RequestWindow::cursorDown(bool scrollOnly)
{
    showMove(cursor.lineDown(rows, rowCount(), scrollOnly, textWindow->scrollPending));
}

void RequestWindow::cursorUp(bool scrollOnly)
{
    showMove(cursor.lineUp(rows, rowCount(), scrollOnly, textWindow->scrollPending));
}

void RequestWindow::pageDown()
{
    showMove(cursor.pageDown(rows, rowCount()));
}

void RequestWindow::pageUp()
{
    showMove(cursor.pageUp(rows, rowCount()));
}

void RequestWindow::home()
{
    showMove(cursor.home(rows, rowCount()));
}

void RequestWindow::toEnd()
{
    showMove(cursor.end(rows, rowCount()));
}

void RequestWindow::scrollColumns(int32_t by)
{
    cursor.scrollColumns(by);
    textWindow->clear();
    redrawAll();
}

// The mark is the request's, kept with the list; the row shows it.
void RequestWindow::toggleMark(uint32_t row)
{
    RequestRow* shown = asRow(cursor.entryAt(rows, row));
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

void RequestWindow::updateSliderPositions()
{
    scrollBars.updatePositions(cursor.verticalPosition(rows, rowCount()), cursor.horizontalPosition());
}

void RequestWindow::updateSliderSizes()
{
    scrollBars.updateSizes(ListCursor::thumbPercent(rows.count(), rowCount()));
}

void RequestWindow::applyFont(const FontChoice& font)
{
    selectChosenFont(*textWindow, font);
    cursor.fitRows(rows, rowCount());
    scrollBars.sizesChanged();
    WinInvalidateRect(clientWindow, nullptr, FALSE);
}

void RequestWindow::onSize(LONG width, LONG height)
{
    textWindow->resize(width, height);
    cursor.fitRows(rows, rowCount());
    scrollBars.positionsChanged();
    scrollBars.sizesChanged();
}

void RequestWindow::onPaint()
{
    scrollBars.catchUp(cursor.verticalPosition(rows, rowCount()), cursor.horizontalPosition(),
                       ListCursor::thumbPercent(rows.count(), rowCount()));
    textWindow->paint([this] { redrawAll(); });
}

// A character is handled as one even when it also carries a virtual key.
void RequestWindow::onChar(MPARAM mp1, MPARAM mp2)
{
    if (leavesVirtualKey(application, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)) && moveByKey(*this, SHORT2FROMMP(mp2)))
        updateSliderPositions();
}

// Dragging over the rows marks or unmarks each once as the pointer enters it.
void RequestWindow::onMouseMove(POINTL point)
{
    if (!drag.marking())
        return;
    const LONG row = textWindow->rowAt(point.x, point.y);
    if (row >= 0)
        showMove(cursor.moveTo(rows, uint32_t(row)));
    if (drag.entered(row)) {
        toggleMark(uint32_t(row));
        drawSummary();
    }
}

// The entry double-clicked goes, as in the other list windows.
void RequestWindow::onButton2DoubleClick(POINTL point)
{
    const LONG row = textWindow->rowAt(point.x, point.y);
    RequestRow* clicked = row < 0 ? nullptr : asRow(cursor.entryAt(rows, uint32_t(row)));
    if (!clicked)
        return;
    removeRequest(clicked->record.id);
    removeRow(rows, cursor, clicked);
    cursor.followTopEntry(rows);
    textWindow->clear();
    redrawAll();
    updateSliderSizes();
}

void RequestWindow::onVerticalScroll(USHORT code, USHORT slider)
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

void RequestWindow::onHorizontalScroll(USHORT code, USHORT slider)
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

MRESULT RequestWindow::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    RequestWindow* self = objectOf(window);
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
    case WMU_REQUESTS_CHANGED: self->onRequestsChanged(); return 0;
    case WMU_APPLY_FONT: self->applyFont(*static_cast<const FontChoice*>(PVOIDFROMMP(mp1))); return 0;
    case WM_CLOSE: self->close(); return 0;
    default: return WinDefWindowProc(window, message, mp1, mp2);
    }
}
