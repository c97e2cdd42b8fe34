// Standard windows: the frame, its decorations and layout, maximising,
// minimising, and moving and sizing it with the mouse.

#include "platform/pm/FrameWindow.h"

#include "platform/pm/AccelTable.h"
#include "platform/pm/CellGeometry.h"
#include "platform/pm/CellPainter.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Menu.h"
#include "platform/pm/MenuTemplate.h"
#include "platform/pm/ScrollBar.h"
#include "platform/pm/Win.h"

#include <algorithm>

using namespace CellGeometry;

namespace {

// Any one of these flags gives the frame a border one cell wide; of the three, just FCF_SIZEBORDER
// lets pressFrame start sizing.
constexpr ULONG borderFlags = FCF_SIZEBORDER | FCF_DLGBORDER | FCF_BORDER;
// The two minimums bound sizing with the mouse; fitInto may shrink a frame below them when the
// screen is smaller.
constexpr LONG minimumColumns = 16;
constexpr LONG minimumRows = 4;
constexpr LONG iconColumns = 20;

// The frame's state as it is now; other threads change it under the lock.
bool frameStateOf(HWND frame, FrameData& state)
{
    // The shared pointer keeps the data alive while it is copied, even if the window goes away
    // meanwhile.
    std::shared_ptr<FrameData> data = classDataOf<FrameData>(frame);
    if (!data)
        return false;
    // Copying under the lock gives callers a set of fields that belong together. They use the copy
    // without the lock, so it can be out of date by the time they act on it.
    std::lock_guard hold(windowManager().lock);
    state = *data;
    return true;
}

void registerFrameClass()
{
    static std::once_flag once;
    // Frames can be created on several threads; the class is registered once whichever comes
    // first.
    std::call_once(once, [] { WinRegisterClass(NULLHANDLE, frameClassName, frameProcedure, 0, 4); });
}

// The system menu; its items come back as WM_SYSCOMMAND.
HWND createSystemMenu(HWND frame)
{
    MenuTemplate layout{0, MIS_TEXT, 0, "", {menuItem(SC_RESTORE, "~Wiederherstellen"),
                                              menuItem(SC_MAXIMIZE, "Ma~ximieren"), menuItem(SC_MINIMIZE, "Mi~nimieren"),
                                              menuSeparator(), menuItem(SC_CLOSE, "~Schließen\tAlt+F4")}};
    HWND menu = createMenu(HWND_DESKTOP, frame, layout, false, 0);
    if (std::shared_ptr<MenuData> data = classDataOf<MenuData>(menu))
        data->isSystemMenu = true;
    return menu;
}

// Where the parts of the top row stand, in columns from the frame's left edge. Painting and mouse
// hits both take it from partsOf, so what is drawn and what can be pressed agree.
struct FrameParts {
    bool border;
    LONG columns;
    LONG minButton;  // first column of each button, -1 when absent
    LONG maxButton;
    LONG systemMenu;
};

// Buttons are three cells wide and are handed out from the right, maximise first. With a border,
// both buttons and 80 columns, `right` starts at 79, the maximise button gets column 76, the
// minimise button 73, and the system menu column 1. Without a maximise button the minimise button
// moves to 76.
FrameParts partsOf(ULONG flags, LONG width)
{
    FrameParts parts{bool(flags & borderFlags), cellsFor(width, cellWidth), -1, -1, -1};
    LONG right = parts.columns - (parts.border ? 1 : 0);
    if (flags & FCF_MAXBUTTON)
        parts.maxButton = right -= 3;
    if (flags & FCF_MINBUTTON)
        parts.minButton = right -= 3;
    if (flags & FCF_SYSMENU)
        parts.systemMenu = parts.border ? 1 : 0;
    return parts;
}

// The title, centred on the frame as far as it can be, cut to the room
// between the system menu and the first button on the right, so that every
// button stays whole.
void paintTitle(CellPainter& painter, const FrameParts& parts, const char* title, LONG foreground, LONG background)
{
    LONG left = parts.systemMenu >= 0 ? parts.systemMenu + 3 : parts.border ? 1 : 0;
    LONG right = parts.minButton >= 0   ? parts.minButton
                 : parts.maxButton >= 0 ? parts.maxButton
                 : parts.border         ? parts.columns - 1
                                        : parts.columns;
    std::string text = std::string(" ") + title + " ";
    // Too narrow for a letter between its two spaces. The test also keeps the length passed to
    // substr from being negative, which as a size_t would be huge.
    if (right - left < 3)
        return;
    text = text.substr(0, size_t(right - left));
    // After the cut the text is no longer than the room, so the upper bound of the clamp is never
    // below `left`. With 80 columns and room from 4 to 73, " Editor " (8 cells) starts at 36; a
    // longer title is cut to 69 cells, would be centred at 5, and is held at 4.
    LONG start = std::clamp((parts.columns - LONG(text.size())) / 2, left, right - LONG(text.size()));
    painter.text(start, 0, text, foreground, background);
}

// The icon of a minimised frame: a restore button and the title.
void paintIcon(CellPainter painter, LONG columns, const char* title, bool active)
{
    LONG foreground = active ? CLR_WHITE : CLR_PALEGRAY, background = CLR_DARKBLUE;
    painter.repeat(0, 0, columns, ' ', foreground, background);
    painter.text(0, 0, "[\x12]", foreground, background);
    std::string text = std::string(" ") + title;
    // On an icon narrower than the button the length becomes 0 instead of wrapping to a huge
    // size_t.
    painter.text(3, 0, text.substr(0, size_t(std::max<LONG>(columns - 3, 0))), foreground, background);
}

// Paints from one copy of the state, back to front: the top row, the border, a dialog's
// background, then the buttons and the title over the top row. Rows count down from the top, while
// window coordinates count up from the bottom, hence the painter is given the window's height.
void paintFrame(HWND frame)
{
    RECTL update, whole;
    HPS space = WinBeginPaint(frame, NULLHANDLE, &update);
    FrameData state;
    // Null when the window has no frame data; then nothing is drawn, but WinBeginPaint and
    // WinEndPaint still run as a pair.
    FrameData* data = frameStateOf(frame, state) ? &state : nullptr;
    char title[256];
    WinQueryWindowText(frame, sizeof title, title);
    if (data && data->minimized && WinQueryWindowRect(frame, &whole)) {
        bool active = WinQueryActiveWindow(HWND_DESKTOP) == frame;
        paintIcon(CellPainter(space, whole.yTop), cellsFor(whole.xRight, cellWidth), title, active);
    } else if (data && WinQueryWindowRect(frame, &whole)) {
        bool active = WinQueryActiveWindow(HWND_DESKTOP) == frame;
        LONG foreground = active ? CLR_WHITE : CLR_PALEGRAY, background = CLR_DARKBLUE;
        FrameParts parts = partsOf(data->flags, whole.xRight);
        LONG rows = cellsFor(whole.yTop, cellHeight), last = parts.columns - 1;
        CellPainter painter(space, whole.yTop);
        // Line characters of code page 437: double lines for the active frame, single ones
        // otherwise. The corners below make the same choice.
        unsigned char horizontal = active ? 0xCD : 0xC4, vertical = active ? 0xBA : 0xB3;
        painter.repeat(0, 0, parts.columns, parts.border ? horizontal : ' ', foreground, background);
        if (parts.border) {
            painter.text(0, 0, active ? "\xC9" : "\xDA", foreground, background);
            painter.text(last, 0, active ? "\xBB" : "\xBF", foreground, background);
            for (LONG row = 1; row < rows - 1; ++row) {
                painter.repeat(0, row, 1, vertical, foreground, background);
                painter.repeat(last, row, 1, vertical, foreground, background);
            }
            painter.text(0, rows - 1, active ? "\xC8" : "\xC0", foreground, background);
            painter.repeat(1, rows - 1, parts.columns - 2, horizontal, foreground, background);
            painter.text(last, rows - 1, active ? "\xBC" : "\xD9", foreground, background);
        }
        // A dialog's controls stand on the frame's own background.
        if (data->isDialog)
            for (LONG row = 1; row < rows - 1; ++row)
                painter.repeat(1, row, parts.columns - 2, ' ', CLR_BLACK, dialogBackground);
        if (parts.systemMenu >= 0)
            painter.text(parts.systemMenu, 0, "[\xFE]", foreground, background);
        if (parts.minButton >= 0)
            painter.text(parts.minButton, 0, "[\x19]", foreground, background);
        // A maximised frame shows the same sign as the restore button of an icon, since pressFrame
        // then posts SC_RESTORE for this button.
        if (parts.maxButton >= 0)
            painter.text(parts.maxButton, 0, data->maximized ? "[\x12]" : "[\x18]", foreground, background);
        if (data->flags & FCF_TITLEBAR)
            paintTitle(painter, parts, title, foreground, background);
    }
    WinEndPaint(space);
}

// Sends rather than posts, so the client has handled the message when this returns. Its answer is
// dropped, and a frame without a client ignores the message.
void forwardToClient(HWND frame, ULONG message, MPARAM mp1, MPARAM mp2)
{
    if (HWND client = WinWindowFromID(frame, FID_CLIENT))
        WinSendMsg(client, message, mp1, mp2);
}

// There is no sizing at the top edge, because a press in the top row that hits no button moves the
// frame.
enum class Drag { None, Move, SizeLeft, SizeRight, SizeBottom, SizeBottomLeft, SizeBottomRight };

// `start` and `from` are the pointer and the frame as they were at the press and stay fixed during
// the drag. Each step is worked out from them, so a limit reached on the way leaves no error
// behind when the pointer comes back.
struct DragState {
    Drag kind = Drag::None;
    POINTL start{};
    SWP from{};
    bool moved = false;
};

DragState& dragOf(HWND)
{
    // One pointer, one drag at a time, on whichever thread owns that frame.
    thread_local DragState state;
    return state;
}

// Begins a drag that continueDrag carries on with each WM_MOUSEMOVE and WM_BUTTON1UP ends. The
// capture keeps those messages coming to the frame when the pointer leaves it.
void startDrag(HWND frame, Drag kind)
{
    DragState& drag = dragOf(frame);
    drag.kind = kind;
    drag.moved = false;
    // Taken in desktop coordinates: the frame itself moves during the drag, so a point relative to
    // it would shift along.
    WinQueryPointerPos(HWND_DESKTOP, &drag.start);
    WinQueryWindowPos(frame, &drag.from);
    WinSetCapture(HWND_DESKTOP, frame);
}

void continueDrag(HWND frame)
{
    DragState& drag = dragOf(frame);
    POINTL now;
    WinQueryPointerPos(HWND_DESKTOP, &now);
    LONG dx = now.x - drag.start.x, dy = now.y - drag.start.y;
    // The move reported where the button went down is no drag yet.
    if (!drag.moved && dx == 0 && dy == 0)
        return;
    // From now on a pointer back at its starting point places the frame too; otherwise the frame
    // would stay where the step before had put it.
    drag.moved = true;
    SWP to = drag.from;
    if (drag.kind == Drag::Move) {
        WinSetWindowPos(frame, NULLHANDLE, to.x + dx, to.y + dy, 0, 0, SWP_MOVE);
        return;
    }
    bool left = drag.kind == Drag::SizeLeft || drag.kind == Drag::SizeBottomLeft;
    bool right = drag.kind == Drag::SizeRight || drag.kind == Drag::SizeBottomRight;
    bool bottom = drag.kind == Drag::SizeBottom || drag.kind == Drag::SizeBottomLeft || drag.kind == Drag::SizeBottomRight;
    // The dragged edge stops at the edge of the screen.
    LONG minimumWidth = minimumColumns * cellWidth, minimumHeight = minimumRows * cellHeight;
    LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    // The edges opposite the dragged ones, which must stay where they are while the frame is
    // sized.
    LONG rightEdge = drag.from.x + drag.from.cx, topEdge = drag.from.y + drag.from.cy;
    if (right)
        to.cx = std::max(std::min(drag.from.cx + dx, screenWidth - drag.from.x), minimumWidth);
    // The position follows from the limited width, so the right edge stands still. In cells, for a
    // frame at 10 and 50 wide, the right edge is 60: dragging 20 to the left asks for 70, gets 60
    // and lands at 0; dragging 40 to the right asks for 10, gets the minimum of 16 and lands at
    // 44.
    if (left) {
        to.cx = std::max(std::min(drag.from.cx - dx, rightEdge), minimumWidth);
        to.x = rightEdge - to.cx;
    }
    // y grows upwards, so dragging down makes dy negative and the frame taller, with its top edge
    // kept.
    if (bottom) {
        to.cy = std::max(std::min(drag.from.cy - dy, topEdge), minimumHeight);
        to.y = topEdge - to.cy;
    }
    WinSetWindowPos(frame, NULLHANDLE, to.x, to.y, to.cx, to.cy, SWP_MOVE | SWP_SIZE);
}

// Turns a press on the frame into a command or a drag. Commands are posted as WM_SYSCOMMAND, so
// they pass the same checks in systemCommand as those from the menu.
void pressFrame(HWND frame, POINTL point, bool doubleClick)
{
    FrameData state;
    FrameData* data = &state;
    RECTL whole;
    if (!frameStateOf(frame, state) || !WinQueryWindowRect(frame, &whole))
        return;
    // An icon has no parts to tell apart: a press anywhere on it restores the frame, and no drag
    // starts.
    if (data->minimized) {
        WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0);
        return;
    }
    FrameParts parts = partsOf(data->flags, whole.xRight);
    LONG column = columnOf(point.x), row = rowOf(point.y, whole.yTop);
    LONG lastRow = cellsFor(whole.yTop, cellHeight) - 1;
    // An absent button has start -1 and is never hit.
    auto inButton = [&](LONG start) { return start >= 0 && column >= start && column < start + 3; };
    if (row == 0) {
        // The buttons are tested before the title, so a double click on one of them does not count
        // as a double click on the title.
        if (inButton(parts.systemMenu) && data->systemMenu) {
            if (doubleClick)
                WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, TRUE));
            else
                WinPopupMenu(frame, frame, data->systemMenu, point.x, point.y - cellHeight, 0,
                             PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
        } else if (inButton(parts.minButton)) {
            WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), 0);
        } else if (inButton(parts.maxButton) || doubleClick) {
            // A double click on the title toggles the same way as the button. On a frame without
            // that button systemCommand drops the SC_MAXIMIZE.
            WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(data->maximized ? SC_RESTORE : SC_MAXIMIZE), 0);
        } else {
            startDrag(frame, Drag::Move);
        }
        return;
    }
    if (!(data->flags & FCF_SIZEBORDER) || data->maximized)
        return;
    // The corners belong to the bottom row: column 0 in the last row sizes left and bottom
    // together, column 0 above it sizes the left edge alone. A press inside the border gives
    // Drag::None.
    bool left = column == 0, right = column == parts.columns - 1, bottom = row == lastRow;
    Drag kind = bottom ? (left ? Drag::SizeBottomLeft : right ? Drag::SizeBottomRight : Drag::SizeBottom)
                       : (left ? Drag::SizeLeft : right ? Drag::SizeRight : Drag::None);
    if (kind != Drag::None)
        startDrag(frame, kind);
}

// Moves a position along one axis so that `size` fits on a screen of
// `screen`, then shrinks what is still too large.
void fitInto(LONG& position, LONG& size, LONG screen)
{
    // The size is cut first so that `screen - size` cannot be negative, which std::clamp needs. On
    // a screen of 80, position 70 with size 40 becomes 40 with size 40; size 100 becomes 80 at
    // position 0.
    size = std::min(size, screen);
    position = std::clamp<LONG>(position, 0, screen - size);
}

// Moves a position along one axis as far in as `size` allows; what does
// not fit stands at `pinned`.
void moveIn(LONG& position, LONG size, LONG screen, LONG pinned)
{
    position = size <= screen ? std::clamp<LONG>(position, 0, screen - size) : pinned;
}

SWP positionOf(HWND frame)
{
    // Starts as zeros, which are returned if the window cannot be queried.
    SWP now{};
    WinQueryWindowPos(frame, &now);
    return now;
}

// The first free place of an icon: along the bottom row from the left,
// then the row above (lock held).
POINTL iconPlace(const Window& frame)
{
    LONG width = iconColumns * cellWidth;
    // At least one icon per row, so that a desktop narrower than an icon does not lead to a
    // division by zero below.
    LONG perRow = std::max<LONG>(windowManager().window(HWND_DESKTOP)->cx / width, 1);
    for (LONG slot = 0;; ++slot) {
        // With 80 columns there are four icons of 20 to a row, so slot 5 is the second place in
        // the second row from the bottom: x is 20 cells, y one cell.
        POINTL place{slot % perRow * width, slot / perRow * cellHeight};
        bool taken = false;
        // The frame itself is left out because minimizeFrame has already marked it as minimised.
        // Only an icon exactly on the place takes it. The search ends because there are finitely
        // many windows to take places.
        for (auto& [handle, other] : windowManager().windows)
            taken |= other.get() != &frame && isMinimizedFrame(*other) && other->x == place.x && other->y == place.y;
        if (!taken)
            return place;
    }
}

// The frame to make active when `frame` becomes an icon: the topmost
// other frame that is not one, else the icon itself.
HWND activeAfterMinimizing(HWND frame)
{
    std::lock_guard hold(windowManager().lock);
    Window* desktop = windowManager().window(HWND_DESKTOP);
    // The last child is the topmost, so the search runs backwards.
    for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it)
        if (Window* other = windowManager().window(*it);
            other && other->handle != frame && other->isVisible() && isFrame(*other) && !isMinimizedFrame(*other))
            return other->handle;
    return frame;
}

// `data` is the live state and is written under the lock; `state` is the copy setFrameState took
// before any change, used to decide what to do.
void minimizeFrame(HWND frame, FrameData& data, const FrameData& state)
{
    if (state.minimized)
        return;
    // Asked before anything changes. An inactive frame that is minimised leaves the active window
    // alone.
    bool wasActive = WinQueryActiveWindow(HWND_DESKTOP) == frame;
    POINTL place;
    {
        LockedWindow window(frame);
        // The size and place are saved while the window still has them. `maximized` stays as it
        // is, which is how restoreFrame knows that an icon has to become a maximised frame again.
        data.unminimized = SWP{0, window->cy, window->cx, window->y, window->x, NULLHANDLE, frame};
        // Set before the frame gets its icon size, because layoutFrame leaves the children alone
        // once it sees this.
        data.minimized = true;
        place = iconPlace(*window);
    }
    placeWindow(frame, NULLHANDLE, place.x, place.y, iconColumns * cellWidth, cellHeight, SWP_MOVE | SWP_SIZE);
    if (wasActive)
        activateFrame(activeAfterMinimizing(frame));
}

// Also brings the icon of a maximised frame back, called from restoreFrame.
void maximizeFrame(HWND frame, FrameData& data, const FrameData& state)
{
    SWP now = positionOf(frame);
    {
        std::lock_guard hold(windowManager().lock);
        // Saved only on the way from not maximised to maximised; a second call would otherwise
        // store the full screen as the old place. For an icon the place before minimising counts,
        // not that of the icon.
        if (!state.maximized)
            data.restore = state.minimized ? state.unminimized : now;
        data.maximized = true;
        data.minimized = false;
    }
    placeWindow(frame, HWND_TOP, 0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), SWP_MOVE | SWP_SIZE | SWP_ZORDER);
    if (state.minimized)
        activateFrame(frame);
}

// Back from an icon to what the frame was, or from maximised to its old
// place, fitted to the screen as it is now.
void restoreFrame(HWND frame, FrameData& data, const FrameData& state)
{
    if (!state.minimized && !state.maximized)
        return;
    // The icon of a maximised frame returns to the full screen first. maximizeFrame leaves
    // `restore` untouched here, so a second SC_RESTORE still leads back to the original place.
    if (state.minimized && state.maximized) {
        maximizeFrame(frame, data, state);
        return;
    }
    SWP to = state.minimized ? state.unminimized : state.restore;
    {
        std::lock_guard hold(windowManager().lock);
        data.minimized = false;
        data.maximized = false;
        const Window* desktop = windowManager().window(HWND_DESKTOP);
        // The saved place may come from a larger screen, so it is fitted before use.
        fitInto(to.x, to.cx, desktop->cx);
        fitInto(to.y, to.cy, desktop->cy);
    }
    placeWindow(frame, HWND_TOP, to.x, to.y, to.cx, to.cy, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
    if (state.minimized)
        activateFrame(frame);
}

// A minimised frame that has the focus takes Enter as "restore".
MRESULT frameKey(HWND frame, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1), key = SHORT2FROMMP(mp2);
    bool enter = (flags & KC_VIRTUALKEY) && (key == VK_NEWLINE || key == VK_ENTER);
    FrameData state;
    // Releasing Enter does not count, so one keystroke does not ask twice. FALSE tells the sender
    // that the key was not used.
    if (!enter || (flags & KC_KEYUP) || !frameStateOf(frame, state) || !state.minimized)
        return FALSE;
    WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0);
    return TRUE;
}

// Minimising and maximising need the frame's buttons, whichever way the
// user asks for them.
void systemCommand(HWND frame, USHORT command)
{
    FrameData state;
    if (!frameStateOf(frame, state))
        return;
    // Tested here because the menu offers both commands and a double click on the title asks for
    // SC_MAXIMIZE whether or not the button exists. Restoring and closing need no button.
    if ((command == SC_MINIMIZE && !(state.flags & FCF_MINBUTTON)) ||
        (command == SC_MAXIMIZE && !(state.flags & FCF_MAXBUTTON)))
        return;
    switch (command) {
    case SC_CLOSE:
        // Close is a request to the client, which can decide about it; the frame gets the message
        // itself when there is no client.
        WinPostMsg(WinWindowFromID(frame, FID_CLIENT) ? WinWindowFromID(frame, FID_CLIENT) : frame, WM_CLOSE, 0, 0);
        break;
    case SC_MAXIMIZE:
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE);
        break;
    case SC_MINIMIZE:
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
        break;
    case SC_RESTORE:
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
        break;
    }
}

} // namespace

// The attached data makes a window a frame, not its class name. A window just made by
// createFrameWindow is therefore no frame until attachClassData has run.
bool isFrame(const Window& window)
{
    return bool(classDataOf<FrameData>(window));
}

// Takes the lock itself. If several frames directly on the desktop have FCF_TASKLIST, the first in
// the order of the window table is returned.
HWND mainFrame()
{
    std::lock_guard hold(windowManager().lock);
    for (auto& [handle, window] : windowManager().windows)
        if (auto data = classDataOf<FrameData>(*window); data && (data->flags & FCF_TASKLIST) && window->parent == HWND_DESKTOP)
            return handle;
    return NULLHANDLE;
}

// Takes no lock; iconPlace and activeAfterMinimizing call it with the lock held, so that the state
// cannot change under them.
bool isMinimizedFrame(const Window& window)
{
    auto data = classDataOf<FrameData>(window);
    return data && data->minimized;
}

// Picks the window that gets the focus: the icon itself, else the window remembered in lastFocus,
// else the client, else the frame. The window passed must be a frame, since its data is used
// without a test.
HWND focusOfFrame(Window& frame)
{
    auto data = classDataOf<FrameData>(frame);
    if (data->minimized)
        return frame.handle;
    Window* remembered = windowManager().window(data->lastFocus);
    // The remembered window may be gone or may now belong to another frame, so both are checked
    // before it is used.
    if (remembered && windowManager().frameOf(remembered->handle) == &frame)
        return remembered->handle;
    Window* client = windowManager().childWithId(frame, FID_CLIENT);
    return client ? client->handle : frame.handle;
}

// Hands out the frame's area from the outside in and leaves the rest to the client. In cells, a
// bordered frame of 80 by 25 with a menu has the menu in y 23 and a client of 78 by 22 at 1,1. The
// lock must be held; size changes are collected in `changes`, for notifySizes to report after it
// is released.
void layoutFrame(Window& frame, std::vector<SizeChange>& changes)
{
    auto data = classDataOf<FrameData>(frame);
    // An icon keeps its windows as they were: they are not shown, and the
    // client learns of no size but its own.
    if (data->minimized)
        return;
    bool border = data->flags & borderFlags;
    LONG edge = border ? cellWidth : 0;
    // The border and the title share one row, so having both costs no second one.
    LONG top = frame.cy - ((border || (data->flags & FCF_TITLEBAR)) ? cellHeight : 0);
    LONG bottom = border ? cellHeight : 0;
    LONG left = edge, right = frame.cx - edge;
    auto place = [&](USHORT id, LONG x, LONG y, LONG cx, LONG cy) {
        // Missing parts are skipped, and a frame too small for its parts gives them size 0 instead
        // of a negative one.
        if (Window* child = windowManager().childWithId(frame, id))
            applyWindowPos(*child, NULLHANDLE, x, y, std::max(cx, 0), std::max(cy, 0), SWP_MOVE | SWP_SIZE, changes);
    };
    if (windowManager().childWithId(frame, FID_MENU)) {
        top -= cellHeight;
        place(FID_MENU, left, top, right - left, cellHeight);
    }
    Window* vertical = windowManager().childWithId(frame, FID_VERTSCROLL);
    Window* horizontal = windowManager().childWithId(frame, FID_HORZSCROLL);
    // With a border the scroll bars stand in it; without one they take a
    // column and a row of their own.
    LONG clientRight = vertical && !border ? right - cellWidth : right;
    // The client ends above a horizontal bar that has its own row, and the vertical bar starts at
    // the same height, so the two do not overlap.
    LONG clientBottom = horizontal && !border ? bottom + cellHeight : bottom;
    if (vertical)
        place(FID_VERTSCROLL, border ? right : clientRight, clientBottom, cellWidth, top - clientBottom);
    if (horizontal)
        place(FID_HORZSCROLL, left, border ? 0 : bottom, clientRight - left, cellHeight);
    place(FID_CLIENT, left, clientBottom, clientRight - left, top - clientBottom);
}

void relayoutFrame(HWND frame)
{
    std::vector<SizeChange> changes;
    {
        LockedWindow window(frame);
        if (!window || !isFrame(*window))
            return;
        layoutFrame(*window, changes);
    }
    // Called after the lock is released, because telling a window its new size can run that
    // window's own procedure.
    notifySizes(changes);
}

void notifySizes(const std::vector<SizeChange>& changes)
{
    for (const SizeChange& change : changes) {
        SWP now;
        // A window may have been destroyed since the change was noted, for instance by the handler
        // of an earlier WM_SIZE; it is passed over.
        if (!WinQueryWindowPos(change.window, &now))
            continue;
        // The old size comes from the record, the new one from the window as it is now, so a later
        // change is already included.
        notifyWindow(change.window, WM_SIZE, MPFROM2SHORT(USHORT(change.oldWidth), USHORT(change.oldHeight)),
                     MPFROM2SHORT(USHORT(now.cx), USHORT(now.cy)));
        // WM_SIZE is posted to a window of another thread, which may have
        // painted at its new size before the message came; it paints again
        // once it has taken the size in.
        WinInvalidateRect(change.window, nullptr, TRUE);
    }
}

// Changes between normal, maximised and icon. SWP_MINIMIZE wins over SWP_MAXIMIZE, and with
// neither the frame is restored. Returns false for a window that is not a frame.
bool setFrameState(HWND frame, ULONG flags)
{
    std::shared_ptr<FrameData> data = classDataOf<FrameData>(frame);
    FrameData state;
    if (!data || !frameStateOf(frame, state))
        return false;
    if (flags & SWP_MINIMIZE)
        minimizeFrame(frame, *data, state);
    else if (flags & SWP_MAXIMIZE)
        maximizeFrame(frame, *data, state);
    else
        restoreFrame(frame, *data, state);
    WinInvalidateRect(frame, nullptr, FALSE);
    return true;
}

// Prepares a frame for a position given by the program: it stops being an icon or maximised, and
// the missing values are filled in and fitted to the screen. The arguments are changed in place;
// the result says whether it was an icon. The lock must be held.
bool placeFrameAnew(Window& frame, LONG& x, LONG& y, LONG& cx, LONG& cy, ULONG& flags)
{
    auto data = classDataOf<FrameData>(frame);
    bool wasMinimized = data->minimized;
    // An icon placed by the program comes back at its old size unless the
    // program gives one.
    SWP from = wasMinimized ? data->unminimized : SWP{0, frame.cy, frame.cx, frame.y, frame.x, NULLHANDLE, NULLHANDLE};
    if (!(flags & SWP_MOVE))
        x = from.x, y = from.y;
    if (!(flags & SWP_SIZE))
        cx = from.cx, cy = from.cy;
    data->maximized = false;
    data->minimized = false;
    // A place given by the program replaces the size kept from before the screen shrank, so
    // fitFrameToScreen will not bring that one back.
    data->unshrunk = SWP{};
    const Window* desktop = windowManager().window(HWND_DESKTOP);
    fitInto(x, cx, desktop->cx);
    fitInto(y, cy, desktop->cy);
    // All four values are filled in and may have been moved by the fitting, so all of them have to
    // be applied.
    flags |= SWP_MOVE | SWP_SIZE;
    return wasMinimized;
}

namespace {

// A window's frame on a screen of a new size, its bottom now at `y`: its
// top left corner kept, moved in and shrunk as far as the screen needs,
// the size it had before the screen took some of it away given back as far
// as the screen allows (lock held).
void fitFrameToScreen(Window& frame, FrameData& data, LONG y, LONG width, LONG height,
                      std::vector<SizeChange>& changes)
{
    // `unshrunk.cx` serves as the mark for both values: 0 means no earlier size is kept and the
    // present one counts.
    const LONG cx = data.unshrunk.cx ? data.unshrunk.cx : frame.cx;
    const LONG cy = data.unshrunk.cx ? data.unshrunk.cy : frame.cy;
    LONG x = frame.x, fittedCx = cx, fittedCy = cy;
    // y is the bottom edge, so a height given back must grow downwards to keep the top. In cells:
    // a frame cut from 20 to 15 rows fills a screen of 15; the screen grows to 25, y arrives as
    // 10, and 10 + 15 - 20 puts the bottom at 5 and the top still at 25.
    y += frame.cy - cy;
    fitInto(x, fittedCx, width);
    fitInto(y, fittedCy, height);
    // The full size is kept as long as either direction is still cut, and forgotten once both fit
    // again.
    data.unshrunk = fittedCx < cx || fittedCy < cy ? SWP{0, cy, cx, 0, 0, NULLHANDLE, NULLHANDLE} : SWP{};
    applyWindowPos(frame, NULLHANDLE, x, y, fittedCx, fittedCy, SWP_MOVE | SWP_SIZE, changes);
}

} // namespace

// Adapts the frames on the desktop to a new screen size. Normal frames may be shrunk, dialogs and
// icons are just moved, and maximised frames fill the new screen.
void keepFramesOnScreen(LONG oldHeight, LONG width, LONG height)
{
    std::vector<HWND> maximized;
    std::vector<SizeChange> changes;
    {
        std::lock_guard hold(windowManager().lock);
        // Positions count from the bottom, so adding the change in height keeps the distance from
        // the top of the screen.
        LONG shift = height - oldHeight;
        for (HWND handle : windowManager().window(HWND_DESKTOP)->children) {
            Window* frame = windowManager().window(handle);
            auto data = frame ? classDataOf<FrameData>(*frame) : nullptr;
            if (!data)
                continue;
            // The saved places move along as well, so that a later restore finds the same distance
            // from the top; restoreFrame does the fitting then.
            data->restore.y += shift;
            data->unminimized.y += shift;
            // Noted here and resized at the end, once the lock is released.
            if (data->maximized && !data->minimized) {
                maximized.push_back(handle);
                continue;
            }
            if (!data->minimized && !data->isDialog) {
                fitFrameToScreen(*frame, *data, frame->y + shift, width, height, changes);
                continue;
            }
            // Icons stay in their rows at the bottom, so their y does not take the shift; dialogs
            // keep their distance from the top.
            LONG x = frame->x, y = data->minimized ? frame->y : frame->y + shift;
            moveIn(x, frame->cx, width, 0);
            // A dialog taller than the screen keeps its top in view: 24 rows on a screen of 20
            // give y = -4, and the bottom is what gets cut off.
            moveIn(y, frame->cy, height, height - frame->cy);
            applyWindowPos(*frame, NULLHANDLE, x, y, 0, 0, SWP_MOVE, changes);
        }
    }
    notifySizes(changes);
    for (HWND frame : maximized)
        placeWindow(frame, NULLHANDLE, 0, 0, width, height, SWP_MOVE | SWP_SIZE);
}

MRESULT frameProcedure(HWND frame, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_PAINT:
        paintFrame(frame);
        return 0;
    case WM_ACTIVATE:
        // The colours and the border lines depend on whether the frame is active.
        WinInvalidateRect(frame, nullptr, FALSE);
        forwardToClient(frame, message, mp1, mp2);
        return 0;
    // Menus and controls report to the frame, their owner; the program's code is in the client, so
    // the messages are passed on.
    case WM_COMMAND:
    case WM_CONTROL:
    case WM_VSCROLL:
    case WM_HSCROLL:
        forwardToClient(frame, message, mp1, mp2);
        return 0;
    case WM_CLOSE:
        if (WinWindowFromID(frame, FID_CLIENT))
            forwardToClient(frame, message, mp1, mp2);
        else
            WinDefWindowProc(frame, message, mp1, mp2);
        return 0;
    case WM_SYSCOMMAND:
        systemCommand(frame, SHORT1FROMMP(mp1));
        return 0;
    case WM_CHAR:
        return frameKey(frame, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        pressFrame(frame, pointOf(mp1), message == WM_BUTTON1DBLCLK);
        return TRUE;
    case WM_MOUSEMOVE:
        // The drag state is shared by the frames of a thread, so the capture is checked to make
        // sure that the drag belongs to this frame.
        if (dragOf(frame).kind != Drag::None && WinQueryCapture(HWND_DESKTOP) == frame)
            continueDrag(frame);
        return TRUE;
    case WM_BUTTON1UP:
        if (dragOf(frame).kind != Drag::None) {
            dragOf(frame).kind = Drag::None;
            WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        }
        return TRUE;
    default:
        return WinDefWindowProc(frame, message, mp1, mp2);
    }
}

// Creates the frame without a size and invisible; the caller adds children, places and shows it.
// `data` must not be null, and the window shares it with the caller.
HWND createFrameWindow(HWND parent, HWND owner, const char* title, std::shared_ptr<FrameData> data, USHORT id)
{
    registerFrameClass();
    HWND frame = WinCreateWindow(parent, frameClassName, title, 0, 0, 0, 0, 0, owner, HWND_TOP, id, nullptr, nullptr);
    if (!frame)
        return NULLHANDLE;
    // Messages that arrive during WinCreateWindow find no frame data yet, so code reached from
    // them has to cope with that.
    attachClassData(frame, data);
    if (data->flags & FCF_SYSMENU) {
        HWND systemMenu = createSystemMenu(frame);
        // The menu needs the frame's handle and is therefore made afterwards; the lock is held
        // just to store it, not while its window is created.
        std::lock_guard hold(windowManager().lock);
        data->systemMenu = systemMenu;
    }
    return frame;
}

// Builds the frame first, then its accelerator table, menu, scroll bars and client, all without a
// size. If the table, the menu or the client fails, the whole frame is destroyed and NULLHANDLE
// returned, with `*client` left unwritten.
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, ULONG* createFlags, const char* clientClass, const char* title,
                        ULONG, HMODULE module, ULONG resourceId, HWND* client)
{
    registerScrollBarClass();
    auto data = std::make_shared<FrameData>();
    data->flags = createFlags ? *createFlags : 0;
    ULONG flags = data->flags;
    HWND frame = createFrameWindow(parent, NULLHANDLE, title, data, 0);
    if (!frame)
        return NULLHANDLE;
    bool complete = true;
    if (flags & FCF_ACCELTABLE) {
        HACCEL table = WinLoadAccelTable(NULLHANDLE, module, resourceId);
        complete = WinSetAccelTable(NULLHANDLE, table, frame) && table;
    }
    if (complete && (flags & FCF_MENU))
        complete = WinLoadMenu(frame, module, resourceId) != NULLHANDLE;
    if (flags & FCF_VERTSCROLL)
        WinCreateWindow(frame, scrollBarClassName, "", WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, frame, HWND_TOP,
                        FID_VERTSCROLL, nullptr, nullptr);
    if (flags & FCF_HORZSCROLL)
        WinCreateWindow(frame, scrollBarClassName, "", WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, frame, HWND_TOP,
                        FID_HORZSCROLL, nullptr, nullptr);
    HWND clientWindow = NULLHANDLE;
    if (complete && clientClass) {
        clientWindow = WinCreateWindow(frame, clientClass, "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_BOTTOM, FID_CLIENT,
                                       nullptr, nullptr);
        complete = clientWindow != NULLHANDLE;
    }
    if (!complete) {
        WinDestroyWindow(frame);
        return NULLHANDLE;
    }
    if (client)
        *client = clientWindow;
    if (flags & FCF_SHELLPOSITION) {
        // A shell-placed window fills the screen and follows its size.
        LONG width = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
        // A normal place is set first, so that maximizeFrame has one to save: on 80 columns, 60
        // wide starting at column 10. Restoring the window later leads there.
        WinSetWindowPos(frame, NULLHANDLE, width / 8, height / 8, width * 3 / 4, height * 3 / 4, SWP_MOVE | SWP_SIZE);
        setFrameState(frame, SWP_MAXIMIZE);
    } else {
        relayoutFrame(frame);
    }
    // Shown last, so that the window does not appear before its parts have been laid out.
    if (frameStyle & WS_VISIBLE)
        WinShowWindow(frame, TRUE);
    return frame;
}
