#include "ui/ListCursor.h"

#include <algorithm>

namespace {

bool canMove(const ObjectList& list, uint32_t rows)
{
    return rows > 0 && list.count() > 0;
}

} // namespace

ListNode* ListCursor::entryAt(const ObjectList& list, uint32_t row) const
{
    return uint64_t(index) + row < list.count() ? advance(top, row) : nullptr;
}

ListCursor::Move ListCursor::lineDown(const ObjectList& list, uint32_t rows, bool keepCursor, bool scrollPending)
{
    if (!canMove(list, rows) || scrollPending)
        return {};
    uint32_t count = list.count();
    if (!keepCursor && cursor < rows - 1 && index + cursor < count - 1)
        return moveCursor(cursor + 1);
    if (uint64_t(index) + rows >= count)
        return {};
    ++index;
    top = top->next;
    return {Move::ScrolledUp, cursor};
}

ListCursor::Move ListCursor::lineUp(const ObjectList& list, uint32_t rows, bool keepCursor, bool scrollPending)
{
    if (!canMove(list, rows) || scrollPending)
        return {};
    if (!keepCursor && cursor > 0)
        return moveCursor(cursor - 1);
    if (index == 0)
        return {};
    --index;
    top = top->prev;
    return {Move::ScrolledDown, cursor};
}

ListCursor::Move ListCursor::pageDown(const ObjectList& list, uint32_t rows)
{
    if (!canMove(list, rows))
        return {};
    uint32_t count = list.count();
    if (cursor < rows - 1)
        return moveCursor(std::min(rows - 1, count - index - 1));
    if (uint64_t(index) + rows >= count)
        return {};
    return showPage(list, std::min(index + rows, count - rows));
}

ListCursor::Move ListCursor::pageUp(const ObjectList& list, uint32_t rows)
{
    if (!canMove(list, rows))
        return {};
    if (cursor > 0)
        return moveCursor(0);
    if (index == 0)
        return {};
    return showPage(list, rows > index ? 0 : index - rows);
}

ListCursor::Move ListCursor::home(const ObjectList& list, uint32_t rows)
{
    if (!canMove(list, rows))
        return {};
    if (index == 0)
        return moveCursor(0);
    Move move = showPage(list, 0);
    cursor = 0;
    return move;
}

ListCursor::Move ListCursor::end(const ObjectList& list, uint32_t rows)
{
    if (!canMove(list, rows))
        return {};
    uint32_t count = list.count();
    if (uint64_t(index) + rows >= count)
        return moveCursor(count - index - 1);
    Move move = showPage(list, count - rows);
    cursor = rows - 1;
    return move;
}

ListCursor::Move ListCursor::moveTo(const ObjectList& list, uint32_t row)
{
    return uint64_t(index) + row < list.count() ? moveCursor(row) : Move{};
}

void ListCursor::fitRows(const ObjectList& list, uint32_t rows)
{
    // A window without rows keeps the cursor on row 0 rather than on row -1.
    if (cursor >= rows)
        cursor = rows > 0 ? rows - 1 : 0;
    if (rows >= list.count()) {
        index = 0;
        top = list.first();
    }
    keepOnAnEntry(list);
}

void ListCursor::entryLeaving(const ListNode* entry)
{
    if (entry == top)
        top = top->next ? top->next : top->prev;
}

void ListCursor::followTopEntry(const ObjectList& list)
{
    if (!top)
        top = list.first();
    index = top ? list.indexOf(top) : 0;
    keepOnAnEntry(list);
}

void ListCursor::followTopIndex(const ObjectList& list)
{
    top = list.at(index);
    keepOnAnEntry(list);
}

ListCursor::Move ListCursor::releaseSlider(const ObjectList& list, uint32_t rows, uint32_t position)
{
    dragging = false;
    return showPage(list, sliderIndex(list, rows, position));
}

ListCursor::SliderStep ListCursor::dragSlider(const ObjectList& list, uint32_t rows, uint32_t position)
{
    uint32_t target = sliderIndex(list, rows, position);
    int64_t step = int64_t(target) - int64_t(lastDragIndex);
    int64_t smallStep = rows / 3;
    bool firstOfDrag = !dragging;
    dragging = true;
    lastDragIndex = target;
    if (!firstOfDrag && step >= 0 && step < smallStep)
        return {SliderStep::LinesDown, uint32_t(step)};
    if (!firstOfDrag && step < 0 && -step < smallStep)
        return {SliderStep::LinesUp, uint32_t(-step)};
    showPage(list, target);
    return {SliderStep::Jumped, 0};
}

bool ListCursor::scrollColumns(int32_t by)
{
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
uint32_t ListCursor::verticalPosition(const ObjectList& list, uint32_t rows) const
{
    const uint32_t lastTop = lastPageTop(list.count(), rows);
    const uint32_t range = 100 - thumbPercent(list.count(), rows);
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
    Move move{Move::CursorMoved, cursor};
    cursor = row;
    return move;
}

ListCursor::Move ListCursor::showPage(const ObjectList& list, uint32_t newIndex)
{
    Move move{Move::NewPage, cursor};
    index = newIndex;
    top = list.at(index);
    keepOnAnEntry(list);
    return move;
}

// A list may have shrunk below the page: its last entry is then the top
// one.
void ListCursor::keepOnAnEntry(const ObjectList& list)
{
    uint32_t count = list.count();
    if (count == 0) {
        top = nullptr;
        index = cursor = 0;
        return;
    }
    if (index >= count) {
        index = count - 1;
        top = list.last();
    }
    if (index + cursor >= count)
        cursor = count - index - 1;
}

uint32_t ListCursor::sliderIndex(const ObjectList& list, uint32_t rows, uint32_t position)
{
    const uint32_t range = 100 - thumbPercent(list.count(), rows);
    return range > 0 ? uint32_t(uint64_t(std::min(position, range)) * lastPageTop(list.count(), rows) / range) : 0;
}
