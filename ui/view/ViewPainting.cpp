// The drawing of a view: its lines, the status line of a search result and
// the scroll bars, always on the view's own thread.

#include "ui/view/FileListView.h"

#include "platform/pm/Gpi.h"
#include "platform/pm/Win.h"
#include "requests/PendingRequests.h"
#include "results/ResultSection.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"

#include <algorithm>
#include <string>

namespace {

// Characters of a line drawn at most: more than any screen shows.
constexpr uint32_t widestRow = 1024;

// The part of a line from `column` on that a row can show; NUL bytes of the
// list are shown as blanks.
std::string visiblePart(const char* text, uint32_t length, uint32_t column)
{
    std::string part(text + column, std::min(length - column, widestRow));
    std::replace(part.begin(), part.end(), '\0', ' ');
    return part;
}

} // namespace

void FileListView::onPaint()
{
    scrollBars.catchUp(cursor.verticalPosition(), cursor.horizontalPosition(textWindow->rows),
                       cursor.thumbSize(textWindow->rows));
    textWindow->paint([this] { paintPage(); });
}

void FileListView::paintPage()
{
    for (uint32_t row = 0; row < textWindow->rows && cursor.hasRow(row); ++row)
        drawLine(row);
    drawStatus();
}

// The block pale grey and the cursor row cyan behind the text; framing and
// area lines of a result red; an entry's name dark green, pink when it is
// requested, blue when the history has it arrived.
void FileListView::drawLine(uint32_t row)
{
    const uint32_t line = cursor.top() + row;
    const uint32_t offset = cursor.offsetOf(line);
    const char* text = document.buffer.lineText(line);
    uint32_t length = cursor.lengthOf(line);
    if (length == 0) {
        text = " ";
        length = 1;
    }
    HPS space = textWindow->presentationSpace;
    GpiSetBackColor(space, row == cursor.cursorRow() ? CLR_CYAN : block.contains(offset) ? CLR_PALEGRAY : CLR_WHITE);
    const uint32_t column = cursor.column();
    if (length <= column)
        return;
    const std::string shown = visiblePart(text, length, column);
    const uint32_t nameLength = FileListDocument::entryNameLength(text);
    if (static_cast<unsigned char>(text[0]) >= 127) {
        GpiSetColor(space, CLR_RED);
        textWindow->drawText(0, row, shown.c_str());
    } else if (nameLength > column) {
        const size_t name = std::min<size_t>(nameLength - column, shown.size());
        GpiSetColor(space, marks.at(offset)                         ? CLR_PINK
                           : hasArrived(offset, text, nameLength) ? CLR_BLUE
                                                                  : CLR_DARKGREEN);
        textWindow->drawText(0, row, shown.substr(0, name).c_str());
        // The rest goes on where the name ended.
        GpiSetColor(space, CLR_DEFAULT);
        GpiCharString(space, LONG(shown.size() - name), shown.c_str() + name);
    } else {
        GpiSetColor(space, CLR_DEFAULT);
        textWindow->drawText(0, row, shown.c_str());
    }
}

// A result file names the list the cursor line came from, unless a
// command left a word there.
void FileListView::drawStatus()
{
    if (!statusNote.empty()) {
        GpiSetColor(textWindow->presentationSpace, CLR_DEFAULT);
        GpiSetBackColor(textWindow->presentationSpace, CLR_WHITE);
        textWindow->drawStatus(statusNote.c_str(), 0);
        return;
    }
    if (!document.isResult || !cursor.hasRow(cursor.cursorRow()))
        return;
    const ResultSection* section = document.sectionAt(cursor.offsetOf(cursor.cursorLine()));
    shownSection = section;
    if (!section || !section->def)
        return;
    HPS space = textWindow->presentationSpace;
    GpiSetColor(space, CLR_DEFAULT);
    GpiSetBackColor(space, CLR_WHITE);
    const std::string line = section->def->displayLine(FileListDef::NodeColumn | FileListDef::DescriptionColumn);
    textWindow->drawStatus(line.c_str(), 0);
}

void FileListView::redrawRow(uint32_t row)
{
    if (row < textWindow->rows && cursor.hasRow(row))
        drawLine(row);
}

void FileListView::redrawOffset(uint32_t offset)
{
    for (uint32_t row = 0; row < textWindow->rows && cursor.hasRow(row); ++row)
        if (cursor.offsetOf(cursor.top() + row) == offset)
            drawLine(row);
}

void FileListView::redrawPage()
{
    WinInvalidateRect(client, nullptr, FALSE);
}

// A line move redraws the two rows whose colours change and scrolls the
// rest; anything more redraws the page.
void FileListView::show(const ViewCursor::Move& move)
{
    using Move = ViewCursor::Move;
    switch (move.kind) {
    case Move::Nothing:
        return;
    case Move::CursorMoved:
        redrawRow(move.previousRow);
        redrawRow(cursor.cursorRow());
        break;
    case Move::ScrolledUp:
        textWindow->scrollContentUp();
        if (cursor.cursorRow() > 0)
            redrawRow(cursor.cursorRow() - 1);
        redrawRow(cursor.cursorRow());
        break;
    case Move::ScrolledDown:
        textWindow->scrollContentDown();
        redrawRow(1);
        redrawRow(0);
        break;
    case Move::NewPage:
        redrawPage();
        break;
    }
    updateSliderPositions();
    if (!statusNote.empty()) {
        statusNote.clear();
        textWindow->drawStatus("", 0);
        drawStatus();
    } else if (document.isResult && move.kind != Move::NewPage &&
               document.sectionAt(cursor.offsetOf(cursor.cursorLine())) != shownSection) {
        drawStatus();
    }
}

void FileListView::tellInStatus(const std::string& note)
{
    statusNote = note;
    textWindow->drawStatus("", 0);
    drawStatus();
}

bool FileListView::hasArrived(uint32_t offset, const char* name, uint32_t nameLength) const
{
    return !arrivedFiles.empty() &&
           arrivedFiles.contains(document.listOf(offset).nodeAddress, std::string(name, nameLength));
}

void FileListView::updateSliderPositions()
{
    scrollBars.updatePositions(cursor.verticalPosition(), cursor.horizontalPosition(textWindow->rows));
}
