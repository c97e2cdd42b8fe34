#pragma once

#include "ui/ListCursor.h"

#include <cstdint>

class TextBuffer;

// Where a view stands in its list: the buffer's window, the line of it in
// row 0 (`top`), the cursor row and the first column shown. A list may be
// far larger than memory, so a move may read another window; a line is
// known lastingly only by its file offset. Each move answers what the
// window must redraw, as ListCursor does for the lists held whole.
//
// The buffer takes a window without any line feed whole, so a line longer
// than a window arrives in pieces of a window each; the moves treat each
// piece as a line, and no part of such a line is skipped in either
// direction. A read that fails leaves the view on the lines it showed.
class ViewCursor {
public:
    using Move = ListCursor::Move;

    // The first column goes at least this far right, and further on a page
    // whose longest line is longer: as far as that line's last character.
    static constexpr uint32_t leastLastColumn = 512;
    static constexpr uint32_t sliderRange = 10000;

    // What a view must know to come back to the lines it shows.
    struct Place {
        uint32_t firstLineOffset = 0;
        uint32_t top = 0;
        uint32_t cursorRow = 0;
    };

    explicit ViewCursor(TextBuffer& buffer) : buffer(buffer) {}

    // Reads the first window. An empty list has no line and is shown empty.
    bool open();

    uint32_t top() const { return topLine; }
    uint32_t cursorRow() const { return cursor; }
    uint32_t column() const { return firstColumn; }
    uint32_t lineCount() const;
    bool hasRow(uint32_t row) const { return uint64_t(topLine) + row < lineCount(); }
    uint32_t cursorLine() const { return topLine + cursor; }

    // Lines of the current window: file offset, the offset just past the
    // line's end (its line feed, and a carriage return before it, included)
    // and the length of its text, NUL bytes counted.
    uint32_t offsetOf(uint32_t line) const;
    uint32_t endOf(uint32_t line) const;
    uint32_t lengthOf(uint32_t line) const;

    // The moves of the keys, the scroll bar and the mouse. The line moves do
    // nothing while a scroll of the window waits for its repaint.
    Move lineDown(uint32_t rows, bool scrollPending);
    Move lineUp(uint32_t rows, bool scrollPending);
    Move pageDown(uint32_t rows);
    Move pageUp(uint32_t rows);
    Move home(uint32_t rows);
    Move end(uint32_t rows);
    Move moveTo(uint32_t row);

    // Shows the window read from `offset` with line `firstLine` of it on top
    // (a section's title below its frame) and the cursor on row 0; the page
    // is new. False when that window cannot be read: the view stays.
    bool jumpTo(uint32_t offset, uint32_t firstLine = 0);
    // The vertical slider at `position` of sliderRange.
    Move slider(uint32_t position, uint32_t rows);

    // Columns from 0 to the last column of a page of `rows` rows; true when
    // the first column changed.
    bool scrollColumns(int32_t by, uint32_t rows);
    bool columnFromSlider(uint32_t percent, uint32_t rows);
    uint32_t lastColumn(uint32_t rows) const;

    // The window has `rows` rows now: the cursor stays on them, and a list
    // that fits them is shown from its first line.
    void fitRows(uint32_t rows);

    Place place() const;
    // Reads the window of `place` again; false when even that failed.
    bool restore(const Place& place);

    // The scroll bars: the vertical thumb and position in sliderRange, the
    // horizontal position in percent of the page's last column.
    uint32_t thumbSize(uint32_t rows) const;
    uint32_t verticalPosition() const;
    uint32_t horizontalPosition(uint32_t rows) const;

private:
    bool atFileStart() const;
    bool atFileEnd() const;
    uint32_t dataEnd() const;
    bool readFrom(uint32_t offset);
    bool readEndingAt(uint32_t end);
    uint32_t previousLineStart(uint32_t offset) const;
    uint32_t findLine(uint32_t offset) const;
    uint32_t firstLineFrom(uint32_t offset) const;
    Move failedRead(const Place& before);
    Move moveCursor(uint32_t row);
    Move newPage(uint32_t newTop, uint32_t rows);
    Move scrollOnFromCursor(uint32_t rows);
    Move showLinesBefore(uint32_t rows, uint32_t count);
    Move showFrom(uint32_t offset);
    Move jumpToEnd(uint32_t rows);
    void keepCursorOnALine(uint32_t rows);

    TextBuffer& buffer;
    uint32_t topLine = 0;
    uint32_t cursor = 0;
    uint32_t firstColumn = 0;
};
