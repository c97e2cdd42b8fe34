/*
 * Turns pixel drawing into character cells. The drawing calls map points and rectangles to columns
 * and rows, write to `grid` and set `changed`; `publish` then copies `grid` to `shown`, the grid
 * that `copyTo` reads. Pixel y counts upwards and rows count downwards, so every conversion of a y
 * needs `pixelHeight`.
 */
#include "platform/pm/Surface.h"

#include "platform/pm/CellGeometry.h"

#include <algorithm>

using namespace CellGeometry;

namespace {

constexpr unsigned char horizontalLine = 0xC4;
constexpr unsigned char verticalLine = 0xB3;

} // namespace

// `shown(grid)` copies a finished grid only because `grid` is declared before `shown`.
Surface::Surface(LONG width, LONG height, Cell blank)
    : pixelHeight(height), blankCell(blank), grid(cellsFor(width, cellWidth), cellsFor(height, cellHeight), blank),
      shown(grid)
{
}

// Both grids change size under one lock, so `copyTo` never meets two different sizes.
void Surface::resize(LONG width, LONG height)
{
    std::lock_guard<std::mutex> hold(lock);
    pixelHeight = height;
    grid.resize(cellsFor(width, cellWidth), cellsFor(height, cellHeight), blankCell);
    shown.resize(grid.columns(), grid.rows(), blankCell);
}

// Each byte takes one cell. The column advances past cells outside the grid too, so text starting
// left of the window shows its tail in place, and the returned x counts clipped bytes.
LONG Surface::drawText(LONG x, LONG baseline, std::string_view bytes, uint16_t codePage, DeviceColour foreground,
                       const DeviceColour* background)
{
    std::lock_guard<std::mutex> hold(lock);
    changed = true;
    LONG row = rowOf(baseline, pixelHeight);
    LONG column = columnOf(x);
    for (char byte : bytes) {
        if (grid.contains(column, row)) {
            Cell& cell = grid.at(column, row);
            cell.character = static_cast<unsigned char>(byte);
            cell.codePage = codePage;
            cell.foreground = foreground;
            if (background)
                cell.background = *background;
        }
        ++column;
    }
    return x + LONG(bytes.size()) * cellWidth;
}

void Surface::fill(const RECTL& rect, DeviceColour background)
{
    std::lock_guard<std::mutex> hold(lock);
    changed = true;
    CellRange range;
    if (!cellsOf(rect, pixelHeight, range))
        return;
    // The range may reach beyond the grid: rows -3 to 100 of a 25-row grid become 0 to 24.
    for (LONG row = std::max<LONG>(range.firstRow, 0); row <= range.lastRow && row < grid.rows(); ++row)
        for (LONG column = std::max<LONG>(range.firstColumn, 0); column <= range.lastColumn && column < grid.columns();
             ++column) {
            Cell& cell = grid.at(column, row);
            cell.character = ' ';
            cell.background = background;
        }
}

void Surface::drawLine(POINTL from, POINTL to, DeviceColour foreground)
{
    std::lock_guard<std::mutex> hold(lock);
    changed = true;
    LONG fromColumn = columnOf(from.x), toColumn = columnOf(to.x);
    LONG fromRow = rowOf(from.y, pixelHeight), toRow = rowOf(to.y, pixelHeight);
    unsigned char glyph;
    // Straightness is judged in cells, so a slight slope within one row still counts as
    // horizontal, as does a single cell.
    if (fromRow == toRow)
        glyph = horizontalLine;
    else if (fromColumn == toColumn)
        glyph = verticalLine;
    else
        return;
    for (LONG row = std::min(fromRow, toRow); row <= std::max(fromRow, toRow); ++row)
        for (LONG column = std::min(fromColumn, toColumn); column <= std::max(fromColumn, toColumn); ++column)
            if (grid.contains(column, row)) {
                Cell& cell = grid.at(column, row);
                cell.character = glyph;
                // The two glyph codes are line characters in code page 437, whatever page the cell
                // had before.
                cell.codePage = 437;
                cell.foreground = foreground;
            }
}

void Surface::scroll(const RECTL& scrollRect, const RECTL& clip, LONG dx, LONG dy)
{
    std::lock_guard<std::mutex> hold(lock);
    changed = true;
    RECTL area{std::max(scrollRect.xLeft, clip.xLeft), std::max(scrollRect.yBottom, clip.yBottom),
               std::min(scrollRect.xRight, clip.xRight), std::min(scrollRect.yTop, clip.yTop)};
    CellRange range;
    if (!cellsOf(area, pixelHeight, range))
        return;
    LONG columns = floorDiv(dx, cellWidth);
    LONG rows = -floorDiv(dy, cellHeight); // up in pixels is towards row 0
    // Source and target overlap. Without the copy, moving down one row would fill row 2 from a row
    // 1 already overwritten by row 0.
    CellGrid before = grid;
    for (LONG row = range.firstRow; row <= range.lastRow; ++row)
        for (LONG column = range.firstColumn; column <= range.lastColumn; ++column) {
            LONG sourceColumn = column - columns, sourceRow = row - rows;
            bool inside = sourceColumn >= range.firstColumn && sourceColumn <= range.lastColumn &&
                          sourceRow >= range.firstRow && sourceRow <= range.lastRow;
            // Cells whose source lies outside the range keep their content; the range itself is
            // not clamped to the grid.
            if (inside && grid.contains(column, row) && before.contains(sourceColumn, sourceRow))
                grid.at(column, row) = before.at(sourceColumn, sourceRow);
        }
}

bool Surface::publish()
{
    std::lock_guard<std::mutex> hold(lock);
    if (!changed)
        return false;
    shown = grid;
    changed = false;
    return true;
}

void Surface::copyTo(CellGrid& screen, LONG column, LONG row, LONG clipLeft, LONG clipTop, LONG clipRight,
                     LONG clipBottom) const
{
    std::lock_guard<std::mutex> hold(lock);
    // A 10-column surface at column -3 covers screen columns 0 to 6, and screen column 0 reads
    // surface column 3. Right and bottom are exclusive.
    LONG left = std::max({column, clipLeft, LONG(0)});
    LONG top = std::max({row, clipTop, LONG(0)});
    LONG right = std::min({column + LONG(shown.columns()), clipRight, LONG(screen.columns())});
    LONG bottom = std::min({row + LONG(shown.rows()), clipBottom, LONG(screen.rows())});
    for (LONG y = top; y < bottom; ++y)
        for (LONG x = left; x < right; ++x)
            screen.at(x, y) = shown.at(x - column, y - row);
}
