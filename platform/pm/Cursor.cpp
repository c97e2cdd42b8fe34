// The text cursor of the focus window.

#include "platform/pm/Desktop.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

namespace {

// Called after the window manager's lock is released; without a desktop there is nothing to
// compose and the call does nothing.
void markDirty()
{
    if (Desktop* desktop = currentDesktop())
        desktop->markDirty();
}

} // namespace

BOOL WinCreateCursor(HWND window, LONG x, LONG y, LONG, LONG, ULONG flags, const RECTL*)
{
    {
        std::lock_guard hold(windowManager().lock);
        auto& cursor = windowManager().cursor;
        // CURSOR_SETPOS only moves a cursor this window already has, so it fails while another
        // window holds it.
        if (!windowManager().window(window) || ((flags & CURSOR_SETPOS) && cursor.window != window))
            return FALSE;
        // A new cursor replaces the one of any other window and stays hidden until WinShowCursor.
        if (!(flags & CURSOR_SETPOS))
            cursor = {window, {x, y}, false};
        cursor.at = POINTL{x, y};
    }
    markDirty();
    return TRUE;
}

BOOL WinShowCursor(HWND window, BOOL show)
{
    {
        std::lock_guard hold(windowManager().lock);
        auto& cursor = windowManager().cursor;
        if (cursor.window != window || !window)
            return FALSE;
        cursor.shown = show;
    }
    markDirty();
    return TRUE;
}

BOOL WinDestroyCursor(HWND window)
{
    {
        std::lock_guard hold(windowManager().lock);
        // A null handle is refused by itself, as it could equal the window of an emptied record.
        if (windowManager().cursor.window != window || !window)
            return FALSE;
        windowManager().cursor = {};
    }
    markDirty();
    return TRUE;
}
