// The moves of a view: keys, scroll bars and mouse, the jumps between the
// requested lines and between the sections of a search result.

#include "ui/view/FileListView.h"

#include "dialogs/ShowMessage.h"
#include "requests/PendingRequests.h"
#include "resources/StringIds.h"
#include "results/ResultSection.h"
#include "ui/Application.h"
#include "ui/ListKeys.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"

// The view's search moves a buffer of its own, but what it finds replaces
// the page: the user's moves wait until it is done.
bool FileListView::navigationLocked() const
{
    return searchThread.running;
}

void FileListView::cursorDown()
{
    if (!navigationLocked())
        show(cursor.lineDown(textWindow->rows, textWindow->scrollPending));
}

void FileListView::cursorUp()
{
    if (!navigationLocked())
        show(cursor.lineUp(textWindow->rows, textWindow->scrollPending));
}

void FileListView::pageDown()
{
    if (!navigationLocked())
        show(cursor.pageDown(textWindow->rows));
}

void FileListView::pageUp()
{
    if (!navigationLocked())
        show(cursor.pageUp(textWindow->rows));
}

void FileListView::home()
{
    if (!navigationLocked())
        show(cursor.home(textWindow->rows));
}

void FileListView::toEnd()
{
    if (!navigationLocked())
        show(cursor.end(textWindow->rows));
}

// The position is a share of the file in ten-thousandths: 5000 in a list of 200000 bytes aims at
// offset 100000. Larger values are cut to 10000 by the cursor.
void FileListView::jumpToSlider(uint32_t position)
{
    if (!navigationLocked())
        show(cursor.slider(position, textWindow->rows));
}

void FileListView::moveCursorTo(uint32_t row)
{
    if (!navigationLocked())
        show(cursor.moveTo(row));
}

void FileListView::scrollColumns(int32_t by)
{
    if (navigationLocked() || !cursor.scrollColumns(by, textWindow->rows))
        return;
    redrawPage();
    updateSliderPositions();
}

void FileListView::showJump(uint32_t offset, uint32_t firstLine)
{
    if (!cursor.jumpTo(offset, firstLine))
        return;
    redrawPage();
    updateSliderPositions();
}

// The first requested line below the top line.
void FileListView::nextMark()
{
    if (navigationLocked() || !cursor.hasRow(0))
        return;
    if (const RequestMark* mark = marks.after(cursor.offsetOf(cursor.top())))
        showJump(mark->offset);
}

// The requested line before the top line; the last of all when every one
// lies before.
void FileListView::previousMark()
{
    if (navigationLocked() || !cursor.hasRow(0))
        return;
    if (const RequestMark* mark = marks.before(cursor.offsetOf(cursor.top())))
        showJump(mark->offset);
}

// A section's heading is three framing lines: its title line comes on top.
void FileListView::nextSection()
{
    if (navigationLocked() || !document.isResult || !cursor.hasRow(0))
        return;
    const ResultSection* section = document.sectionAt(cursor.offsetOf(cursor.top()));
    if (!section || !section->next)
        return;
    if (!cursor.jumpTo(section->next->start, 1)) {
        char indexPath[FileListDocument::PathCapacity + 1];
        FileListDocument::resultIndexPath(document.path, indexPath);
        showError(fileErrorTitle, resultFileCorruptText, indexPath);
        return;
    }
    redrawPage();
    updateSliderPositions();
}

void FileListView::previousSection()
{
    if (navigationLocked() || !document.isResult || !cursor.hasRow(0))
        return;
    const ResultSection* section = document.sectionAt(cursor.offsetOf(cursor.top()));
    if (section && section->prev)
        showJump(section->prev->start, 1);
}

// Keys the accelerator table leaves: the digits choose a view, the cursor
// keys move, with Ctrl between the requested lines and the sections.
void FileListView::onChar(MPARAM mp1, MPARAM mp2)
{
    const USHORT flags = SHORT1FROMMP(mp1), virtualKey = SHORT2FROMMP(mp2);
    if (!leavesVirtualKey(application, flags, SHORT1FROMMP(mp2)))
        return;
    if (!(flags & KC_CTRL)) {
        moveByKey(*this, virtualKey);
        return;
    }
    switch (virtualKey) {
    case VK_LEFT: previousMark(); break;
    case VK_RIGHT: nextMark(); break;
    case VK_UP: previousSection(); break;
    case VK_DOWN: nextSection(); break;
    default: moveByKey(*this, virtualKey);
    }
}

// Button 1 puts the cursor on a line; a double click requests the line,
// with button 2 it takes the request back.
void FileListView::onMouseButton(ULONG message, POINTL point)
{
    const LONG row = textWindow->rowAt(point.x, point.y);
    if (row < 0 || !cursor.hasRow(uint32_t(row)))
        return;
    if (message == WM_BUTTON1DOWN)
        moveCursorTo(uint32_t(row));
    else if (message == WM_BUTTON1DBLCLK)
        markRequest(uint32_t(row));
    else if (message == WM_BUTTON2DBLCLK)
        discardRequest(uint32_t(row));
}

void FileListView::onVerticalScroll(USHORT code, USHORT slider)
{
    switch (code) {
    case SB_SLIDERTRACK:
        if (settings()->scrollTracking)
            jumpToSlider(slider);
        break;
    case SB_SLIDERPOSITION:
        jumpToSlider(slider);
        break;
    default:
        moveByScrollStep(*this, code);
    }
}

void FileListView::onHorizontalScroll(USHORT code, USHORT slider)
{
    if (const int32_t step = columnStepOf(code)) {
        scrollColumns(step);
    } else if (code == SB_SLIDERPOSITION && !navigationLocked() && cursor.columnFromSlider(slider, textWindow->rows)) {
        redrawPage();
        updateSliderPositions();
    }
}
