/*
 * Keeps the table of windows and answers questions about it: who is shown, where a window lies,
 * which frame holds it and what is on top. Handles link parents and children, so walks up or down
 * the tree look each step up in the table and stop at a missing entry. The queries and changes on
 * the tree run under the manager's lock, while the free functions take that lock briefly, copy
 * what they need and release it before a procedure is called or a message goes out. An activation
 * therefore changes the shared state first and tells the windows afterwards.
 */
#include "platform/pm/WindowManager.h"

#include "platform/pm/Desktop.h"
#include "platform/pm/DialogFrame.h"
#include "platform/pm/FrameWindow.h"
#include "platform/pm/Menu.h"
#include "platform/pm/Win.h"

#include <algorithm>

PmThread& pmThread()
{
    thread_local PmThread state;
    return state;
}

WindowManager& WindowManager::instance()
{
    static WindowManager manager;
    return manager;
}

// Classes, queues and the handle counter survive a reset. Since numbering goes on, a handle kept
// from the former desktop does not come to name a new window.
void WindowManager::reset(LONG width, LONG height)
{
    std::lock_guard<std::mutex> hold(lock);
    windows.clear();
    // The two roots have no procedure, queue or surface, so code that reaches them must check for
    // these.
    for (HWND root : {HWND_DESKTOP, HWND_OBJECT}) {
        auto window = std::make_shared<Window>();
        window->handle = root;
        window->style = root == HWND_DESKTOP ? WS_VISIBLE : 0;
        window->cx = width;
        window->cy = height;
        windows[root] = window;
    }
    activeFrame = focus = capture = NULLHANDLE;
    cursor = {};
    modalTurns = {};
    pointer = {0, 0};
}

// Takes the lock itself, so a caller already holding it must use window() instead. The shared
// pointer keeps the record alive even if the window leaves the table meanwhile.
std::shared_ptr<Window> WindowManager::find(HWND handle)
{
    std::lock_guard<std::mutex> hold(lock);
    auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second;
}

Window* WindowManager::window(HWND handle)
{
    auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second.get();
}

// The walk must arrive at the desktop through visible windows. The object root lacks WS_VISIBLE,
// so its descendants count as hidden whatever their own style.
bool WindowManager::isShown(const Window& start)
{
    for (const Window* window = &start; window; window = this->window(window->parent)) {
        if (!window->isVisible())
            return false;
        if (window->handle == HWND_DESKTOP)
            return true;
    }
    return false;
}

// Adds up offsets below the desktop: a child at (10, 5) in a frame at (100, 200) gives (110, 205).
POINTL WindowManager::origin(const Window& start)
{
    POINTL point{0, 0};
    for (const Window* window = &start; window && window->handle != HWND_DESKTOP;
         window = this->window(window->parent)) {
        point.x += window->x;
        point.y += window->y;
    }
    return point;
}

Window* WindowManager::frameOf(HWND handle)
{
    Window* frame = nullptr;
    // Does not stop at the first frame, so a frame nested in another yields the outer one.
    for (Window* window = this->window(handle); window && window->handle > HWND_BOTTOM;
         window = this->window(window->parent))
        if (isFrame(*window))
            frame = window;
    return frame;
}

// Looks at direct children from the bottom up; with duplicate ids the lowest in the z-order wins.
Window* WindowManager::childWithId(const Window& parent, USHORT id)
{
    for (HWND child : parent.children)
        if (Window* window = this->window(child); window && window->id == id)
            return window;
    return nullptr;
}

void WindowManager::invalidate(Window& window, const RECTL* rect, bool includeChildren)
{
    RECTL area = rect ? *rect : RECTL{0, 0, window.cx, window.cy};
    // Clips to the window. For a 100 by 50 window, (-10, -10, 30, 20) becomes (0, 0, 30, 20). An
    // area wholly outside turns out empty and marks nothing.
    area = {std::max(area.xLeft, 0), std::max(area.yBottom, 0), std::min(area.xRight, window.cx),
            std::min(area.yTop, window.cy)};
    if (area.xLeft < area.xRight && area.yBottom < area.yTop) {
        if (window.hasInvalid)
            window.invalid = {std::min(window.invalid.xLeft, area.xLeft), std::min(window.invalid.yBottom, area.yBottom),
                              std::max(window.invalid.xRight, area.xRight), std::max(window.invalid.yTop, area.yTop)};
        else
            window.invalid = area;
        window.hasInvalid = true;
        // A thread without a queue counts as another thread here too, and its change outlasts a
        // paint in progress.
        if (window.queue != pmThread().queue)
            ++window.othersInvalidations;
        if (window.queue)
            window.queue->wake();
    }
    if (!includeChildren)
        return;
    for (HWND handle : window.children)
        if (Window* child = this->window(handle)) {
            // A child at (20, 5) receives (0, 0, 30, 20) as (-20, -5, 10, 15), which its own
            // clipping cuts to (0, 0, 10, 15).
            RECTL inChild{area.xLeft - child->x, area.yBottom - child->y, area.xRight - child->x, area.yTop - child->y};
            invalidate(*child, &inChild, true);
        }
}

namespace {

bool isRunningDialog(const Window& window)
{
    std::shared_ptr<DialogData> dialog = classDataOf<DialogData>(window);
    return dialog && dialog->modal && !dialog->dismissed && window.isVisible();
}

} // namespace

void WindowManager::raise(Window& window)
{
    Window* parent = this->window(window.parent);
    if (!parent)
        return;
    std::vector<HWND>& siblings = parent->children;
    // Must precede the search for a place, because erasing invalidates iterators. A window not yet
    // listed is simply inserted.
    std::erase(siblings, window.handle);
    auto place = siblings.end();
    TID holder = modalTurns.holder;
    bool isMenu = window.windowClass && window.windowClass->name == menuClassName;
    // The search runs from the bottom and stops at the holder's lowest running dialog. With
    // siblings A, D, B and D that dialog, the window lands between A and D; without such a dialog
    // the search ends at the top.
    if (parent->handle == HWND_DESKTOP && holder && window.thread != holder && !isMenu)
        place = std::find_if(siblings.begin(), siblings.end(), [&](HWND handle) {
            const Window* sibling = this->window(handle);
            return sibling && sibling->thread == holder && isRunningDialog(*sibling);
        });
    siblings.insert(place, window.handle);
}

bool WindowManager::modalTurnHeldElsewhere()
{
    // Holding the turn is not enough: with its dialogs hidden or dismissed, the holder blocks
    // nobody.
    TID holder = modalTurns.holder;
    if (!holder || holder == currentThreadId())
        return false;
    Window* desktop = window(HWND_DESKTOP);
    return std::any_of(desktop->children.begin(), desktop->children.end(), [&](HWND handle) {
        const Window* sibling = window(handle);
        return sibling && sibling->thread == holder && isRunningDialog(*sibling);
    });
}

Window* WindowManager::topFrame(HWND except)
{
    Window* desktop = window(HWND_DESKTOP);
    for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it)
        if (Window* candidate = window(*it);
            candidate && candidate->handle != except && candidate->isVisible() && isFrame(*candidate))
            return candidate;
    return nullptr;
}

MRESULT callWindowProcedure(HWND handle, ULONG message, MPARAM mp1, MPARAM mp2)
{
    PFNWP procedure;
    {
        WindowManager& manager = windowManager();
        std::lock_guard<std::mutex> hold(manager.lock);
        Window* window = manager.window(handle);
        if (!window || !window->procedure)
            return 0;
        // Copied under the lock and called after it, so the procedure may call back into the
        // layer. A subclassing takes effect from the next message.
        procedure = window->procedure;
    }
    if (message == WM_LAYER_DESTROYWINDOW)
        return WinDestroyWindow(handle);
    return procedure(handle, message, mp1, mp2);
}

void notifyWindow(HWND handle, ULONG message, MPARAM mp1, MPARAM mp2)
{
    std::shared_ptr<Window> window = windowManager().find(handle);
    if (!window)
        return;
    // Posting to other threads avoids waiting for them, so the receiver may learn of the change
    // later.
    if (pmThread().queue && window->queue == pmThread().queue)
        WinSendMsg(handle, message, mp1, mp2);
    else
        WinPostMsg(handle, message, mp1, mp2);
}

void activateFrame(HWND frame)
{
    WindowManager& manager = windowManager();
    HWND previous, previousFocus, newFocus = NULLHANDLE;
    {
        std::lock_guard<std::mutex> hold(manager.lock);
        Window* window = manager.window(frame);
        // A handle that names no frame changes nothing, whereas null passes on and clears both the
        // active frame and the focus.
        if (frame && (!window || !isFrame(*window)))
            return;
        previous = manager.activeFrame;
        previousFocus = manager.focus;
        if (window) {
            manager.raise(*window);
            newFocus = focusOfFrame(*window);
        }
        manager.activeFrame = frame;
        manager.focus = newFocus;
        if (Desktop* desktop = currentDesktop())
            desktop->markDirty();
    }
    // Sent after the lock is released; the old frame hears of its loss before the new one of its
    // gain, and likewise for the focus below.
    if (previous != frame) {
        if (previous)
            notifyWindow(previous, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMLONG(previous));
        if (frame)
            notifyWindow(frame, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMLONG(frame));
    }
    if (previousFocus != newFocus) {
        if (previousFocus)
            notifyWindow(previousFocus, WM_SETFOCUS, MPFROMLONG(newFocus), MPFROMSHORT(FALSE));
        if (newFocus)
            notifyWindow(newFocus, WM_SETFOCUS, MPFROMLONG(previousFocus), MPFROMSHORT(TRUE));
    }
}
