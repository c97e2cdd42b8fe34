// The text cursor of the focus window.

#include "platform/pm/Desktop.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

namespace {

WindowManager& manager() { return WindowManager::instance(); }

void markDirty()
{
    if (Desktop* desktop = currentDesktop())
        desktop->markDirty();
}

} // namespace

BOOL WinCreateCursor(HWND window, LONG x, LONG y, LONG, LONG, ULONG flags, const RECTL*)
{
    {
        std::lock_guard<std::mutex> hold(manager().lock);
        auto& cursor = manager().cursor;
        if (!manager().window(window) || ((flags & CURSOR_SETPOS) && cursor.window != window))
            return FALSE;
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
        std::lock_guard<std::mutex> hold(manager().lock);
        auto& cursor = manager().cursor;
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
        std::lock_guard<std::mutex> hold(manager().lock);
        if (manager().cursor.window != window || !window)
            return FALSE;
        manager().cursor = {};
    }
    markDirty();
    return TRUE;
}
