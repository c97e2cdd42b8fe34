#include "ui/view/ViewCursor.h"

#include "filelists/TextBuffer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

// How far back the start of a long line is looked for, in windows; a line
// longer than that is stepped through a window at a time from where it is.
constexpr uint32_t scanWindows = 16;
constexpr uint32_t scanChunk = 4096;
// The buffer reads nothing beyond this offset.
constexpr uint64_t lastOffset = 0xFFFFFFFE;

} // namespace

bool ViewCursor::open()
{
    topLine = cursor = firstColumn = 0;
    return buffer.fileSize == 0 || readFrom(0);
}

uint32_t ViewCursor::lineCount() const
{
    return buffer.fileSize == 0 ? 0 : buffer.lineCount;
}

uint32_t ViewCursor::offsetOf(uint32_t line) const
{
    return buffer.lineOffset(line);
}

uint32_t ViewCursor::endOf(uint32_t line) const
{
    return line + 1 < buffer.lineCount ? buffer.lineOffset(line + 1) : dataEnd();
}

// The line feed and a carriage return before it were overwritten with NUL
// bytes; anything else, a NUL byte of the list included, is text.
uint32_t ViewCursor::lengthOf(uint32_t line) const
{
    const uint32_t start = buffer.lineStarts[line];
    uint32_t end = endOf(line) - buffer.windowStart;
    const bool terminated = line + 1 < buffer.lineCount || (end > start && buffer.data[end - 1] == '\0');
    if (terminated && end > start)
        --end;
    if (terminated && end > start && buffer.data[end - 1] == '\0')
        --end;
    return end - start;
}

uint32_t ViewCursor::dataEnd() const
{
    return buffer.windowStart + buffer.length;
}

bool ViewCursor::atFileStart() const
{
    return lineCount() == 0 || offsetOf(0) == 0;
}

bool ViewCursor::atFileEnd() const
{
    return lineCount() == 0 || dataEnd() >= buffer.fileSize;
}

bool ViewCursor::readFrom(uint32_t offset)
{
    return offset < buffer.fileSize && buffer.readForward(offset) == 1 && buffer.lineCount > 0;
}

// A window that ends a line longer than itself has no line of its own: its
// beginning was skipped as the part of a line before it. It is read again as
// a window of its own, which makes that part a line.
bool ViewCursor::readEndingAt(uint32_t end)
{
    if (buffer.readBackward(end) != 1)
        return false;
    return buffer.lineCount > 0 || readFrom(buffer.windowStart);
}

// Where the line or piece before `offset` begins: the start of the line
// that ends there, or the last window-sized piece of it, as reading forward
// from that line's start would cut it.
uint32_t ViewCursor::previousLineStart(uint32_t offset) const
{
    const uint32_t window = buffer.windowSize;
    const uint32_t lastByte = offset - 1;
    const uint32_t limit = lastByte > scanWindows * window ? lastByte - scanWindows * window : 0;
    std::array<char, scanChunk> chunk;
    uint32_t position = lastByte;
    while (position > limit) {
        const uint32_t from = std::max(limit, position > scanChunk ? position - scanChunk : 0u);
        const size_t wanted = position - from;
        if (std::fseek(buffer.file, long(from), SEEK_SET) != 0 || std::fread(chunk.data(), 1, wanted, buffer.file) != wanted)
            break;
        if (const void* feed = memrchr(chunk.data(), '\n', wanted)) {
            const uint32_t start = from + uint32_t(static_cast<const char*>(feed) - chunk.data()) + 1;
            return start + (lastByte - start) / window * window;
        }
        position = from;
    }
    if (position == 0)
        return lastByte / window * window;
    return offset > window ? offset - window : 0;
}

uint32_t ViewCursor::firstLineFrom(uint32_t offset) const
{
    const uint32_t* first = buffer.lineStarts;
    return uint32_t(std::lower_bound(first, first + buffer.lineCount, offset - buffer.windowStart) - first);
}

uint32_t ViewCursor::findLine(uint32_t offset) const
{
    const uint32_t* first = buffer.lineStarts;
    const uint32_t* last = first + buffer.lineCount;
    if (offset < buffer.windowStart)
        return buffer.lineCount;
    const uint32_t* found = std::lower_bound(first, last, offset - buffer.windowStart);
    return found != last && *found == offset - buffer.windowStart ? uint32_t(found - first) : buffer.lineCount;
}

ViewCursor::Place ViewCursor::place() const
{
    return {lineCount() ? offsetOf(0) : 0, topLine, cursor};
}

bool ViewCursor::restore(const Place& place)
{
    topLine = place.top;
    cursor = place.cursorRow;
    if (buffer.fileSize == 0 || readFrom(place.firstLineOffset)) {
        keepCursorOnALine(0);
        return true;
    }
    // Nothing of the list can be read any more: no line is shown.
    buffer.lineCount = 0;
    topLine = cursor = 0;
    return false;
}

void ViewCursor::keepCursorOnALine(uint32_t rows)
{
    if (rows > 0 && cursor >= rows)
        cursor = rows - 1;
    const uint32_t count = lineCount();
    if (count == 0) {
        topLine = cursor = 0;
        return;
    }
    topLine = std::min(topLine, count - 1);
    cursor = std::min(cursor, count - 1 - topLine);
}

// A read failed: the view goes back to the lines it showed; when not even
// those can be read, the emptied page is redrawn.
ViewCursor::Move ViewCursor::failedRead(const Place& before)
{
    return restore(before) ? Move{} : Move{Move::NewPage, before.cursorRow};
}

ViewCursor::Move ViewCursor::moveCursor(uint32_t row)
{
    if (row == cursor)
        return {};
    Move move{Move::CursorMoved, cursor};
    cursor = row;
    return move;
}

ViewCursor::Move ViewCursor::newPage(uint32_t newTop, uint32_t rows)
{
    Move move{Move::NewPage, cursor};
    topLine = newTop;
    keepCursorOnALine(rows);
    return move;
}

ViewCursor::Move ViewCursor::showFrom(uint32_t offset)
{
    const Place before = place();
    if (!readFrom(offset))
        return failedRead(before);
    Move move{Move::NewPage, cursor};
    topLine = cursor = 0;
    return move;
}

ViewCursor::Move ViewCursor::lineDown(uint32_t rows, bool scrollPending)
{
    if (rows == 0 || scrollPending || lineCount() == 0)
        return {};
    if (cursorLine() + 1 < lineCount()) {
        if (cursor + 1 < rows)
            return moveCursor(cursor + 1);
        ++topLine;
        return {Move::ScrolledUp, cursor};
    }
    return scrollOnFromCursor(rows);
}

// The cursor is on the window's last line: the window is read anew from the
// top line, so the page stays as it is and the next line comes into it.
ViewCursor::Move ViewCursor::scrollOnFromCursor(uint32_t rows)
{
    if (atFileEnd())
        return {};
    const Place before = place();
    if (!readFrom(offsetOf(topLine)))
        return failedRead(before);
    topLine = 0;
    keepCursorOnALine(rows);
    if (cursor + 1 < lineCount()) {
        if (cursor + 1 < rows)
            return moveCursor(cursor + 1);
        ++topLine;
        return {Move::ScrolledUp, cursor};
    }
    if (atFileEnd())
        return {};
    // Lines so long that one window does not hold the page: the line after
    // the cursor comes to the top.
    return showFrom(endOf(cursor));
}

ViewCursor::Move ViewCursor::lineUp(uint32_t rows, bool scrollPending)
{
    if (rows == 0 || scrollPending || lineCount() == 0)
        return {};
    if (cursor > 0)
        return moveCursor(cursor - 1);
    if (topLine > 0) {
        --topLine;
        return {Move::ScrolledDown, 0};
    }
    if (atFileStart())
        return {};
    return showLinesBefore(rows, 1);
}

// Brings `count` lines before the top line onto the page, the first of
// them on top: a window is read backward so that it ends after the page
// (after line `rows` of the present window) and the top line is found in
// it again. Where that window does not reach far enough back (lines longer
// than a window), the lines before are read one by one from the file.
ViewCursor::Move ViewCursor::showLinesBefore(uint32_t rows, uint32_t count)
{
    const Place before = place();
    const uint32_t topOffset = offsetOf(topLine);
    const uint32_t end = rows < lineCount() ? offsetOf(rows) : dataEnd();
    if (!readEndingAt(end))
        return failedRead(before);
    const uint32_t found = findLine(topOffset);
    if (found < lineCount() && found > 0 && (found >= count || atFileStart())) {
        if (count == 1) {
            topLine = found - 1;
            return {Move::ScrolledDown, 0};
        }
        return newPage(found >= count ? found - count : 0, rows);
    }
    uint32_t offset = topOffset;
    for (uint32_t step = 0; step < count && offset > 0; ++step)
        offset = previousLineStart(offset);
    if (!readFrom(offset))
        return failedRead(before);
    topLine = cursor = 0;
    return {Move::NewPage, 0};
}

ViewCursor::Move ViewCursor::pageDown(uint32_t rows)
{
    if (rows == 0 || lineCount() == 0)
        return {};
    const uint32_t last = lineCount() - 1;
    const bool moreBeyondWindow = cursorLine() == last && !atFileEnd();
    if (cursor + 1 < rows && !moreBeyondWindow)
        return moveCursor(std::min(rows - 1, last - topLine));
    const Place before = place();
    if (uint64_t(topLine) + 2 * rows > lineCount() && !atFileEnd()) {
        if (!readFrom(offsetOf(topLine)))
            return failedRead(before);
        topLine = 0;
    }
    const uint64_t count = lineCount();
    if (topLine + 2 * uint64_t(rows) <= count)
        return newPage(topLine + rows, rows);
    if (atFileEnd()) {
        if (topLine + uint64_t(rows) >= count)
            return {};
        return newPage(uint32_t(count - rows), rows);
    }
    if (topLine + uint64_t(rows) < count)
        return newPage(topLine + rows, rows);
    // Lines too long for a window to hold two pages: the next page begins
    // after the window.
    const uint32_t row = cursor;
    Move move = showFrom(dataEnd());
    cursor = row;
    keepCursorOnALine(rows);
    return move;
}

ViewCursor::Move ViewCursor::pageUp(uint32_t rows)
{
    if (rows == 0 || lineCount() == 0)
        return {};
    if (cursor > 0)
        return moveCursor(0);
    if (topLine >= rows)
        return newPage(topLine - rows, rows);
    if (atFileStart())
        return topLine == 0 ? Move{} : newPage(0, rows);
    return showLinesBefore(rows, rows);
}

ViewCursor::Move ViewCursor::home(uint32_t rows)
{
    if (rows == 0 || lineCount() == 0)
        return {};
    if (atFileStart() && topLine == 0)
        return moveCursor(0);
    return showFrom(0);
}

ViewCursor::Move ViewCursor::end(uint32_t rows)
{
    if (rows == 0 || lineCount() == 0)
        return {};
    if (atFileEnd() && uint64_t(topLine) + rows >= lineCount())
        return moveCursor(lineCount() - 1 - topLine);
    return jumpToEnd(rows);
}

ViewCursor::Move ViewCursor::jumpToEnd(uint32_t rows)
{
    const Place before = place();
    if (!atFileEnd() && !readEndingAt(buffer.fileSize))
        return failedRead(before);
    const uint32_t count = lineCount();
    Move move{Move::NewPage, cursor};
    topLine = count > rows ? count - rows : 0;
    cursor = count - 1 - topLine;
    return move;
}

ViewCursor::Move ViewCursor::moveTo(uint32_t row)
{
    return hasRow(row) ? moveCursor(row) : Move{};
}

bool ViewCursor::jumpTo(uint32_t offset, uint32_t firstLine)
{
    const Place before = place();
    if (!readFrom(offset)) {
        restore(before);
        return false;
    }
    topLine = std::min(firstLine, lineCount() - 1);
    cursor = 0;
    return true;
}

// The slider gives a share of the file: the page shows the first line at or
// after it, from a window read backward so that the lines around it are at
// hand. A window at the end of the file that holds less than a page shows
// the last page.
ViewCursor::Move ViewCursor::slider(uint32_t position, uint32_t rows)
{
    if (rows == 0 || lineCount() == 0 || (atFileStart() && atFileEnd() && lineCount() <= rows))
        return {};
    const uint64_t target = uint64_t(buffer.fileSize) * std::min(position, sliderRange) / sliderRange;
    const uint32_t count = lineCount();
    const Place before = place();
    Move move{Move::NewPage, cursor};
    if (count > rows && target >= offsetOf(0) && target <= offsetOf(count - rows)) {
        topLine = firstLineFrom(uint32_t(target));
    } else if (target < buffer.fileSize) {
        // The window begins a byte before the target, so that a line
        // starting at the target is the first line of the window.
        const uint64_t end = target + buffer.windowSize - (target > 0 ? 1 : 0);
        if (!readEndingAt(uint32_t(std::min(end, lastOffset))))
            return failedRead(before);
        topLine = 0;
    } else {
        if (!readEndingAt(buffer.fileSize))
            return failedRead(before);
        topLine = lineCount() > rows ? lineCount() - rows : 0;
    }
    if (!atFileStart() && atFileEnd() && lineCount() <= rows) {
        if (!readEndingAt(buffer.fileSize))
            return failedRead(before);
        topLine = lineCount() > rows ? lineCount() - rows : 0;
    }
    if (target >= buffer.fileSize)
        cursor = rows;
    keepCursorOnALine(rows);
    return move;
}

bool ViewCursor::scrollColumns(int32_t by, uint32_t rows)
{
    const int64_t wanted = std::clamp<int64_t>(int64_t(firstColumn) + by, 0, lastColumn(rows));
    if (uint32_t(wanted) == firstColumn)
        return false;
    firstColumn = uint32_t(wanted);
    return true;
}

bool ViewCursor::columnFromSlider(uint32_t percent, uint32_t rows)
{
    const uint32_t last = lastColumn(rows);
    const auto wanted = uint32_t(std::min<uint64_t>(uint64_t(percent) * last / 100, last));
    return scrollColumns(int32_t(wanted) - int32_t(firstColumn), rows);
}

uint32_t ViewCursor::lastColumn(uint32_t rows) const
{
    uint32_t longest = 0;
    for (uint32_t row = 0; row < rows && hasRow(row); ++row)
        longest = std::max(longest, lengthOf(topLine + row));
    return std::max(leastLastColumn, longest > 0 ? longest - 1 : 0);
}

void ViewCursor::fitRows(uint32_t rows)
{
    if (atFileStart() && atFileEnd() && lineCount() <= rows)
        topLine = 0;
    keepCursorOnALine(rows);
}

uint32_t ViewCursor::thumbSize(uint32_t rows) const
{
    if (buffer.fileSize == 0 || lineCount() < rows)
        return sliderRange;
    return uint32_t(std::min<uint64_t>(uint64_t(rows) * 80 * sliderRange / buffer.fileSize, sliderRange));
}

uint32_t ViewCursor::verticalPosition() const
{
    if (buffer.fileSize == 0 || lineCount() == 0)
        return 0;
    return uint32_t(uint64_t(offsetOf(topLine)) * sliderRange / buffer.fileSize);
}

uint32_t ViewCursor::horizontalPosition(uint32_t rows) const
{
    return uint32_t(std::min<uint64_t>(uint64_t(firstColumn) * 100 / lastColumn(rows), 100));
}
