#pragma once

#include "base/OwnedList.h"

#include <algorithm>
#include <cstdint>

// The cursor and paging of a window that shows a list one entry per row:
// the catalogue of the main window, the request window and the history
// window. ListCursor keeps the index of the entry shown in row 0 (topIndex),
// the cursor row and the horizontal offset; EntryCursor adds that entry
// itself and the moves, and tells after each move what the window must
// redraw; each window keeps its own operation names as thin calls.
//
// Invariants after every operation: topEntry is the entry at topIndex;
// topIndex + cursorRow is below the number of entries while there are
// entries; with none, both are 0 and topEntry is none. `list` is the list
// shown, read only (a shared list is passed under its lock); `rows` is the
// number of rows of the window's TextWindow.
class ListCursor {
public:
    static constexpr uint16_t lastColumn = 256;

    // What a move changed, so that the window redraws only that.
    struct Move {
        enum Kind {
            Nothing,
            CursorMoved,  // the rows previousRow and cursorRow change colours
            ScrolledUp,   // the rows move up by one; a new last row comes in
            ScrolledDown, // the rows move down by one; a new row 0 comes in
            NewPage,      // every row changes
        };
        Kind kind = Nothing;
        uint32_t previousRow = 0; // the cursor row before the move
    };

    // How a drag of the vertical slider moves the list: one line at a time
    // (the window calls lineDown or lineUp with keepCursor `lines` times) or
    // a jump to a new page that has already been made.
    struct SliderStep {
        enum Kind { Jumped, LinesDown, LinesUp };
        Kind kind = Jumped;
        uint32_t lines = 0;
    };

    uint32_t topIndex() const { return index; }
    uint32_t cursorRow() const { return cursor; }
    uint16_t columnOffset() const { return column; }

    // Horizontal moves, from 0 to lastColumn; true when the offset changed.
    bool scrollColumns(int32_t by);
    bool columnFromSlider(uint32_t position);

    // The scroll bars in percent: the vertical thumb's size, and the two
    // slider positions; the vertical one is at its end on the last page.
    static uint32_t thumbPercent(uint32_t count, uint32_t rows);
    uint32_t verticalPosition(uint32_t count, uint32_t rows) const;
    uint32_t horizontalPosition() const;

protected:
    Move moveCursor(uint32_t row);
    // Where a drag of the slider to `target` goes from the last one.
    SliderStep dragStep(uint32_t rows, uint32_t target);
    static uint32_t sliderIndex(uint32_t count, uint32_t rows, uint32_t position);

    uint32_t index = 0;
    uint32_t cursor = 0;
    uint16_t column = 0;
    bool dragging = false;

private:
    uint32_t lastDragIndex = 0;
};

// The cursor over an OwnedList of Entry. It holds the top entry, which
// stays valid while the entry is in the list: entryLeaving is called before
// one leaves.
template <class Entry>
class EntryCursor : public ListCursor {
public:
    using List = OwnedList<Entry>;

    explicit EntryCursor(const List& list) : top(list.first()) {}

    Entry* topEntry() const { return top; }
    // The entry in a row; none when no entry stands there.
    Entry* entryAt(const List& list, uint32_t row) const
    {
        return uint64_t(index) + row < list.count() ? advance(top, row) : nullptr;
    }

    // keepCursor moves the page under a cursor that stays on its row (the
    // slider's line steps). Line moves wait while a scroll of the window
    // has not been repainted yet (scrollPending).
    Move lineDown(const List& list, uint32_t rows, bool keepCursor, bool scrollPending)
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
    Move lineUp(const List& list, uint32_t rows, bool keepCursor, bool scrollPending)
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
    Move pageDown(const List& list, uint32_t rows)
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
    Move pageUp(const List& list, uint32_t rows)
    {
        if (!canMove(list, rows))
            return {};
        if (cursor > 0)
            return moveCursor(0);
        if (index == 0)
            return {};
        return showPage(list, rows > index ? 0 : index - rows);
    }
    Move home(const List& list, uint32_t rows)
    {
        if (!canMove(list, rows))
            return {};
        if (index == 0)
            return moveCursor(0);
        Move move = showPage(list, 0);
        cursor = 0;
        return move;
    }
    Move end(const List& list, uint32_t rows)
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
    // The cursor goes to a row the mouse points at, when an entry stands there.
    Move moveTo(const List& list, uint32_t row)
    {
        return uint64_t(index) + row < list.count() ? moveCursor(row) : Move{};
    }

    // The window has a new number of rows: the cursor stays inside them, and
    // a list that fits is shown from its first entry.
    void fitRows(const List& list, uint32_t rows)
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
    // Called before `entry` is unlinked: a top entry that leaves is
    // replaced by its successor, or its predecessor when it is the last.
    void entryLeaving(const Entry* entry)
    {
        if (entry == top)
            top = top->next ? top->next : top->prev;
    }
    // After the list changed: the top entry stays and its index follows
    // (the request window), or the top index stays and the entry follows
    // (the catalogue). Both keep the cursor on an entry.
    void followTopEntry(const List& list)
    {
        if (!top)
            top = list.first();
        index = top ? list.indexOf(top) : 0;
        keepOnAnEntry(list);
    }
    void followTopIndex(const List& list)
    {
        top = list.at(index);
        keepOnAnEntry(list);
    }

    // The vertical slider, from 0 (the first page) to 100 less the thumb
    // (the last full page): released at `position` it ends a drag and shows
    // the page there; dragged, small steps move line by line and larger
    // ones (and the first of a drag) jump.
    Move releaseSlider(const List& list, uint32_t rows, uint32_t position)
    {
        dragging = false;
        return showPage(list, sliderIndex(list.count(), rows, position));
    }
    SliderStep dragSlider(const List& list, uint32_t rows, uint32_t position)
    {
        uint32_t target = sliderIndex(list.count(), rows, position);
        SliderStep step = dragStep(rows, target);
        if (step.kind == SliderStep::Jumped)
            showPage(list, target);
        return step;
    }

    uint32_t verticalPosition(const List& list, uint32_t rows) const
    {
        return ListCursor::verticalPosition(list.count(), rows);
    }

private:
    static bool canMove(const List& list, uint32_t rows) { return rows > 0 && list.count() > 0; }

    Move showPage(const List& list, uint32_t newIndex)
    {
        Move move{Move::NewPage, cursor};
        index = newIndex;
        top = list.at(index);
        keepOnAnEntry(list);
        return move;
    }
    // A list may have shrunk below the page: its last entry is then the top
    // one.
    void keepOnAnEntry(const List& list)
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

    Entry* top;
};
