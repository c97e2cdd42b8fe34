#pragma once

#include "platform/pm/PmTypes.h"
#include "platform/screen/CellGrid.h"

#include <mutex>
#include <string_view>

// The cells of one window, drawn and shown. Drawing changes the drawn
// cells; the compositor copies the shown ones, which the drawing thread
// publishes when a drawing is complete (PresentationSpace.h), so a half
// drawn row never reaches the screen. Each operation holds the surface's
// own lock. Coordinates are the window's pixels.
class Surface {
public:
    Surface(LONG width, LONG height, Cell blank);

    void resize(LONG width, LONG height);

    // Text from a baseline point. With `background` null the cells keep
    // their background (BM_LEAVEALONE). Returns the x after the text.
    LONG drawText(LONG x, LONG baseline, std::string_view bytes, uint16_t codePage, DeviceColour foreground,
                  const DeviceColour* background);
    void fill(const RECTL& rect, DeviceColour background);
    // Lines are drawn from the current position to a point; only straight
    // lines show, as box drawing characters.
    void drawLine(POINTL from, POINTL to, DeviceColour foreground);
    // Moves the cells inside `scroll` (and `clip`) by dx/dy pixels; the
    // cells left behind keep their content.
    void scroll(const RECTL& scroll, const RECTL& clip, LONG dx, LONG dy);

    // Shows what is drawn; false when nothing changed since the last time.
    bool publish();

    // Copies the shown cells inside the clip (cell coordinates of the grid)
    // with the surface's top left cell at (column, row).
    void copyTo(CellGrid& screen, LONG column, LONG row, LONG clipLeft, LONG clipTop, LONG clipRight,
                LONG clipBottom) const;

private:
    mutable std::mutex lock;
    LONG pixelHeight;
    Cell blankCell;
    CellGrid grid;
    CellGrid shown;
    bool changed = false;
};
