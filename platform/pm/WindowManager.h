#pragma once

#include "platform/pm/MessageQueue.h"
#include "platform/pm/Window.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// What a thread that uses the layer has: its anchor block and its queue.
struct PmThread {
    HAB anchorBlock = NULLHANDLE;
    std::shared_ptr<MessageQueue> queue;
};
PmThread& pmThread();

// A message of the layer itself: destroys a window on its own thread when
// another thread asked for it.
inline constexpr ULONG WM_LAYER_DESTROYWINDOW = 0x0FF0;

// The windows of the process: the handle table, the window classes, the
// z-order (the children of the desktop, bottom first), the active frame,
// the focus and the mouse capture. One lock guards all of it and every
// Window's fields; nothing blocks or calls a window procedure under it.
// Lock order: this lock, then a queue's lock, then the desktop's.
class WindowManager {
public:
    static WindowManager& instance();

    // A new, empty desktop of the given size in pixels.
    void reset(LONG width, LONG height);

    std::shared_ptr<Window> find(HWND handle);

    // The rest expects `lock` to be held.
    Window* window(HWND handle);
    bool isShown(const Window& window);
    // The window's bottom left corner in desktop pixels.
    POINTL origin(const Window& window);
    // The top-level frame that holds the window; null when none does.
    Window* frameOf(HWND handle);
    Window* childWithId(const Window& parent, USHORT id);
    void invalidate(Window& window, const RECTL* rect, bool includeChildren);
    // Brings a window to the top of its siblings; a top-level window of
    // another thread than the one holding the modal turn stays below that
    // thread's running dialogs (menus, which are open only briefly, do not).
    void raise(Window& window);
    // True when a thread other than the caller holds the modal turn and
    // shows a dialog: the caller's windows do not take the focus from it.
    bool modalTurnHeldElsewhere();
    // The topmost visible frame other than `except`.
    Window* topFrame(HWND except);

    std::mutex lock;
    std::map<HWND, std::shared_ptr<Window>> windows;
    std::map<std::string, std::shared_ptr<const WindowClass>> classes;
    std::map<HMQ, std::weak_ptr<MessageQueue>> queues;
    HWND activeFrame = NULLHANDLE;
    HWND focus = NULLHANDLE;
    HWND capture = NULLHANDLE;
    struct TextCursorState {
        HWND window = NULLHANDLE;
        POINTL at{0, 0};
        bool shown = false;
    } cursor;
    POINTL pointer{0, 0};
    // Modal dialogs of different threads take turns (ModalTurn.h): the
    // thread whose dialogs run, how deeply nested, the threads waiting in
    // the order they came, and the one thread that alone may still ask.
    struct ModalTurns {
        TID holder = 0;
        int depth = 0;
        uint64_t nextTicket = 0;
        std::deque<std::pair<uint64_t, HMQ>> waiting;
        TID reservedFor = 0;
    } modalTurns;
    HWND nextHandle = 0x10000;
    HMQ nextQueue = 1;
    HAB nextAnchorBlock = 1;
};

// The window manager of the process.
inline WindowManager& windowManager()
{
    return WindowManager::instance();
}

// Holds the window manager's lock and the window a handle names, the way
// every call that works on one window begins; false when the handle names
// no window (or a stale one).
class LockedWindow {
public:
    explicit LockedWindow(HWND handle) : hold(windowManager().lock), found(windowManager().window(handle)) {}

    explicit operator bool() const { return found != nullptr; }
    Window& operator*() const { return *found; }
    Window* operator->() const { return found; }
    Window* get() const { return found; }

private:
    std::lock_guard<std::mutex> hold;
    Window* found;
};

// The state record of a window of the layer's own classes; null when the
// window is gone or keeps another kind.
template <class T>
std::shared_ptr<T> classDataOf(HWND handle)
{
    std::shared_ptr<Window> window = windowManager().find(handle);
    return window ? classDataOf<T>(*window) : nullptr;
}

// Gives a window of the layer's own classes its state record.
inline void attachClassData(HWND handle, std::shared_ptr<ClassData> data)
{
    if (LockedWindow window(handle); window)
        window->classData = std::move(data);
}

struct SizeChange {
    HWND window;
    LONG oldWidth;
    LONG oldHeight;
};

// Applies SWP_MOVE, SWP_SIZE, SWP_ZORDER, SWP_SHOW and SWP_HIDE (lock held);
// resized windows are added to `changes`. True when the window was shown.
bool applyWindowPos(Window& window, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags,
                    std::vector<SizeChange>& changes);

// Places a window as WinSetWindowPos does, without regard to the state of
// a frame: how the frame itself maximises, minimises and restores.
BOOL placeWindow(HWND window, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags);

// The window's procedure on its own thread; 0 for a window that is gone.
MRESULT callWindowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// Posts input (keys, the mouse, commands the user chose); the next input
// waits until the window's thread has handled it, as PM delivers input one
// message at a time: the next key then goes where this one moved the focus
// (InputPacing). Only the input thread calls it.
BOOL postInput(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// Sends on the window's own thread, posts to any other: how the layer tells
// a window about a change that another thread made.
void notifyWindow(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// Sets a window's text without asking its procedure: what the default
// procedure does with WM_SETWINDOWPARAMS.
BOOL storeWindowText(HWND window, const char* text);

// Makes a frame the active one, moves the focus into it and tells both
// frames. A null handle deactivates.
void activateFrame(HWND frame);
