// Window classes, creating and destroying windows, their relations,
// positions, data and text, and the default window procedure.

#include "platform/pm/CellGeometry.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/FrameWindow.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG doubleClickTime = 500; // milliseconds between the presses of a double click

void markDirty()
{
    if (Desktop* desktop = currentDesktop())
        desktop->markDirty();
}

// False on a thread without a queue, even for a root window, whose queue is null as well.
bool onOwnThread(const Window& window)
{
    return pmThread().queue && window.queue == pmThread().queue;
}

// Expects the lock to be held and the window to be in the table already, since raise() works on
// its record. The list runs from bottom to top, so inserting before a sibling puts the window
// directly below it: C behind B in A, B gives A, C, B.
void insertIntoZOrder(Window& parent, HWND window, HWND insertBehind)
{
    std::erase(parent.children, window);
    if (insertBehind == HWND_BOTTOM) {
        parent.children.insert(parent.children.begin(), window);
        return;
    }
    auto sibling = std::find(parent.children.begin(), parent.children.end(), insertBehind);
    // A sibling that is not a child of this parent is treated like HWND_TOP. Going through raise()
    // keeps the window below another thread's running dialogs.
    if (insertBehind == HWND_TOP || sibling == parent.children.end())
        windowManager().raise(*windowManager().window(window));
    else
        parent.children.insert(sibling, window);
}

Cell blankCell() { return Cell{' ', 437, Black, White}; }

} // namespace

bool applyWindowPos(Window& window, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags,
                    std::vector<SizeChange>& changes)
{
    // The roots have no surface, so they must not be resized here; placeWindow turns their handles
    // away.
    bool resized = (flags & SWP_SIZE) && (cx != window.cx || cy != window.cy);
    if (flags & SWP_MOVE) {
        window.x = x;
        window.y = y;
    }
    if (resized) {
        // The old size is recorded before it is overwritten, because the notices go out later,
        // once the lock is released.
        changes.push_back({window.handle, window.cx, window.cy});
        window.cx = std::max(cx, 0);
        window.cy = std::max(cy, 0);
        window.surface->resize(window.cx, window.cy);
        // Comes after the new size is stored, as the invalid area is clipped to it.
        windowManager().invalidate(window, nullptr, true);
        // Laying out the frame may resize its parts, which are added to the same list of changes.
        if (isFrame(window))
            layoutFrame(window, changes);
    }
    if ((flags & SWP_ZORDER) && windowManager().window(window.parent))
        insertIntoZOrder(*windowManager().window(window.parent), window.handle, insertBehind);
    bool shown = false;
    // Showing a window that is already visible neither repaints it nor counts as shown, so
    // placeWindow does not take it for a newly shown frame.
    if ((flags & SWP_SHOW) && !window.isVisible()) {
        window.style |= WS_VISIBLE;
        shown = true;
        windowManager().invalidate(window, nullptr, true);
    }
    if (flags & SWP_HIDE)
        window.style &= ~WS_VISIBLE;
    return shown;
}

// Registering a name again replaces the class for windows created later. Existing windows hold on
// to their old class record and to the procedure they started with.
BOOL WinRegisterClass(HAB, const char* name, PFNWP procedure, ULONG style, ULONG dataBytes)
{
    if (!name || !*name || !procedure)
        return FALSE;
    auto windowClass = std::make_shared<const WindowClass>(WindowClass{name, procedure, style, dataBytes});
    std::lock_guard hold(windowManager().lock);
    windowManager().classes[name] = windowClass;
    return TRUE;
}

// The new window belongs to the calling thread, which must have a queue. Fails with a null handle
// when the class or the parent is unknown, or when WM_CREATE answers with something other than 0.
HWND WinCreateWindow(HWND parent, const char* className, const char* text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND insertBehind, ULONG id, const void* controlData,
                     const void* presParams)
{
    std::shared_ptr<MessageQueue> queue = pmThread().queue;
    if (!queue || !className)
        return NULLHANDLE;
    HWND handle;
    {
        std::lock_guard hold(windowManager().lock);
        auto found = windowManager().classes.find(className);
        Window* parentWindow = windowManager().window(parent);
        if (found == windowManager().classes.end() || !parentWindow)
            return NULLHANDLE;
        auto window = std::make_shared<Window>();
        handle = window->handle = windowManager().nextHandle++;
        window->windowClass = found->second;
        window->procedure = found->second->procedure;
        window->queue = queue;
        window->thread = queue->thread();
        window->parent = parent;
        // An owner that does not exist is dropped rather than making the call fail.
        window->owner = windowManager().window(owner) ? owner : NULLHANDLE;
        window->id = USHORT(id);
        window->style = style;
        window->x = x;
        window->y = y;
        window->cx = std::max(cx, 0);
        window->cy = std::max(cy, 0);
        window->text = text ? text : "";
        // One slot for every 4 bytes asked for, and at least one: 8 bytes give two slots, at index
        // 0 and 4, and 0 bytes still give the slot at index 0.
        window->words.assign(std::max<ULONG>(found->second->dataBytes / 4, 1), 0);
        window->surface = std::make_shared<Surface>(window->cx, window->cy, blankCell());
        // A new window starts out wholly invalid, so its first paint covers everything; one
        // without an area has nothing to paint.
        window->hasInvalid = window->cx > 0 && window->cy > 0;
        window->invalid = {0, 0, window->cx, window->cy};
        // Must come before the insertion into the z-order, which looks the window up by its
        // handle.
        windowManager().windows[handle] = window;
        insertIntoZOrder(*parentWindow, handle, insertBehind);
    }
    // The lock is released by now and the window is in the table, so the procedure can use its own
    // handle and create children during WM_CREATE.
    CREATESTRUCT create{presParams, controlData, id, insertBehind, owner, cy, cx, y, x, style, text, className, parent};
    if (WinSendMsg(handle, WM_CREATE, MPFROMP(controlData), MPFROMP(&create))) {
        // A refused creation goes through the ordinary destruction, so the procedure also gets
        // WM_DESTROY and children it has already made are removed.
        WinDestroyWindow(handle);
        return NULLHANDLE;
    }
    markDirty();
    return handle;
}

// Tells the window first, while its children still exist, then destroys children and owned
// windows, and removes its own record last. The shared pointer keeps that record usable to the end
// of the call.
BOOL WinDestroyWindow(HWND handle)
{
    std::shared_ptr<Window> window = windowManager().find(handle);
    if (!window || handle <= HWND_BOTTOM)
        return FALSE;
    // callWindowProcedure catches this message before the window's procedure and calls back here
    // on the owning thread.
    if (!onOwnThread(*window))
        return WinSendMsg(handle, WM_LAYER_DESTROYWINDOW, 0, 0) ? TRUE : FALSE;
    {
        std::lock_guard hold(windowManager().lock);
        if (window->destroyed)
            return FALSE;
        // Set before WM_DESTROY is sent: a procedure that destroys its window again while handling
        // that message gets FALSE instead of a second round.
        window->destroyed = true;
    }
    WinSendMsg(handle, WM_DESTROY, 0, 0);

    std::vector<HWND> dependants;
    {
        std::lock_guard hold(windowManager().lock);
        dependants = window->children;
        // Owned windows that lie directly under a root, such as a dialog on the desktop, go along
        // with their owner. Those inside another parent stay until that parent goes.
        for (auto& [other, candidate] : windowManager().windows)
            if (candidate->owner == handle && candidate->parent <= HWND_OBJECT)
                dependants.push_back(other);
    }
    // Works on a copied list without the lock, since each call takes the lock itself and changes
    // the children. A handle that has gone in the meantime just returns FALSE.
    for (HWND dependant : dependants)
        WinDestroyWindow(dependant);

    HWND nextActive = NULLHANDLE;
    bool wasActive;
    {
        std::lock_guard hold(windowManager().lock);
        if (Window* parent = windowManager().window(window->parent))
            std::erase(parent->children, handle);
        windowManager().windows.erase(handle);
        wasActive = windowManager().activeFrame == handle;
        if (wasActive) {
            // With the active frame cleared first, the activateFrame call below finds no previous
            // frame and sends no WM_ACTIVATE to the destroyed one.
            windowManager().activeFrame = NULLHANDLE;
            Window* next = windowManager().topFrame(handle);
            nextActive = next ? next->handle : NULLHANDLE;
        }
        if (windowManager().focus == handle)
            windowManager().focus = NULLHANDLE;
        if (windowManager().capture == handle)
            windowManager().capture = NULLHANDLE;
        if (windowManager().cursor.window == handle)
            windowManager().cursor = {};
    }
    window->queue->forgetWindow(handle);
    if (wasActive && nextActive)
        activateFrame(nextActive);
    markDirty();
    return TRUE;
}

// The roots are in the table but do not count as windows here.
BOOL WinIsWindow(HAB, HWND handle)
{
    return handle > HWND_BOTTOM && windowManager().find(handle) ? TRUE : FALSE;
}

// The z-order relations read the list of children, whose front is the bottom and whose back is the
// top. A root has no parent, so asking for its siblings gives a null handle.
HWND WinQueryWindow(HWND handle, LONG relation)
{
    LockedWindow window(handle);
    if (!window)
        return NULLHANDLE;
    if (relation == QW_PARENT)
        return window->parent;
    if (relation == QW_OWNER)
        return window->owner;
    if (relation == QW_TOP)
        return window->children.empty() ? NULLHANDLE : window->children.back();
    if (relation == QW_BOTTOM)
        return window->children.empty() ? NULLHANDLE : window->children.front();
    Window* parent = windowManager().window(window->parent);
    if (!parent)
        return NULLHANDLE;
    auto self = std::find(parent->children.begin(), parent->children.end(), handle);
    if (relation == QW_NEXT) // the sibling below
        return self == parent->children.begin() ? NULLHANDLE : *(self - 1);
    if (relation == QW_PREV) // the sibling above
        return self + 1 == parent->children.end() ? NULLHANDLE : *(self + 1);
    return NULLHANDLE;
}

HWND WinWindowFromID(HWND parent, ULONG id)
{
    LockedWindow window(parent);
    Window* child = window ? windowManager().childWithId(*window, USHORT(id)) : nullptr;
    return child ? child->handle : NULLHANDLE;
}

BOOL WinQueryWindowPos(HWND handle, SWP* position)
{
    LockedWindow window(handle);
    if (!window || !position)
        return FALSE;
    ULONG state = 0;
    // Windows other than frames keep no such record and report just their visibility, position and
    // size.
    if (auto frame = classDataOf<FrameData>(*window)) {
        state |= frame->maximized ? SWP_MAXIMIZE : 0;
        state |= frame->minimized ? SWP_MINIMIZE : 0;
    }
    *position = SWP{state | (window->isVisible() ? SWP_SHOW : SWP_HIDE), window->cy, window->cx, window->y,
                    window->x, NULLHANDLE, handle};
    return TRUE;
}

BOOL WinQueryWindowRect(HWND handle, RECTL* rect)
{
    LockedWindow window(handle);
    if (!window || !rect)
        return FALSE;
    *rect = RECTL{0, 0, window->cx, window->cy};
    return TRUE;
}

// Changes the window under the lock, then sends the size notices and activates a frame without it,
// because both lead to window procedures.
BOOL placeWindow(HWND handle, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags)
{
    std::vector<SizeChange> changes;
    bool activate = false;
    bool shown;
    {
        LockedWindow window(handle);
        if (!window || handle <= HWND_BOTTOM)
            return FALSE;
        shown = applyWindowPos(*window, insertBehind, x, y, cx, cy, flags, changes);
        // The first top-level frame to appear becomes active by itself when no visible frame is
        // active. Later ones need SWP_ACTIVATE.
        bool frameShown = shown && isFrame(*window) && window->parent == HWND_DESKTOP;
        Window* active = windowManager().window(windowManager().activeFrame);
        activate = ((flags & SWP_ACTIVATE) || (frameShown && (!active || !active->isVisible()))) &&
                   !windowManager().modalTurnHeldElsewhere();
        // Hiding the active frame passes the activation to the topmost visible frame left. From
        // here on the handle names that one, while the hidden frame, already cleared as active,
        // gets no WM_ACTIVATE.
        if ((flags & SWP_HIDE) && windowManager().activeFrame == handle) {
            Window* next = windowManager().topFrame(handle);
            windowManager().activeFrame = NULLHANDLE;
            if (next)
                handle = next->handle, activate = true;
        }
    }
    notifySizes(changes);
    if (activate)
        activateFrame(handle);
    markDirty();
    return TRUE;
}

BOOL WinSetWindowPos(HWND handle, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags)
{
    // The state change sets the frame's place itself, so the move and size flags are removed
    // before the rest, such as z-order or showing, is applied. Otherwise the caller's rectangle
    // would overwrite it.
    if (flags & (SWP_MAXIMIZE | SWP_MINIMIZE | SWP_RESTORE)) {
        if (!setFrameState(handle, flags))
            return FALSE;
        return placeWindow(handle, insertBehind, x, y, cx, cy, flags & ~(SWP_MOVE | SWP_SIZE));
    }
    bool restored = false;
    if (flags & (SWP_MOVE | SWP_SIZE)) {
        // The lock must end with this block: placeWindow takes it again, and it is not recursive.
        LockedWindow window(handle);
        if (window && isFrame(*window) && window->parent == HWND_DESKTOP)
            restored = placeFrameAnew(*window, x, y, cx, cy, flags);
    }
    if (!placeWindow(handle, insertBehind, x, y, cx, cy, flags))
        return FALSE;
    // A minimised frame placed by the program shows its client again.
    if (restored && WinQueryActiveWindow(HWND_DESKTOP) == handle)
        activateFrame(handle);
    return TRUE;
}

BOOL WinShowWindow(HWND handle, BOOL show)
{
    return WinSetWindowPos(handle, NULLHANDLE, 0, 0, 0, 0, show ? SWP_SHOW : SWP_HIDE);
}

// Asks whether the window is shown along with its whole chain of parents. WinQueryWindowPos
// differs: it reports the window's own flag, so a visible child of a hidden frame has SWP_SHOW
// there but gives FALSE here.
BOOL WinIsWindowVisible(HWND handle)
{
    LockedWindow window(handle);
    return window && windowManager().isShown(*window);
}

BOOL WinEnableWindow(HWND handle, BOOL enable)
{
    {
        LockedWindow window(handle);
        if (!window)
            return FALSE;
        ULONG style = enable ? window->style & ~WS_DISABLED : window->style | WS_DISABLED;
        // An unchanged state succeeds without a repaint.
        if (style == window->style)
            return TRUE;
        window->style = style;
        // A control shows whether it is enabled.
        windowManager().invalidate(*window, nullptr, true);
    }
    markDirty();
    return TRUE;
}

// Looks at the window's own flag, so a child of a disabled window can still report that it is
// enabled.
BOOL WinIsWindowEnabled(HWND handle)
{
    LockedWindow window(handle);
    return window && !(window->style & WS_DISABLED);
}

// Another thread's question on the screen keeps the focus: the frame only
// comes up as far as below it.
BOOL WinSetActiveWindow(HWND, HWND handle)
{
    HWND frame;
    bool restore;
    {
        std::lock_guard hold(windowManager().lock);
        // Any window inside a frame will do, and its outermost frame is activated. A null handle
        // fails here, so this call cannot deactivate.
        Window* window = windowManager().frameOf(handle);
        if (!window)
            return FALSE;
        if (windowManager().modalTurnHeldElsewhere()) {
            windowManager().raise(*window);
            markDirty();
            return TRUE;
        }
        frame = window->handle;
        // Dereferenced without a check, so whatever isFrame() accepts must carry a FrameData
        // record.
        restore = classDataOf<FrameData>(*window)->minimized;
    }
    // Restoring comes before the activation and outside the lock, which WinSetWindowPos takes
    // itself.
    if (restore)
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
    activateFrame(frame);
    return TRUE;
}

HWND WinQueryActiveWindow(HWND)
{
    std::lock_guard hold(windowManager().lock);
    return windowManager().activeFrame;
}

// Gives the focus to a window inside a frame and activates that frame if it is not active yet. A
// window outside any frame is refused.
BOOL WinSetFocus(HWND, HWND handle)
{
    HWND frame, previous;
    {
        LockedWindow window(handle);
        Window* frameWindow = windowManager().frameOf(handle);
        if (!window || !frameWindow)
            return FALSE;
        frame = frameWindow->handle;
        // Noted before the activation, so that the frame already has its new focus window on
        // record when activateFrame asks for one.
        classDataOf<FrameData>(*frameWindow)->lastFocus = handle;
        previous = windowManager().focus;
    }
    if (WinQueryActiveWindow(HWND_DESKTOP) != frame)
        activateFrame(frame);
    {
        std::lock_guard hold(windowManager().lock);
        // Read again because activateFrame may have moved the focus and sent its messages. If it
        // already reached this window, nothing is announced twice.
        previous = windowManager().focus;
        windowManager().focus = handle;
    }
    if (previous != handle) {
        if (previous)
            notifyWindow(previous, WM_SETFOCUS, MPFROMLONG(handle), MPFROMSHORT(FALSE));
        notifyWindow(handle, WM_SETFOCUS, MPFROMLONG(previous), MPFROMSHORT(TRUE));
    }
    return TRUE;
}

HWND WinQueryFocus(HWND)
{
    std::lock_guard hold(windowManager().lock);
    return windowManager().focus;
}

// A null handle releases the capture. An unknown one fails and leaves the present capture in
// place.
BOOL WinSetCapture(HWND, HWND handle)
{
    std::lock_guard hold(windowManager().lock);
    if (handle && !windowManager().window(handle))
        return FALSE;
    windowManager().capture = handle;
    return TRUE;
}

HWND WinQueryCapture(HWND)
{
    std::lock_guard hold(windowManager().lock);
    return windowManager().capture;
}

BOOL WinQueryPointerPos(HWND, POINTL* point)
{
    if (!point)
        return FALSE;
    std::lock_guard hold(windowManager().lock);
    *point = windowManager().pointer;
    return TRUE;
}

// Goes through desktop pixels: from a window at (110, 205) to one at (100, 200), the point (3, 4)
// becomes (13, 9). HWND_DESKTOP on either side has origin (0, 0), so it converts to or from screen
// positions.
BOOL WinMapWindowPoints(HWND from, HWND to, POINTL* points, LONG count)
{
    LockedWindow source(from);
    // The lock taken by LockedWindow is held even if the source is unknown, which makes this
    // second lookup valid before the check.
    Window* target = windowManager().window(to);
    if (!source || !target || !points)
        return FALSE;
    POINTL sourceOrigin = windowManager().origin(*source), targetOrigin = windowManager().origin(*target);
    for (LONG i = 0; i < count; ++i) {
        points[i].x += sourceOrigin.x - targetOrigin.x;
        points[i].y += sourceOrigin.y - targetOrigin.y;
    }
    return TRUE;
}

// Screen sizes come from the desktop window, and sizes of window parts are whole character cells.
// An unlisted value gives 0.
LONG WinQuerySysValue(HWND, LONG value)
{
    using namespace CellGeometry;
    switch (value) {
    case SV_CXSCREEN:
    case SV_CYSCREEN: {
        LockedWindow desktop(HWND_DESKTOP);
        return desktop ? (value == SV_CXSCREEN ? desktop->cx : desktop->cy) : 0;
    }
    case SV_CXVSCROLL:
    case SV_CXSIZEBORDER:
    case SV_CXCHAR:
        return cellWidth;
    case SV_CYHSCROLL:
    case SV_CYTITLEBAR:
    case SV_CYSIZEBORDER:
    case SV_CYMINMAXBUTTON:
    case SV_CYMENU:
    case SV_CYCHAR:
        return cellHeight;
    case SV_CXMINMAXBUTTON:
        return 2 * cellWidth;
    case SV_DBLCLKTIME:
        return doubleClickTime;
    default:
        return 0;
    }
}

// Shares the slots of WinSetWindowPtr, so a number and a pointer stored at the same index replace
// one another.
BOOL WinSetWindowULong(HWND handle, LONG index, ULONG value)
{
    return WinSetWindowPtr(handle, index, reinterpret_cast<void*>(uintptr_t(value)));
}

USHORT WinQueryWindowUShort(HWND handle, LONG index)
{
    LockedWindow window(handle);
    return window && index == QWS_ID ? window->id : 0;
}

ULONG WinQueryWindowULong(HWND handle, LONG index)
{
    return ULONG(reinterpret_cast<uintptr_t>(WinQueryWindowPtr(handle, index)));
}

// Window data is kept in slots of 4 bytes; each slot holds a whole pointer.
BOOL WinSetWindowPtr(HWND handle, LONG index, void* pointer)
{
    LockedWindow window(handle);
    // Index 4 is slot 1, while 6 is refused as it falls between slots. Negative values are tested
    // first, since the cast to size_t would turn them into huge ones.
    if (!window || index < 0 || index % 4 || size_t(index / 4) >= window->words.size())
        return FALSE;
    window->words[index / 4] = reinterpret_cast<uintptr_t>(pointer);
    return TRUE;
}

// Null can mean a bad handle, a bad index or a slot that holds null or was not set yet.
void* WinQueryWindowPtr(HWND handle, LONG index)
{
    LockedWindow window(handle);
    if (!window || index < 0 || index % 4 || size_t(index / 4) >= window->words.size())
        return nullptr;
    return reinterpret_cast<void*>(window->words[index / 4]);
}

// Changes this one window and not its class. The caller needs the returned procedure to pass on
// what its own does not handle.
PFNWP WinSubclassWindow(HWND handle, PFNWP procedure)
{
    LockedWindow window(handle);
    if (!window || !procedure)
        return nullptr;
    PFNWP previous = window->procedure;
    window->procedure = procedure;
    return previous;
}

// Asks the window's procedure to take the text, so a class can handle it in its own way; the
// default procedure ends in storeWindowText. The local copy provides a writable buffer that lives
// until the send returns.
BOOL WinSetWindowText(HWND handle, const char* text)
{
    std::string copy = text ? text : "";
    WNDPARAMS params{WPM_TEXT, ULONG(copy.size()), copy.data()};
    return WinSendMsg(handle, WM_SETWINDOWPARAMS, MPFROMP(&params), 0) ? TRUE : FALSE;
}

BOOL storeWindowText(HWND handle, const char* text)
{
    {
        LockedWindow window(handle);
        if (!window)
            return FALSE;
        window->text = text ? text : "";
        // Repaints the window without its children, since its text does not change them.
        windowManager().invalidate(*window, nullptr, false);
    }
    markDirty();
    return TRUE;
}

LONG WinQueryWindowText(HWND handle, LONG capacity, char* buffer)
{
    LockedWindow window(handle);
    if (!window || !buffer || capacity <= 0)
        return 0;
    // One byte is kept for the terminator: "Hello" with a capacity of 4 gives "Hel" and returns 3.
    // The result is the length copied, not the full length of the text.
    LONG length = std::min<LONG>(LONG(window->text.size()), capacity - 1);
    std::memcpy(buffer, window->text.data(), size_t(length));
    buffer[length] = '\0';
    return length;
}

namespace {

// Relies on the mouse messages being numbered without a gap for others between these two.
bool isMouseMessage(ULONG message)
{
    return message >= WM_MOUSEMOVE && message <= WM_BUTTON2DBLCLK;
}

// A child leaves the mouse messages it does not handle to its parent, with
// the position in the parent's pixels: a window drawn over its parent (the
// text window of a list window) lets its parent take clicks and drags.
MRESULT passMouseToParent(HWND handle, ULONG message, MPARAM mp1, MPARAM mp2)
{
    HWND parent;
    POINTL point = pointOf(mp1);
    {
        LockedWindow window(handle);
        // Stops below the roots: a top-level window has no parent that could take the message.
        if (!window || window->parent <= HWND_OBJECT)
            return FALSE;
        parent = window->parent;
        // The window's own offset turns its pixels into the parent's: (3, 4) in a child at (10,
        // 20) becomes (13, 24). If the parent leaves the message to the default procedure too, the
        // next step up adds its offset in turn.
        point.x += window->x;
        point.y += window->y;
    }
    // Sent without the lock, and the parent's answer becomes the child's.
    return WinSendMsg(parent, message, MPFROM2SHORT(USHORT(point.x), USHORT(point.y)), mp2);
}

} // namespace

MRESULT WinDefWindowProc(HWND handle, ULONG message, MPARAM mp1, MPARAM mp2)
{
    if (isMouseMessage(message))
        return passMouseToParent(handle, message, mp1, mp2);
    switch (message) {
    case WM_PAINT: {
        RECTL update;
        // An empty paint that makes the window valid. Without it the window would stay invalid and
        // WM_PAINT would come again.
        WinEndPaint(WinBeginPaint(handle, NULLHANDLE, &update));
        return 0;
    }
    case WM_CLOSE:
        // The window is not destroyed here; the message goes to its queue, and the program's loop
        // decides what follows.
        WinPostMsg(handle, WM_QUIT, 0, 0);
        return 0;
    case WM_SETWINDOWPARAMS: {
        auto* params = static_cast<WNDPARAMS*>(PVOIDFROMMP(mp1));
        return params && (params->fsStatus & WPM_TEXT) && storeWindowText(handle, params->pszText) ? TRUE : FALSE;
    }
    case WM_QUERYWINDOWPARAMS: {
        auto* params = static_cast<WNDPARAMS*>(PVOIDFROMMP(mp1));
        if (!params || !params->pszText)
            return FALSE;
        // The count passed in leaves out the terminator, so the buffer must hold one byte more. A
        // count of 10 allows 11 bytes, and for "Hello" it comes back as 5.
        params->cchText = ULONG(WinQueryWindowText(handle, LONG(params->cchText) + 1, params->pszText));
        return TRUE;
    }
    default:
        return 0;
    }
}
