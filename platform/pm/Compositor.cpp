/*
 * Builds the screen picture from the surfaces of the windows. composeScreen fills the background,
 * then walks the window tree from the desktop's children down, copying each visible window before
 * its children so that children and later siblings cover what lies beneath. Clipping narrows at
 * every level, and the text cursor is placed last by the same geometry. The window manager's lock
 * is held from the first look at the tree to the end, as screenCellsOf requires.
 */
#include "platform/pm/Compositor.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/FrameWindow.h"
#include "platform/pm/WindowManager.h"

#include <algorithm>

using namespace CellGeometry;

namespace {

const Cell desktopBackground{' ', 437, LightGray, Cyan};

// Bounds in screen cells; right and bottom are the first cells outside.
struct Clip {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

void composeWindow(WindowManager& manager, const Window& window, Clip clip, CellGrid& screen)
{
    if (!window.isVisible())
        return;
    CellRect cells = screenCellsOf(window);
    // The overlap of the window and its parent's clip: a window at column 70, 20 wide, in a clip
    // ending at 80 keeps columns 70 to 79.
    Clip inner{std::max(clip.left, cells.column), std::max(clip.top, cells.row),
               std::min(clip.right, cells.column + cells.columns), std::min(clip.bottom, cells.row + cells.rows)};
    // Nothing of the window shows, and its children are clipped to it, so the whole branch can be
    // skipped.
    if (inner.left >= inner.right || inner.top >= inner.bottom)
        return;
    window.surface->copyTo(screen, cells.column, cells.row, inner.left, inner.top, inner.right, inner.bottom);
    // A minimized frame shows its own surface but none of its children.
    if (isMinimizedFrame(window))
        return;
    for (HWND child : window.children)
        if (const Window* childWindow = manager.window(child))
            composeWindow(manager, *childWindow, inner, screen);
}

// The cursor's cell when its window has the focus, is shown and the cell
// is not clipped away by the window or one of its parents.
void placeCursor(WindowManager& manager, TextCursor& cursor)
{
    const auto& state = manager.cursor;
    const Window* window = manager.window(state.window);
    // Hidden first, so each early return below leaves no cursor on the screen.
    cursor.visible = false;
    if (!state.shown || !window || manager.focus != state.window || !manager.isShown(*window))
        return;
    CellRect cells = screenCellsOf(*window);
    LONG column = cells.column + columnOf(state.at.x), row = cells.row + rowOf(state.at.y, window->cy);
    // Climbs to the desktop, since any parent may cut the cell off. A minimized parent hides the
    // cursor, while a minimized window that owns the cursor itself does not.
    for (const Window* at = window; at && at->handle != HWND_DESKTOP; at = manager.window(at->parent))
        if (!screenCellsOf(*at).contains(column, row) || (at != window && isMinimizedFrame(*at)))
            return;
    cursor = TextCursor{true, int(column), int(row)};
}

} // namespace

// The row comes from the window's top pixel: on a screen 250 high, a window at y 100 and 50 high
// has top pixel 149, so row (249 - 149) / 10 = 10. The desktop window must exist.
CellRect screenCellsOf(const Window& window)
{
    WindowManager& manager = windowManager();
    POINTL origin = manager.origin(window);
    LONG screenHeight = manager.window(HWND_DESKTOP)->cy;
    return CellRect{columnOf(origin.x), rowOf(origin.y + window.cy - 1, screenHeight), cellsFor(window.cx, cellWidth),
                    cellsFor(window.cy, cellHeight)};
}

void composeScreen(CellGrid& screen, TextCursor& cursor)
{
    screen.fill(desktopBackground);
    WindowManager& manager = windowManager();
    std::lock_guard<std::mutex> hold(manager.lock);
    const Window* desktop = manager.window(HWND_DESKTOP);
    if (!desktop)
        return;
    Clip whole{0, 0, LONG(screen.columns()), LONG(screen.rows())};
    for (HWND child : desktop->children)
        if (const Window* window = manager.window(child))
            composeWindow(manager, *window, whole, screen);
    placeCursor(manager, cursor);
}
