#pragma once

#include "base/ObjectList.h"

#include <cstdint>

// The cursor and paging of a window that shows a list one entry per row:
// the catalogue of the main window and the request window. It keeps the
// entry shown in row 0 (topEntry, at topIndex), the cursor row and the
// horizontal offset, and tells after each move what the window must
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

    explicit ListCursor(const ObjectList& list) : top(list.first()) {}

    ListNode* topEntry() const { return top; }
    uint32_t topIndex() const { return index; }
    uint32_t cursorRow() const { return cursor; }
    uint16_t columnOffset() const { return column; }
    // The entry in a row; none when no entry stands there.
    ListNode* entryAt(const ObjectList& list, uint32_t row) const;

    // keepCursor moves the page under a cursor that stays on its row (the
    // slider's line steps). Line moves wait while a scroll of the window
    // has not been repainted yet (scrollPending).
    Move lineDown(const ObjectList& list, uint32_t rows, bool keepCursor, bool scrollPending);
    Move lineUp(const ObjectList& list, uint32_t rows, bool keepCursor, bool scrollPending);
    Move pageDown(const ObjectList& list, uint32_t rows);
    Move pageUp(const ObjectList& list, uint32_t rows);
    Move home(const ObjectList& list, uint32_t rows);
    Move end(const ObjectList& list, uint32_t rows);
    // The cursor goes to a row the mouse points at, when an entry stands there.
    Move moveTo(const ObjectList& list, uint32_t row);

    // The window has a new number of rows: the cursor stays inside them, and
    // a list that fits is shown from its first entry.
    void fitRows(const ObjectList& list, uint32_t rows);
    // Called before `entry` is unlinked: a top entry that leaves is
    // replaced by its successor, or its predecessor when it is the last.
    void entryLeaving(const ListNode* entry);
    // After the list changed: the top entry stays and its index follows
    // (the request window), or the top index stays and the entry follows
    // (the catalogue). Both keep the cursor on an entry.
    void followTopEntry(const ObjectList& list);
    void followTopIndex(const ObjectList& list);

    // The vertical slider, from 0 (the first page) to 100 less the thumb
    // (the last full page): released at `position` it ends a drag and shows
    // the page there; dragged, small steps move line by line and larger
    // ones (and the first of a drag) jump.
    Move releaseSlider(const ObjectList& list, uint32_t rows, uint32_t position);
    SliderStep dragSlider(const ObjectList& list, uint32_t rows, uint32_t position);

    // Horizontal moves, from 0 to lastColumn; true when the offset changed.
    bool scrollColumns(int32_t by);
    bool columnFromSlider(uint32_t position);

    // The scroll bars in percent: the vertical thumb's size, and the two
    // slider positions; the vertical one is at its end on the last page.
    static uint32_t thumbPercent(uint32_t count, uint32_t rows);
    uint32_t verticalPosition(const ObjectList& list, uint32_t rows) const;
    uint32_t horizontalPosition() const;

private:
    Move moveCursor(uint32_t row);
    Move showPage(const ObjectList& list, uint32_t newIndex);
    void keepOnAnEntry(const ObjectList& list);
    static uint32_t sliderIndex(const ObjectList& list, uint32_t rows, uint32_t position);

    ListNode* top;
    uint32_t index = 0;
    uint32_t cursor = 0;
    uint16_t column = 0;
    bool dragging = false;
    uint32_t lastDragIndex = 0;
};
