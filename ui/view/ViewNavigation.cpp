// The moves of a view: keys, scroll bars and mouse, the jumps between the
// requested lines and between the sections of a search result.

#include "ui/view/FileListView.h"

#include "config/ShowMessage.h"
#include "requests/PendingRequests.h"
#include "resources/StringIds.h"
#include "results/ResultSection.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"
#include "ui/view/RequestMark.h"

// The view's search moves a buffer of its own, but what it finds replaces
// the page: the user's moves wait until it is done.
bool FileListView::navigationLocked() const
{
    return searchThread.running;
}

void FileListView::lineDown()
{
    if (!navigationLocked())
        show(cursor.lineDown(textWindow->rows, textWindow->scrollPending));
}

void FileListView::lineUp()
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

void FileListView::end()
{
    if (!navigationLocked())
        show(cursor.end(textWindow->rows));
}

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
    postScrollPositions();
}

void FileListView::showJump(uint32_t offset, uint32_t firstLine)
{
    if (!cursor.jumpTo(offset, firstLine))
        return;
    redrawPage();
    postScrollPositions();
}

// The first requested line below the top line.
void FileListView::nextMark()
{
    if (navigationLocked() || !cursor.hasRow(0))
        return;
    const uint32_t topOffset = cursor.offsetOf(cursor.top());
    for (ListNode* member = marks.first(); member; member = member->next)
        if (static_cast<RequestMark*>(member)->offset > topOffset) {
            showJump(static_cast<RequestMark*>(member)->offset);
            return;
        }
}

// The requested line before the top line; the last of all when every one
// lies before.
void FileListView::previousMark()
{
    if (navigationLocked() || !cursor.hasRow(0))
        return;
    const uint32_t topOffset = cursor.offsetOf(cursor.top());
    ListNode* atOrAfter = marks.first();
    while (atOrAfter && static_cast<RequestMark*>(atOrAfter)->offset < topOffset)
        atOrAfter = atOrAfter->next;
    if (const ListNode* target = atOrAfter ? atOrAfter->prev : marks.last())
        showJump(static_cast<const RequestMark*>(target)->offset);
}

// A section's heading is three framing lines: its title line comes on top.
void FileListView::nextSection()
{
    if (navigationLocked() || !document.isResult || !cursor.hasRow(0))
        return;
    const ResultSection* section = sectionAt(cursor.offsetOf(cursor.top()));
    if (!section || !section->next)
        return;
    if (!cursor.jumpTo(static_cast<const ResultSection*>(section->next)->start, 1)) {
        char indexPath[FileListDocument::PathCapacity + 1];
        FileListDocument::resultIndexPath(document.path, indexPath);
        showError(fileErrorTitle, resultFileCorruptText, indexPath);
        return;
    }
    redrawPage();
    postScrollPositions();
}

void FileListView::previousSection()
{
    if (navigationLocked() || !document.isResult || !cursor.hasRow(0))
        return;
    const ResultSection* section = sectionAt(cursor.offsetOf(cursor.top()));
    if (section && section->prev)
        showJump(static_cast<const ResultSection*>(section->prev)->start, 1);
}

const ResultSection* FileListView::sectionAt(uint32_t offset) const
{
    auto* section = static_cast<const ResultSection*>(document.resultSections.first());
    while (section && section->end < offset && section->next)
        section = static_cast<const ResultSection*>(section->next);
    return section;
}

const FileListDef& FileListView::listOf(uint32_t offset) const
{
    const ResultSection* section = document.isResult ? sectionAt(offset) : nullptr;
    return section && section->def ? *section->def : document.def;
}

// Keys the accelerator table leaves: the digits choose a view, the cursor
// keys move.
void FileListView::character(USHORT flags, USHORT character, USHORT virtualKey)
{
    if (!leavesVirtualKey(application, flags, character))
        return;
    const bool ctrl = flags & KC_CTRL;
    switch (virtualKey) {
    case VK_PAGEUP:
        pageUp();
        break;
    case VK_PAGEDOWN:
        pageDown();
        break;
    case VK_HOME:
        home();
        break;
    case VK_END:
        end();
        break;
    case VK_LEFT:
        ctrl ? previousMark() : scrollColumns(-10);
        break;
    case VK_RIGHT:
        ctrl ? nextMark() : scrollColumns(10);
        break;
    case VK_UP:
        ctrl ? previousSection() : lineUp();
        break;
    case VK_DOWN:
        ctrl ? nextSection() : lineDown();
        break;
    default:
        break;
    }
}

// Button 1 puts the cursor on a line; a double click requests the line,
// with button 2 it takes the request back.
void FileListView::mouseButton(ULONG message, POINTL point)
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

void FileListView::verticalScrollBar(USHORT code, SHORT position)
{
    switch (code) {
    case SB_LINEUP:
        lineUp();
        break;
    case SB_LINEDOWN:
        lineDown();
        break;
    case SB_PAGEUP:
        pageUp();
        break;
    case SB_PAGEDOWN:
        pageDown();
        break;
    case SB_SLIDERTRACK:
        if (settings()->scrollTracking)
            jumpToSlider(uint32_t(std::max<SHORT>(position, 0)));
        break;
    case SB_SLIDERPOSITION:
        jumpToSlider(uint32_t(std::max<SHORT>(position, 0)));
        break;
    default:
        break;
    }
}

void FileListView::horizontalScrollBar(USHORT code, SHORT position)
{
    switch (code) {
    case SB_LINELEFT:
        scrollColumns(-1);
        break;
    case SB_LINERIGHT:
        scrollColumns(1);
        break;
    case SB_PAGELEFT:
        scrollColumns(-10);
        break;
    case SB_PAGERIGHT:
        scrollColumns(10);
        break;
    case SB_SLIDERPOSITION:
        if (!navigationLocked() && cursor.columnFromSlider(uint32_t(std::max<SHORT>(position, 0)), textWindow->rows)) {
            redrawPage();
            postScrollPositions();
        }
        break;
    default:
        break;
    }
}
