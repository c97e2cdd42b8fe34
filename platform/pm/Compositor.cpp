#include "platform/pm/Compositor.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/WindowManager.h"

#include <algorithm>

using namespace CellGeometry;

namespace {

const Cell desktopBackground{' ', 437, LightGray, Cyan};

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
    Clip inner{std::max(clip.left, cells.column), std::max(clip.top, cells.row),
               std::min(clip.right, cells.column + cells.columns), std::min(clip.bottom, cells.row + cells.rows)};
    if (inner.left >= inner.right || inner.top >= inner.bottom)
        return;
    window.surface->copyTo(screen, cells.column, cells.row, inner.left, inner.top, inner.right, inner.bottom);
    for (HWND child : window.children)
        if (const Window* childWindow = manager.window(child))
            composeWindow(manager, *childWindow, inner, screen);
}

} // namespace

CellRect screenCellsOf(const Window& window)
{
    WindowManager& manager = WindowManager::instance();
    POINTL origin = manager.origin(window);
    LONG screenHeight = manager.window(HWND_DESKTOP)->cy;
    return CellRect{columnOf(origin.x), rowOf(origin.y + window.cy - 1, screenHeight), cellsFor(window.cx, cellWidth),
                    cellsFor(window.cy, cellHeight)};
}

void composeScreen(CellGrid& screen, TextCursor&)
{
    screen.fill(desktopBackground);
    WindowManager& manager = WindowManager::instance();
    std::lock_guard<std::mutex> hold(manager.lock);
    const Window* desktop = manager.window(HWND_DESKTOP);
    if (!desktop)
        return;
    Clip whole{0, 0, LONG(screen.columns()), LONG(screen.rows())};
    for (HWND child : desktop->children)
        if (const Window* window = manager.window(child))
            composeWindow(manager, *window, whole, screen);
}
