/*
 * Stores cells row after row in one vector and turns stretches of them into UTF-8. The at()
 * accessors do no bounds check, so the loops here clip their ranges first, and text() yields an
 * empty string for a row outside the grid.
 */
#include "platform/screen/CellGrid.h"

#include "platform/screen/CodePage.h"

#include <algorithm>

CellGrid::CellGrid(int columns, int rows, Cell fill)
    : width(std::max(columns, 0)), height(std::max(rows, 0)), cells(size_t(width) * size_t(height), fill)
{
}

bool CellGrid::contains(int column, int row) const
{
    return column >= 0 && row >= 0 && column < width && row < height;
}

void CellGrid::fill(Cell cell)
{
    std::fill(cells.begin(), cells.end(), cell);
}

void CellGrid::resize(int columns, int rows, Cell fill)
{
    // A new width moves every row after the first: column 0 of row 1 is index 80 at width 80 but
    // 100 at width 100. So the overlap is copied cell by cell into a second grid.
    CellGrid resized(columns, rows, fill);
    for (int row = 0; row < std::min(rows, height); ++row)
        for (int column = 0; column < std::min(columns, width); ++column)
            resized.at(column, row) = at(column, row);
    *this = std::move(resized);
}

std::string CellGrid::rowText(int row) const
{
    return text(0, row, width);
}

std::string CellGrid::text(int column, int row, int count) const
{
    std::string utf8;
    for (int at = std::max(column, 0); at < std::min(column + count, width); ++at)
        if (contains(at, row))
            appendUtf8(utf8, codePageToUnicode(this->at(at, row).codePage, this->at(at, row).character));
    return utf8;
}
