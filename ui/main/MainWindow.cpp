/*
 * Shows the catalogue of file lists as rows of text and turns window messages into cursor moves,
 * marks and opened views. The window procedure finds its object through the Application stored in
 * the client's window words, which is set only after the frame exists. Cursor methods compute a
 * move from the catalogue and the current row count, and one common method then draws it. Code
 * that alters the list itself has to call refresh() afterwards, since the cursor holds a pointer
 * to its top entry. The catalogue, the text window and the settings all belong to the Application.
 */
#include "ui/main/MainWindow.h"

#include "config/ConfigurationFile.h"
#include "config/FileListDef.h"
#include "config/FontChoice.h"
#include "config/NodeSettingsFile.h"
#include "dialogs/ListFileChoice.h"
#include "dialogs/ShowMessage.h"
#include "platform/dos/FileSystem.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/StringTable.h"
#include "platform/pm/Win.h"
#include "resources/StringIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/Application.h"
#include "ui/KeptRequests.h"
#include "ui/ListMoveDisplay.h"
#include "ui/RequestBoxes.h"
#include "ui/RequestFollowing.h"
#include "ui/TextFonts.h"
#include "ui/TextWindow.h"
#include "ui/WindowMessages.h"
#include "ui/view/FileListView.h"

#include <atomic>
#include <new>
#include <string>

namespace {

// Set only after a successful registration, so a failed attempt can be repeated.
std::atomic<bool> registered{false};

// The window being made: its WM_CREATE comes before the window pointer is
// set.
thread_local MainWindow* beingCreated = nullptr;

constexpr USHORT titleCapacity = 255;

// Null until create() has stored the window pointer; the window procedure gives messages arriving
// before that to the default procedure.
MainWindow* objectOf(HWND client)
{
    auto* application = static_cast<Application*>(WinQueryWindowPtr(client, 0));
    return application ? &application->mainWindow : nullptr;
}

} // namespace

// This first cursor stands on the list as it is before the configuration is read; create()
// replaces it once the entries are loaded.
MainWindow::MainWindow(Application& application) : application(application), cursor(application.config.fileLists) {}

bool MainWindow::registerClass()
{
    // The 4 extra bytes hold the window pointer at offset 0. CS_SIZEREDRAW makes the whole client
    // repaint after a size change, which onSize() relies on, as it draws nothing itself.
    if (!registered && WinRegisterClass(NULLHANDLE, "MainWindow", windowProcedure, CS_SIZEREDRAW, 4))
        registered = true;
    return registered;
}

bool MainWindow::classRegistered()
{
    return registered;
}

// Requires the text window to exist. The window procedure checks this before it calls a handler;
// other callers have to be sure of it themselves.
TextWindow& MainWindow::text() const
{
    return *application.mainText;
}

bool MainWindow::searchRunning() const
{
    return application.searchThread.running;
}

bool MainWindow::create(ULONG resourceId)
{
    char title[titleCapacity + 1] = "";
    WinLoadString(NULLHANDLE, NULLHANDLE, mainWindowTitle, sizeof title, title);
    HWND client = NULLHANDLE;
    // WM_CREATE arrives inside the call below, on this thread. The pointer is set just around that
    // call, so a later WM_CREATE cannot be taken for this window's.
    beingCreated = this;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &application.frameFlags, "MainWindow", title, 0, NULLHANDLE,
                                    resourceId, &client);
    beingCreated = nullptr;
    if (!frame)
        return false;
    // The handles are stored before anything is loaded, because the message boxes of the loading
    // steps need the client as their owner.
    application.frameWindow = frame;
    application.clientWindow = client;
    WinSetWindowPtr(client, 0, &application);
    loadConfiguration();
    Configuration& config = application.config;
    keepListDialogDirectory(config.listDirectory);
    // Loading may have filled or changed the list under the old cursor, so a new one is made from
    // the entries now present.
    cursor = EntryCursor<FileListDef>(config.fileLists);
    if (config.autoRequestAtStart || autoRequestAtStart)
        runAutoRequestsWithBox(config, application.pendingRequests, client);
    takeKeptRequests(application, client);
    // Published only after the configuration and node settings have been read, so that the first
    // published state is the loaded one.
    application.publishSettings();
    application.requestHistory = RequestHistory(RequestHistory::pathFor(application.configPath.c_str()));
    startFollowingRequests(application);
    return true;
}

// A missing file is not an error worth more than a note; the defaults, or
// what was read before a failure, stay in force.
void MainWindow::loadConfiguration()
{
    const HWND client = application.clientWindow;
    FileInfo info;
    if (!queryFileInfo(application.configPath.c_str(), info))
        showMessage(client, messageInformation, fileErrorTitle, configurationNotOpenedText);
    else if (!::loadConfiguration(application.config, application.configPath.c_str()))
        showMessage(client, messageError, fileErrorTitle, configurationReadErrorText);
    loadNodeSettings();
}

// The settings per node have a file of their own; without one there are none.
void MainWindow::loadNodeSettings()
{
    const std::string path = nodeSettingsPath(application.configPath.c_str());
    int badLine = 0;
    if (path.empty() || ::loadNodeSettings(application.config, path, badLine))
        return;
    const HWND client = application.clientWindow;
    if (badLine == 0)
        showMessage(client, messageError, fileErrorTitle, nodeSettingsReadErrorText, path.c_str());
    else
        showMessage(client, messageError, fileErrorTitle, nodeSettingsLineErrorText, badLine, path.c_str());
}

MRESULT MainWindow::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    // The window pointer is not set yet, so the object comes from beingCreated. Returning 0 lets
    // the creation go on.
    if (message == WM_CREATE && beingCreated) {
        beingCreated->onCreate(window);
        return 0;
    }
    MainWindow* self = objectOf(window);
    if (!self || !self->application.mainText)
        return WinDefWindowProc(window, message, mp1, mp2);
    switch (message) {
    case WM_SIZE:
        self->onSize(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return 0;
    case WM_PAINT:
        return self->onPaint(window, message, mp1, mp2);
    case WM_ACTIVATE:
        self->onActivate(SHORT1FROMMP(mp1));
        return 0;
    case WM_TIMER:
        self->onTimer(SHORT1FROMMP(mp1));
        return 0;
    // Closing only asks the message loop to end. The message is not passed on, and the window is
    // not destroyed here.
    case WM_CLOSE:
        WinPostQueueMsg(self->application.messageQueue, WM_QUIT, 0, 0);
        return 0;
    case WM_BUTTON1DOWN:
        self->onButton1Down();
        return 0;
    case WM_MOUSEMOVE:
        self->onMouseMove(pointOf(mp1));
        return 0;
    case WM_BUTTON1UP:
        self->onButton1Up();
        return 0;
    case WM_BUTTON1DBLCLK:
        self->onDoubleClick(pointOf(mp1));
        return 0;
    case WM_BUTTON2DOWN:
        self->onButton2Down(pointOf(mp1));
        return 0;
    case WM_CHAR:
        self->onChar(mp1, mp2);
        return 0;
    // For both scroll messages the low word of mp2 is the slider position and the high word the
    // scroll code, hence the swapped order of the arguments.
    case WM_VSCROLL:
        self->onVerticalScroll(SHORT2FROMMP(mp2), SHORT1FROMMP(mp2));
        return 0;
    case WM_HSCROLL:
        self->onHorizontalScroll(SHORT2FROMMP(mp2), SHORT1FROMMP(mp2));
        return 0;
    case WM_COMMAND:
        self->commands.run(SHORT1FROMMP(mp1));
        return 0;
    case WMU_JOURNAL_FAILED:
        reportJournalFailure(self->application, window);
        return 0;
    default:
        return WinDefWindowProc(window, message, mp1, mp2);
    }
}

// Runs before create() has stored the handles in the Application, so it works from the handle in
// the message. The scroll bars are attached to the frame, not to the client.
void MainWindow::onCreate(HWND client)
{
    HWND frame = WinQueryWindow(client, QW_PARENT);
    scrollBars.attach(frame);
    popupMenu = WinLoadMenu(client, NULLHANDLE, cataloguePopupMenu);
}

void MainWindow::onSize(LONG width, LONG height)
{
    // The resize comes first because it settles the row count; the cursor is then fitted to the
    // new rows, and the scroll bars are told last.
    text().resize(width, height);
    cursor.fitRows(application.config.fileLists, text().rows);
    scrollBars.sizesChanged();
    scrollBars.positionsChanged();
}

MRESULT MainWindow::onPaint(HWND client, ULONG message, MPARAM mp1, MPARAM mp2)
{
    scrollBars.catchUp(cursor.verticalPosition(application.config.fileLists, text().rows), cursor.horizontalPosition(),
                       ListCursor::thumbPercent(application.config.fileLists.count(), text().rows));
    text().paint([this] { drawAll(); });
    return WinDefWindowProc(client, message, mp1, mp2);
}

void MainWindow::drawEntry(const FileListDef& entry, uint32_t row)
{
    const HPS space = text().presentationSpace;
    // Background and text colour are independent: the cursor row is cyan, a marked entry is red,
    // and a marked entry under the cursor shows both.
    GpiSetBackColor(space, row == cursor.cursorRow() ? CLR_CYAN : CLR_WHITE);
    GpiSetColor(space, (entry.flags & FileListDef::Marked) ? CLR_RED : CLR_DEFAULT);
    std::string line = entry.displayLine(FileListDef::AllColumns);
    const size_t offset = cursor.columnOffset();
    // A line scrolled out completely is drawn as one blank, so the pointer stays within the text.
    // With 40 characters, offset 39 shows the last one and offset 40 the blank.
    text().drawText(0, row, line.size() > offset ? line.c_str() + offset : " ");
}

void MainWindow::drawRow(uint32_t row)
{
    if (const FileListDef* entry = entryAt(row))
        drawEntry(*entry, row);
}

// Follows the links from the top entry until the rows or the entries run out. Rows below the last
// entry are not touched, so a caller whose content may have become shorter needs redrawAll().
void MainWindow::drawAll()
{
    const FileListDef* entry = cursor.topEntry();
    for (uint32_t row = 0; entry && row < text().rows; ++row, entry = entry->next)
        drawEntry(*entry, row);
}

void MainWindow::redrawAll()
{
    text().clear();
    drawAll();
}

void MainWindow::refresh()
{
    // First of all the top entry is found again by its index, as the entry it pointed to may have
    // been replaced or removed. Sizes and drawing depend on it.
    cursor.followTopIndex(application.config.fileLists);
    updateSliderSizes();
    redrawAll();
}

FileListDef* MainWindow::entryAt(uint32_t row) const
{
    return cursor.entryAt(application.config.fileLists, row);
}

// The row counts from the current top entry, so scrolling changes the result. Commands therefore
// fetch the entry once, before they open a dialog.
FileListDef* MainWindow::popupEntry() const
{
    return advance(cursor.topEntry(), unsigned(popupRow));
}

// Does not ask whether a search is running; the caller has to, as toggleMarkAtCursor() does.
void MainWindow::toggleMark(uint32_t row)
{
    if (FileListDef* entry = entryAt(row)) {
        entry->flags ^= FileListDef::Marked;
        drawEntry(*entry, row);
    }
}

void MainWindow::markAll()
{
    for (FileListDef& entry : application.config.fileLists)
        entry.flags |= FileListDef::Marked;
    // Only colours changed and the texts kept their length, so drawing over the old rows is enough
    // and no clearing is needed.
    drawAll();
}

void MainWindow::unmarkAll()
{
    for (FileListDef& entry : application.config.fileLists)
        entry.flags &= ~FileListDef::Marked;
    drawAll();
}

uint32_t MainWindow::countMarked() const
{
    uint32_t marked = 0;
    for (const FileListDef& entry : application.config.fileLists)
        marked += (entry.flags & FileListDef::Marked) ? 1 : 0;
    return marked;
}

// The common end of the cursor methods: the move says what changed, and the two callbacks let the
// display redraw single rows or the whole page.
void MainWindow::show(const ListCursor::Move& move)
{
    showListMove(move, cursor, text(), [this](uint32_t row) { drawRow(row); }, [this] { drawAll(); });
}

void MainWindow::cursorDown(bool scrollOnly)
{
    show(cursor.lineDown(application.config.fileLists, text().rows, scrollOnly, text().scrollPending));
}

void MainWindow::cursorUp(bool scrollOnly)
{
    show(cursor.lineUp(application.config.fileLists, text().rows, scrollOnly, text().scrollPending));
}

void MainWindow::pageDown()
{
    show(cursor.pageDown(application.config.fileLists, text().rows));
}

void MainWindow::pageUp()
{
    show(cursor.pageUp(application.config.fileLists, text().rows));
}

void MainWindow::home()
{
    show(cursor.home(application.config.fileLists, text().rows));
}

void MainWindow::toEnd()
{
    show(cursor.end(application.config.fileLists, text().rows));
}

void MainWindow::moveCursorTo(uint32_t row)
{
    show(cursor.moveTo(application.config.fileLists, row));
}

void MainWindow::scrollColumns(int32_t by)
{
    cursor.scrollColumns(by);
    // Every row shifts, and some may now show less text than before, so the window is cleared
    // first.
    redrawAll();
}

void MainWindow::dragSlider(uint32_t slider)
{
    const OwnedList<FileListDef>& list = application.config.fileLists;
    ListCursor::SliderStep step = cursor.dragSlider(list, text().rows, slider);
    // A small drag is played as single scrolling steps: 3 lines down become three cursorDown(true)
    // calls. Anything but LinesDown goes up here, so a Jumped step has to carry no lines.
    for (uint32_t line = 0; line < step.lines; ++line)
        step.kind == ListCursor::SliderStep::LinesDown ? cursorDown(true) : cursorUp(true);
    if (step.kind == ListCursor::SliderStep::Jumped)
        redrawAll();
}

void MainWindow::updateSliderSizes()
{
    scrollBars.updateSizes(ListCursor::thumbPercent(application.config.fileLists.count(), text().rows));
}

void MainWindow::updateSliderPositions()
{
    scrollBars.updatePositions(cursor.verticalPosition(application.config.fileLists, text().rows),
                               cursor.horizontalPosition());
}

// Does nothing while any view is still initializing. The inner block gives the lock back before
// the new view is opened.
void MainWindow::openList(uint32_t row)
{
    {
        std::lock_guard<std::mutex> hold(application.openViews.lock);
        for (const auto& view : application.openViews)
            if (view->initializing)
                return;
    }
    if (const FileListDef* entry = entryAt(row))
        openView(*entry, application.clientWindow);
}

// False when memory is short or the view could not be opened. Ownership of the view passes to
// open() in either outcome of that call.
bool MainWindow::openView(const FileListDef& list, HWND errorOwner)
{
    std::unique_ptr<FileListView> view(new (std::nothrow) FileListView(application, list));
    return view && FileListView::open(std::move(view), errorOwner);
}

void MainWindow::applyFont(const FontChoice& font)
{
    selectChosenFont(text(), font);
    // Another font can change how many rows fit, so the cursor is fitted again before the scroll
    // bars and the repaint use it. The drawing itself waits for WM_PAINT, which also brings the
    // sliders up to date.
    cursor.fitRows(application.config.fileLists, text().rows);
    scrollBars.sizesChanged();
    WinInvalidateRect(application.clientWindow, nullptr, FALSE);
}
