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
#include "ui/TextFonts.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"
#include "ui/WindowMessages.h"
#include "ui/requests/RequestLineText.h"
#include "ui/view/FileListView.h"

#include <string>

namespace {

std::atomic<bool> registered{false};

constexpr uint32_t requestStackSize = 8192;
constexpr LONG topMargin = 10, bottomMargin = 30, leftMargin = 10, rightMargin = 10;

RequestWindow* objectOf(HWND window)
{
    return static_cast<RequestWindow*>(WinQueryWindowPtr(window, 0));
}

RequestEntry* asEntry(ListNode* node)
{
    return static_cast<RequestEntry*>(node);
}

} // namespace

RequestWindow::RequestWindow(Application& application)
    : WorkerThread(&application, nullptr, requestStackSize, false, false), application(application),
      requests(application.pendingRequests), frameFlags(Application::listFrameFlags), cursor(requests.entries())
{
    if (!registered && WinRegisterClass(NULLHANDLE, "RequestWindow", windowProcedure, CS_SIZEREDRAW, 4))
        registered = true;
}

RequestWindow::~RequestWindow() = default;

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

// Steps 1 to 5 of a discard, under the lock; the view is told by a post,
// which never waits for its thread.
bool RequestWindow::removeEntry(RequestEntry* entry)
{
    PendingRequests::Lock hold(requests);
    if (!requests.contains(entry))
        return false;
    cursor.entryLeaving(entry);
    list().unlink(entry);
    requests.noteChange();
    cursor.followTopEntry(list());
    if (entry->ownerView)
        FileListView::tellView(application, entry->ownerView, WMU_REQUEST_GONE, entry->id);
    delete entry;
    return true;
}

void RequestWindow::discardRequest(uint32_t requestId)
{
    bool removed;
    {
        PendingRequests::Lock hold(requests);
        RequestEntry* entry = requests.find(requestId);
        removed = entry && removeEntry(entry);
    }
    if (removed)
        requestsChanged();
}

void RequestWindow::showNewRequests()
{
    {
        PendingRequests::Lock hold(requests);
        cursor.followTopEntry(list());
    }
    requestsChanged();
}

// A burst of changes (a search discarding, a view marking fast) posts one
// message; the window clears the flag before it redraws, so nothing made
// after the redraw began goes unshown.
void RequestWindow::requestsChanged()
{
    HWND client = clientWindow;
    if (client && !changePosted.exchange(true) && !WinPostMsg(client, WMU_REQUESTS_CHANGED, 0, 0))
        changePosted = false;
}

void RequestWindow::onRequestsChanged()
{
    changePosted = false;
    textWindow->clear();
    redrawAll();
    updateSliderSizes();
}

ObjectList& RequestWindow::list()
{
    return requests.entries();
}

uint32_t RequestWindow::rows() const
{
    return textWindow->rows;
}

RequestEntry* RequestWindow::entryAtCursor()
{
    return asEntry(cursor.entryAt(list(), cursor.cursorRow()));
}

void RequestWindow::drawRow(uint32_t row)
{
    PendingRequests::Lock hold(requests);
    if (const RequestEntry* entry = asEntry(cursor.entryAt(list(), row)))
        drawLine(*entry, row);
}

// Only the drawn characters take the row's colours; a line that the column
// offset leaves empty shows one blank.
void RequestWindow::drawLine(const RequestEntry& entry, uint32_t row)
{
    HPS space = textWindow->presentationSpace;
    GpiSetBackColor(space, row == cursor.cursorRow() ? CLR_CYAN : CLR_WHITE);
    GpiSetColor(space, entry.isMarked() ? CLR_RED : CLR_DEFAULT);
    const std::string line = requestLineText(entry, application.settings.current()->filesBbsPrefix);
    const size_t column = cursor.columnOffset();
    textWindow->drawText(0, row, column < line.size() ? line.c_str() + column : " ");
}

void RequestWindow::redrawAll()
{
    PendingRequests::Lock hold(requests);
    if (!cursor.topEntry())
        cursor.followTopEntry(list());
    redrawPage();
    drawSummary();
}

void RequestWindow::redrawPage()
{
    PendingRequests::Lock hold(requests);
    uint32_t row = 0;
    for (ListNode* entry = cursor.topEntry(); entry && row < rows(); entry = entry->next, ++row)
        drawLine(*asEntry(entry), row);
}

void RequestWindow::drawSummary()
{
    uint32_t count = 0;
    uint64_t bytes = 0;
    PendingRequests::Lock hold(requests);
    for (const RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
        if (entry->isMarked()) {
            ++count;
            bytes += entry->size;
        }
    GpiSetBackColor(textWindow->presentationSpace, CLR_WHITE);
    GpiSetColor(textWindow->presentationSpace, CLR_DEFAULT);
    textWindow->drawStatus(requestSummaryText(count, bytes).c_str(), 0);
}

// What a move of the cursor changed is drawn; a line scroll moves the rows
// and draws those whose highlight or entry changed.
void RequestWindow::showMove(ListCursor::Move move)
{
    PendingRequests::Lock hold(requests);
    showListMove(move, cursor, *textWindow, [this](uint32_t row) { drawRow(row); }, [this] { redrawAll(); });
}

void RequestWindow::cursorDown(bool scrollOnly)
{
    PendingRequests::Lock hold(requests);
    showMove(cursor.lineDown(list(), rows(), scrollOnly, textWindow->scrollPending));
}

void RequestWindow::cursorUp(bool scrollOnly)
{
    PendingRequests::Lock hold(requests);
    showMove(cursor.lineUp(list(), rows(), scrollOnly, textWindow->scrollPending));
}

void RequestWindow::pageDown()
{
    PendingRequests::Lock hold(requests);
    showMove(cursor.pageDown(list(), rows()));
}

void RequestWindow::pageUp()
{
    PendingRequests::Lock hold(requests);
    showMove(cursor.pageUp(list(), rows()));
}

void RequestWindow::home()
{
    PendingRequests::Lock hold(requests);
    showMove(cursor.home(list(), rows()));
}

void RequestWindow::toEnd()
{
    PendingRequests::Lock hold(requests);
    showMove(cursor.end(list(), rows()));
}

void RequestWindow::scrollColumns(int32_t by)
{
    PendingRequests::Lock hold(requests);
    cursor.scrollColumns(by);
    textWindow->clear();
    redrawAll();
}

void RequestWindow::toggleMark(uint32_t row)
{
    PendingRequests::Lock hold(requests);
    if (RequestEntry* entry = asEntry(cursor.entryAt(list(), row))) {
        entry->flags ^= RequestEntry::Marked;
        requests.noteMarksChange();
        drawRow(row);
    }
}

void RequestWindow::updateSliderPositions()
{
    PendingRequests::Lock hold(requests);
    scrollBars.updatePositions(cursor.verticalPosition(list(), rows()), cursor.horizontalPosition());
}

void RequestWindow::updateSliderSizes()
{
    uint32_t thumb;
    {
        PendingRequests::Lock hold(requests);
        thumb = ListCursor::thumbPercent(list().count(), rows());
    }
    scrollBars.updateSizes(thumb);
}

void RequestWindow::applyFont(const FontChoice& font)
{
    selectChosenFont(*textWindow, font);
    {
        PendingRequests::Lock hold(requests);
        cursor.fitRows(list(), rows());
    }
    scrollBars.sizesChanged();
    WinInvalidateRect(clientWindow, nullptr, FALSE);
}

void RequestWindow::onSize(LONG width, LONG height)
{
    textWindow->resize(width, height);
    {
        PendingRequests::Lock hold(requests);
        cursor.fitRows(list(), rows());
    }
    scrollBars.positionsChanged();
    scrollBars.sizesChanged();
}

void RequestWindow::onPaint()
{
    {
        PendingRequests::Lock hold(requests);
        scrollBars.catchUp(cursor.verticalPosition(list(), rows()), cursor.horizontalPosition(),
                           ListCursor::thumbPercent(list().count(), rows()));
    }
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
    PendingRequests::Lock hold(requests);
    if (row >= 0)
        showMove(cursor.moveTo(list(), uint32_t(row)));
    if (drag.entered(row)) {
        toggleMark(uint32_t(row));
        drawSummary();
    }
}

// The entry double-clicked goes, as in the other list windows.
void RequestWindow::onButton2DoubleClick(POINTL point)
{
    const LONG row = textWindow->rowAt(point.x, point.y);
    PendingRequests::Lock hold(requests);
    RequestEntry* clicked = row < 0 ? nullptr : asEntry(cursor.entryAt(list(), uint32_t(row)));
    if (!clicked)
        return;
    removeEntry(clicked);
    textWindow->clear();
    redrawAll();
    updateSliderSizes();
}

void RequestWindow::onVerticalScroll(USHORT code, USHORT slider)
{
    switch (code) {
    case SB_SLIDERPOSITION: {
        PendingRequests::Lock hold(requests);
        showMove(cursor.releaseSlider(list(), rows(), slider));
        break;
    }
    case SB_SLIDERTRACK: {
        if (!application.settings.current()->scrollTracking)
            return;
        PendingRequests::Lock hold(requests);
        const ListCursor::SliderStep step = cursor.dragSlider(list(), rows(), slider);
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
    {
        PendingRequests::Lock hold(requests);
        const ColumnScroll scroll = scrollColumnsByBar(cursor, code, slider);
        if (scroll == ColumnScroll::Ignored)
            return;
        if (scroll == ColumnScroll::Moved) {
            textWindow->clear();
            redrawAll();
        }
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
