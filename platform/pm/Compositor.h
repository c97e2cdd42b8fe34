#pragma once

#include "platform/pm/Window.h"
#include "platform/screen/ScreenDevice.h"

// Where a window's cells lie on the screen.
struct CellRect {
    LONG column;
    LONG row;
    LONG columns;
    LONG rows;

    bool contains(LONG x, LONG y) const { return x >= column && y >= row && x < column + columns && y < row + rows; }
};

// Lock of the window manager held.
CellRect screenCellsOf(const Window& window);

// Puts the surfaces of the shown windows together, bottom of the z-order
// first, each child clipped to its parent.
void composeScreen(CellGrid& screen, TextCursor& cursor);
