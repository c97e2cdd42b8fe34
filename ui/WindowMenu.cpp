/*
 * Keeps items for the ready views in the window menus and activates a view by menu item or digit
 * key. Changes to the menus first copy frames, thread ids and titles under the openViews lock,
 * then send their messages with the lock released. An item's id is computed from the view's thread
 * id, so inserting, deleting and choosing an item agree without a stored table.
 */
#include "ui/WindowMenu.h"

#include "platform/pm/Win.h"
#include "resources/CommandIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/Application.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <string>
#include <vector>

namespace {

struct ViewItem {
    HWND frame;
    TID thread;
    std::string title;
};

// The sum is cut to 16 bits, so it must not exceed them; thread 5 gives firstViewCommand + 5, from
// which activateViewOfCommand gets 5 back.
USHORT itemId(TID thread)
{
    return USHORT(firstViewCommand + thread);
}

// The views whose windows are ready, other than `except`. The menus belong
// to other threads and are changed by sending, so the list is copied first:
// nothing is sent while openViews is locked.
std::vector<ViewItem> readyViews(Application& application, const FileListView* except)
{
    std::vector<ViewItem> views;
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    for (const auto& view : application.openViews)
        if (view.get() != except && !view->initializing && view->frame)
            views.push_back({view->frame, view->threadId, view->title});
    return views;
}

// The frames of the main window, and of the request and history windows
// when they are open.
std::vector<HWND> otherFrames(Application& application)
{
    std::vector<HWND> frames;
    if (HWND main = application.frameWindow)
        frames.push_back(main);
    if (application.requestWindow)
        if (HWND requests = application.requestWindow->frameWindow)
            frames.push_back(requests);
    if (application.historyWindow)
        if (HWND history = application.historyWindow->frameWindow)
            frames.push_back(history);
    return frames;
}

HWND windowSubmenuOf(HWND frame)
{
    MENUITEM item{};
    // FALSE limits the search to the bar's own items; a frame without a menu, or a bar without
    // this item, gives 0, and insertViewItem then does nothing.
    HWND bar = WinWindowFromID(frame, FID_MENU);
    if (!bar || !WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(windowSubmenu, FALSE), MPFROMP(&item)))
        return NULLHANDLE;
    return item.hwndSubMenu;
}

void insertViewItem(HWND frame, TID thread, const std::string& title)
{
    if (HWND submenu = windowSubmenuOf(frame)) {
        MENUITEM item{MIT_END, MIS_TEXT, 0, itemId(thread), NULLHANDLE, 0};
        WinSendMsg(submenu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(title.c_str()));
    }
}

void deleteViewItem(HWND frame, TID thread)
{
    // TRUE makes the bar search its submenus too, so the submenu's handle is not needed here.
    if (HWND bar = WinWindowFromID(frame, FID_MENU))
        WinSendMsg(bar, MM_DELETEITEM, MPFROM2SHORT(itemId(thread), TRUE), 0);
}

// The frame of the view that `matches`; 0 when none does.
template <class Matches>
HWND viewFrame(Application& application, Matches matches)
{
    // The lock ends with the return, so activate() runs without it. Positions count every entry of
    // openViews, even a view still initializing.
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    uint32_t position = 0;
    for (const auto& view : application.openViews) {
        if (matches(*view, position))
            return view->frame;
        ++position;
    }
    return NULLHANDLE;
}

bool activate(HWND frame)
{
    return frame && WinSetActiveWindow(HWND_DESKTOP, frame);
}

} // namespace

void addViewToWindowMenus(Application& application, FileListView& view)
{
    // One copy serves both directions, the others into this view's menu and this view into theirs,
    // so both use the same set of views.
    std::vector<ViewItem> others = readyViews(application, &view);
    for (const ViewItem& other : others)
        insertViewItem(view.frame, other.thread, other.title);
    std::vector<HWND> frames = otherFrames(application);
    for (const ViewItem& other : others)
        frames.push_back(other.frame);
    for (HWND frame : frames)
        insertViewItem(frame, view.threadId, view.title);
}

void removeViewFromWindowMenus(Application& application, const FileListView& view)
{
    std::vector<HWND> frames = otherFrames(application);
    for (const ViewItem& other : readyViews(application, &view))
        frames.push_back(other.frame);
    for (HWND frame : frames)
        deleteViewItem(frame, view.threadId);
}

void listViewsInWindowMenu(Application& application, HWND frame)
{
    for (const ViewItem& view : readyViews(application, nullptr))
        insertViewItem(frame, view.thread, view.title);
}

bool activateViewAt(Application& application, uint32_t position)
{
    return activate(viewFrame(application, [position](const FileListView&, uint32_t at) { return at == position; }));
}

bool leavesVirtualKey(Application& application, USHORT flags, USHORT character)
{
    if (flags & KC_KEYUP)
        return false;
    // A character key ends here whether or not a view was activated: '2' tries position 2, the
    // third view, and a letter does nothing.
    if (flags & KC_CHAR) {
        if (character >= '0' && character <= '9')
            activateViewAt(application, character - '0');
        return false;
    }
    return flags & KC_VIRTUALKEY;
}

bool activateViewOfCommand(Application& application, ULONG command)
{
    // Below firstViewCommand the unsigned subtraction would wrap to a huge value, so such commands
    // are turned away first.
    if (command < firstViewCommand)
        return false;
    const TID thread = TID(command - firstViewCommand);
    return activate(viewFrame(application, [thread](const FileListView& view, uint32_t) { return view.threadId == thread; }));
}
