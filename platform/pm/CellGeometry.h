#pragma once

#include "platform/pm/PmTypes.h"

// Windows measure in pixels with the origin at the bottom left; the device
// shows cells of 8 x 10 pixels counted from the top left. These turn one
// into the other.
namespace CellGeometry {

inline constexpr LONG cellWidth = 8;
inline constexpr LONG cellHeight = 10;
inline constexpr LONG descender = 2;

inline LONG floorDiv(LONG value, LONG divisor)
{
    LONG quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

inline LONG cellsFor(LONG pixels, LONG cell) { return pixels <= 0 ? 0 : (pixels + cell - 1) / cell; }

// The column holding pixel x.
inline LONG columnOf(LONG x) { return floorDiv(x, cellWidth); }

// The row (from the top) holding pixel y of a window `height` pixels high.
inline LONG rowOf(LONG y, LONG height) { return floorDiv(height - 1 - y, cellHeight); }

// The cells a rectangle touches; false when it touches none.
struct CellRange {
    LONG firstColumn;
    LONG lastColumn;
    LONG firstRow;
    LONG lastRow;
};

inline bool cellsOf(const RECTL& rect, LONG height, CellRange& range)
{
    if (rect.xRight <= rect.xLeft || rect.yTop <= rect.yBottom)
        return false;
    range = {columnOf(rect.xLeft), columnOf(rect.xRight - 1), rowOf(rect.yTop - 1, height), rowOf(rect.yBottom, height)};
    return true;
}

// The pixel in the middle of a cell, as pointer positions report it.
inline LONG xOfColumn(LONG column) { return column * cellWidth + cellWidth / 2; }
inline LONG yOfRow(LONG row, LONG height) { return height - row * cellHeight - cellHeight / 2; }

} // namespace CellGeometry

namespace CellGeometry {

// The baseline point of text in a cell of a window `height` pixels high.
inline POINTL textPoint(LONG column, LONG row, LONG height)
{
    return POINTL{column * cellWidth, height - (row + 1) * cellHeight + descender};
}

// The pixel rectangle of a block of cells.
inline RECTL cellRect(LONG column, LONG row, LONG columns, LONG rows, LONG height)
{
    return RECTL{column * cellWidth, height - (row + rows) * cellHeight, (column + columns) * cellWidth,
                 height - row * cellHeight};
}

} // namespace CellGeometry
