/*
 * Does the arithmetic of a scrolling list: column, cursor row, and the conversion between top
 * index and slider position in percent. The slider runs from 0 to 100 less the thumb's share, and
 * both directions use that same range, so they have to change together. The methods report what
 * changed and leave the painting to the caller.
 */
#include "ui/ListCursor.h"

#include <algorithm>

bool ListCursor::scrollColumns(int32_t by)
{
    // Clamped while still signed: column 2 moved by -5 gives -3 and becomes 0 instead of wrapping
    // round.
    auto next = uint16_t(std::clamp<int32_t>(column + by, 0, lastColumn));
    bool changed = next != column;
    column = next;
    return changed;
}

bool ListCursor::columnFromSlider(uint32_t position)
{
    auto next = uint16_t(std::min<uint32_t>(position * lastColumn / 100, lastColumn));
    bool changed = next != column;
    column = next;
    return changed;
}

uint32_t ListCursor::thumbPercent(uint32_t count, uint32_t rows)
{
    // 50 rows of 200 lines give 25; a list shorter than the page, or an empty one, gives 100.
    return count > 0 && count >= rows ? uint32_t(uint64_t(rows) * 100 / count) : 100;
}

namespace {

// The top index of the last full page.
uint32_t lastPageTop(uint32_t count, uint32_t rows)
{
    return count > rows ? count - rows : 0;
}

} // namespace

// The slider's range stands for the top indexes from the first page to the
// last full one, in proportion.
uint32_t ListCursor::verticalPosition(uint32_t count, uint32_t rows) const
{
    const uint32_t lastTop = lastPageTop(count, rows);
    const uint32_t range = 100 - thumbPercent(count, rows);
    // With 200 lines, 50 rows and index 75 this is 75 * 75 / 150 = 37. The product is taken in 64
    // bits, as a long list would overflow 32.
    return lastTop > 0 ? uint32_t(uint64_t(std::min(index, lastTop)) * range / lastTop) : 0;
}

uint32_t ListCursor::horizontalPosition() const
{
    return uint32_t(column) * 100 / lastColumn;
}

ListCursor::Move ListCursor::moveCursor(uint32_t row)
{
    if (row == cursor)
        return {};
    // The move carries the row the cursor leaves.
    Move move{Move::CursorMoved, cursor};
    cursor = row;
    return move;
}

ListCursor::SliderStep ListCursor::dragStep(uint32_t rows, uint32_t target)
{
    int64_t step = int64_t(target) - int64_t(lastDragIndex);
    int64_t smallStep = rows / 3;
    bool firstOfDrag = !dragging;
    dragging = true;
    lastDragIndex = target;
    // With 30 rows a step of 9 lines scrolls and one of 10 jumps. The first step of a drag always
    // jumps, since lastDragIndex does not yet belong to this drag.
    if (!firstOfDrag && step >= 0 && step < smallStep)
        return {SliderStep::LinesDown, uint32_t(step)};
    if (!firstOfDrag && step < 0 && -step < smallStep)
        return {SliderStep::LinesUp, uint32_t(-step)};
    return {SliderStep::Jumped, 0};
}

uint32_t ListCursor::sliderIndex(uint32_t count, uint32_t rows, uint32_t position)
{
    const uint32_t range = 100 - thumbPercent(count, rows);
    // Position 37 from the example above comes back as 37 * 150 / 75 = 74, not 75: both divisions
    // round down. A list that fits the page has range 0 and stays at 0.
    return range > 0 ? uint32_t(uint64_t(std::min(position, range)) * lastPageTop(count, rows) / range) : 0;
}
