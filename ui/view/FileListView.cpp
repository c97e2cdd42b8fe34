/*
 * Runs one view of a file list, with its window and message loop, on a thread of its own. open()
 * hands the view to the application's open views, which start run(): it opens the document,
 * creates the window, dispatches messages until the frame is gone and no box is up, then winds
 * down in a fixed order. Other threads reach a view through its id and posted messages. The frame
 * handle, the modal count and the `initializing` flag together decide when a quit really ends the
 * loop.
 */
#include "ui/view/FileListView.h"

#include "ui/KeptRequests.h"

#include "base/StringHelpers.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "config/FontChoice.h"
#include "dialogs/ShowMessage.h"
#include "platform/dos/Threads.h"
#include "platform/pm/Win.h"
#include "requests/PendingRequests.h"
#include "resources/StringIds.h"
#include "resources/WindowIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/Application.h"
#include "ui/TextFonts.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"
#include "ui/WindowMessages.h"
#include "ui/view/ViewMessages.h"

#include <string>

namespace {

// Shared by all views: the class is registered once for the process, and a later view tries again
// if that failed.
std::atomic<bool> registered{false};

constexpr uint32_t viewStackSize = 16384;
constexpr LONG topMargin = 10, bottomMargin = 30, leftMargin = 10, rightMargin = 10;
constexpr LONG pageRows = 25, pageColumns = 80;

// Null for a window whose pointer createWindow() has not yet stored.
FileListView* objectOf(HWND window)
{
    return static_cast<FileListView*>(WinQueryWindowPtr(window, 0));
}

LONG sysValue(LONG value)
{
    return WinQuerySysValue(HWND_DESKTOP, value);
}

// Raised before use, so the first view gets id 1 and 0 stays free to mean no view.
std::atomic<uint32_t> lastViewId{0};

} // namespace

// Runs on the thread of whoever opens the view, so no window is made here; a window belongs to the
// thread that creates it, and that has to be the view's own.
FileListView::FileListView(Application& application, const FileListDef& list)
    : WorkerThread(viewStackSize), application(application), id(++lastViewId), document(list),
      searchThread(*this), saveThread(*this), frameFlags(Application::listFrameFlags), cursor(document.buffer),
      notModal(true, application.openViews)
{
    // The view is idle again when they end.
    searchThread.endSignal = &application.openViews;
    saveThread.endSignal = &application.openViews;
    // The 4 extra bytes of each window hold the pointer to its view, stored at offset 0.
    if (!registered && WinRegisterClass(NULLHANDLE, "ViewFileListWindow", windowProcedure, CS_SIZEREDRAW, 4))
        registered = true;
}

FileListView::~FileListView()
{
    // A view that ran has already done both at the end of run(); this serves one whose thread
    // never started.
    textWindow.reset();
    document.close();
}

std::shared_ptr<const Configuration> FileListView::settings() const
{
    return application.settings.current();
}

bool FileListView::classRegistered()
{
    return registered;
}

bool FileListView::open(std::unique_ptr<FileListView> view, HWND errorOwner)
{
    // The reference is taken first because `view` is empty once it has been moved into start().
    OwnedThreads<FileListView>& views = view->application.openViews;
    if (registered && views.start(std::move(view)) != startFailed)
        return true;
    showMessage(errorOwner, messageError, threadErrorTitle, threadStartErrorText);
    return false;
}

void FileListView::tellView(Application& application, uint32_t viewId, ULONG message, uint32_t requestId)
{
    // The lock keeps the list steady during the walk. A view that has gone, or has no client
    // window, is passed over without notice.
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    for (const auto& view : application.openViews) {
        if (view->id == viewId) {
            if (HWND client = view->client)
                WinPostMsg(client, message, MPFROMLONG(requestId), 0);
            return;
        }
    }
}

// Idle means no box of the view is up and neither of its inner threads is at work.
bool FileListView::isIdle() const
{
    return notModal && !searchThread.running && !saveThread.running;
}

FileListView::Modal::Modal(FileListView& view) : view(view)
{
    // Depth and flag change under one lock, so that a box closing at the same moment cannot leave
    // them at odds.
    std::lock_guard<std::mutex> hold(view.modalLock);
    ++view.modalDepth;
    view.notModal = false;
}

FileListView::Modal::~Modal()
{
    view.leaveModal();
}

// Boxes may nest: with two up, the first to close brings the depth to 1 and returns, and only the
// second reaches 0 and makes the view free again. While the view is being set up there is no frame
// yet either, and `initializing` keeps the boxes of that time from posting a quit.
void FileListView::leaveModal()
{
    {
        std::lock_guard<std::mutex> hold(modalLock);
        if (--modalDepth > 0)
            return;
        notModal = true;
    }
    // A quit that came while the box was up did not end the loop.
    if (!frame && !initializing)
        WinPostQueueMsg(messageQueue, WM_QUIT, 0, 0);
}

uint32_t FileListView::run()
{
    anchorBlock = WinInitialize(0);
    messageQueue = WinCreateMsgQueue(anchorBlock, 0);
    // Stays set until createWindow() succeeds; until then other views do not place themselves by
    // this one.
    initializing = true;
    if (createWindow()) {
        // A quit that comes while a box or file dialog of the view is up, or
        // before the window is gone, does not end the view.
        QMSG message;
        for (;;) {
            // WinGetMsg gives false only for WM_QUIT. One that is not accepted is dropped and the
            // loop goes on, so a later one must be posted to end it.
            if (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
                WinDispatchMsg(anchorBlock, &message);
            else if (notModal && !frame)
                break;
        }
    }
    // Already null after close(). A handle is left when createWindow() failed after making the
    // frame.
    if (HWND leftOver = frame.exchange(NULLHANDLE))
        WinDestroyWindow(leftOver);
    client = NULLHANDLE;
    // The inner threads work on this view, so they must have ended before its text window and
    // document are taken down.
    waitForInnerThreads();
    // The requests made in the view stay pending; they only lose their way back.
    application.pendingRequests.forgetView(id);
    textWindow.reset();
    WinDestroyMsgQueue(messageQueue);
    WinTerminate(anchorBlock);
    // Out of the open views first: nobody reaches the document any more
    // as it closes (a packed list's directory goes, a result's files).
    application.openViews.leave(*this);
    // The object is still used after leave(), which therefore must not destroy it before this
    // thread is done.
    document.close();
    return 0;
}

// A search has nobody to show its result to any more and stops; a list
// being saved is saved to the end.
void FileListView::waitForInnerThreads()
{
    // Set before either join, so the search can wind down while the save is being finished.
    searchThread.stop = true;
    saveThread.join();
    searchThread.join();
}

// On failure nothing is undone here: run() skips the loop and clears away whatever was made.
bool FileListView::createWindow()
{
    if (!openDocument() || !readFirstWindow())
        return false;
    markKeptRequests(application, *this);
    arrivedFiles.read(application.requestHistory);
    makeTitle();
    HWND clientWindow = NULLHANDLE;
    HWND frameWindow = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, "ViewFileListWindow", title, 0, NULLHANDLE,
                                          viewMenu, &clientWindow);
    if (!frameWindow)
        return false;
    // From here tellView() can post to the view. Such messages wait in the queue until run()
    // starts its loop, when everything below is in place.
    frame = frameWindow;
    client = clientWindow;
    scrollBars.attach(frameWindow);
    // Removals are posted to the client from now on: those that went
    // before are dropped here.
    marks.dropGone(application.pendingRequests);
    // Until this is set, and the text window exists, windowProcedure() leaves all messages to the
    // default procedure.
    WinSetWindowPtr(clientWindow, 0, this);
    textWindow = std::make_unique<TextWindow>(anchorBlock, clientWindow, clientWindow, TextWindow::windowProcedure,
                                              topMargin, bottomMargin, leftMargin, rightMargin, 0);
    if (!TextWindow::classRegistered() || !textWindow->create(viewTextWindowId))
        return false;
    const auto settings = this->settings();
    selectConfiguredFont(*textWindow, *settings);
    // Comes after the text window and its font, because sizing the frame brings a WM_SIZE, and
    // onSize() and the size itself depend on both.
    placeWindow();
    addViewToWindowMenus(application, *this);
    // Cleared before notify(), so that whoever it wakes finds the view ready.
    initializing = false;
    application.openViews.notify();
    // A remembered offset is used only if the list still has the size it had then; in a list of
    // another size it could point into the middle of some other line.
    if (lineAtOpen && lineAtOpen->listSize == document.openedSize)
        WinPostMsg(clientWindow, WMU_SHOW_OFFSET, MPFROMLONG(lineAtOpen->offset), 0);
    return true;
}

// Unpacking may take a while and its boxes are the view's; it walks the
// archivers of the settings the view opened with.
bool FileListView::openDocument()
{
    // Held for the whole opening, so the view does not count as idle while it unpacks.
    Modal boxes(*this);
    Failure failure;
    if (document.open(*settings(), failure))
        return true;
    showFailure(HWND_DESKTOP, failure);
    return false;
}

// An empty list is shown as an empty view.
bool FileListView::readFirstWindow()
{
    document.buffer.updateFileSize();
    if (cursor.open())
        return true;
    Modal box(*this);
    showMessage(HWND_DESKTOP, messageError, fileErrorTitle, readErrorText, document.path);
    return false;
}

void FileListView::makeTitle()
{
    std::string text = document.isResult ? std::string("Suchergebnis: ") + document.path
                                         : document.def.displayLine(FileListDef::NodeColumn | FileListDef::DescriptionColumn);
    // Longer text is cut, with one byte left for the closing zero.
    copyBounded(title, text.c_str(), sizeof title - 1);
}

// Room for 25 rows of 80 characters, below and right of the view opened
// last, or at the top left.
void FileListView::placeWindow()
{
    const LONG height = pageRows * textWindow->pitch() + 2 * sysValue(SV_CYTITLEBAR) + 2 * sysValue(SV_CYSIZEBORDER) +
                        topMargin + bottomMargin;
    const LONG width = pageColumns * textWindow->charWidth + 2 * sysValue(SV_CXSIZEBORDER) + sysValue(SV_CXVSCROLL) +
                       leftMargin;
    HWND previous = NULLHANDLE;
    {
        // Searched from the newest view back. The lock is released before any window call.
        std::lock_guard<std::mutex> hold(application.openViews.lock);
        for (auto view = application.openViews.rbegin(); view != application.openViews.rend() && !previous; ++view)
            if (view->get() != this && !(*view)->initializing && (*view)->frame)
                previous = (*view)->frame;
    }
    SWP before{};
    // Presentation Manager counts y upwards from the bottom, so this puts the top edge at the top
    // of the screen: 768 high with a window of 500 gives y = 268.
    LONG x = 0, y = sysValue(SV_CYSCREEN) - height;
    // If the other view closed after the lock was released, the query fails and the place at the
    // top left is kept.
    if (previous && WinQueryWindowPos(previous, &before)) {
        x = before.x + sysValue(SV_CXSIZEBORDER) + sysValue(SV_CXMINMAXBUTTON) / 2;
        // The new top edge lies one border and one title bar below the old one. With the old
        // window at y 268 and 500 high, a border of 4 and a title bar of 20, a new window of 500
        // gets 768 - 4 - 20 - 500 = 244.
        y = before.y + before.cy - sysValue(SV_CYSIZEBORDER) - sysValue(SV_CYTITLEBAR) - height;
    }
    WinSetWindowPos(frame, HWND_TOP, x, y, width, height, SWP_SHOW | SWP_MOVE | SWP_SIZE);
    WinSetActiveWindow(HWND_DESKTOP, frame);
}

void FileListView::close()
{
    removeViewFromWindowMenus(application, *this);
    // The handle is cleared as it is taken, so the window is destroyed once only and the loop
    // finds no frame when the quit below arrives.
    if (HWND frameWindow = frame.exchange(NULLHANDLE))
        WinDestroyWindow(frameWindow);
    client = NULLHANDLE;
    // If a box is still up, the loop drops this quit and leaveModal() posts another when the last
    // box closes.
    WinPostQueueMsg(messageQueue, WM_QUIT, 0, 0);
}

void FileListView::onSize(LONG width, LONG height)
{
    // Resizing comes first because it settles the number of rows that the cursor is then fitted
    // to.
    textWindow->resize(width, height);
    cursor.fitRows(textWindow->rows);
    scrollBars.positionsChanged();
    scrollBars.sizesChanged();
    redrawPage();
}

// The line comes first on the page, with the cursor on it.
void FileListView::showOffset(uint32_t offset)
{
    // If the jump fails the page stays as it is, but the view still comes to the front.
    if (cursor.jumpTo(offset)) {
        redrawPage();
        updateSliderPositions();
    }
    WinSetActiveWindow(HWND_DESKTOP, frame);
}

// Unlike showOffset(), it does not change which window is active.
void FileListView::showFoundEntry(uint32_t offset)
{
    if (cursor.jumpTo(offset)) {
        updateSliderPositions();
        redrawPage();
    }
}

void FileListView::applyFont(const FontChoice& font)
{
    selectChosenFont(*textWindow, font);
    // Another font may change how many rows fit, so the same steps follow as after a new size.
    cursor.fitRows(textWindow->rows);
    scrollBars.positionsChanged();
    scrollBars.sizesChanged();
    redrawPage();
}

MRESULT FileListView::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    FileListView* self = objectOf(window);
    // Messages also arrive while the window is being created, before there is a view or text
    // window to handle them.
    if (!self || !self->textWindow || !self->textWindow->window)
        return WinDefWindowProc(window, message, mp1, mp2);
    switch (message) {
    case WM_SIZE:
        self->onSize(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return 0;
    case WM_PAINT:
        self->onPaint();
        return 0;
    case WM_CHAR:
        self->onChar(mp1, mp2);
        return TRUE;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DBLCLK:
        self->onMouseButton(message, pointOf(mp1));
        return WinDefWindowProc(window, message, mp1, mp2);
    case WM_VSCROLL:
        // The high word of mp2 is the scroll command and the low word the slider position, hence
        // the swapped order.
        self->onVerticalScroll(SHORT2FROMMP(mp2), SHORT1FROMMP(mp2));
        return 0;
    case WM_HSCROLL:
        self->onHorizontalScroll(SHORT2FROMMP(mp2), SHORT1FROMMP(mp2));
        return 0;
    case WM_COMMAND:
        self->onCommand(SHORT1FROMMP(mp1));
        return 0;
    case WMU_REQUEST_GONE:
        self->dropMark(LONGFROMMP(mp1));
        return 0;
    case WMU_SHOW_REQUEST:
        // The mark may have been dropped while the message waited; then nothing is shown.
        if (const RequestMark* mark = self->marks.find(LONGFROMMP(mp1)))
            self->showOffset(mark->offset);
        return 0;
    case WMU_HISTORY_CHANGED:
        self->arrivedFiles.read(self->application.requestHistory);
        self->redrawPage();
        return 0;
    case WMU_SHOW_OFFSET:
        self->showOffset(LONGFROMMP(mp1));
        return 0;
    case WMU_SEARCH_FOUND:
        self->showFoundEntry(LONGFROMMP(mp1));
        return 0;
    case WMU_APPLY_FONT:
        // mp1 carries an address, not a copy, so the sender must keep the font choice alive until
        // this has been handled.
        self->applyFont(*static_cast<const FontChoice*>(PVOIDFROMMP(mp1)));
        return 0;
    case WM_CLOSE:
        self->close();
        return 0;
    default:
        return WinDefWindowProc(window, message, mp1, mp2);
    }
}
