// Static controls: text (lines split at '\n'), group boxes and the icons of
// message boxes.

#include "platform/pm/ControlSupport.h"
#include "platform/pm/FrameWindow.h"

#include <algorithm>

namespace {

// Paints one line per row and drops lines that don't fit. "ab\ncd" is cut at 0 to 2 and 3 to 5;
// start then becomes 6, past the size of 5, and ends the loop.
void paintText(CellPainter& painter, const std::string& text, ULONG style, LONG columns, LONG rows, LONG colour)
{
    size_t start = 0;
    for (LONG row = 0; row < rows && start <= text.size(); ++row) {
        // The last line has no '\n', so find returns npos and the text's size takes its place.
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        // A '~' marks the mnemonic and takes no column, so "~OK" counts as 2 wide when aligned.
        LONG width = LONG(line.size() - std::count(line.begin(), line.end(), '~'));
        LONG column = (style & DT_CENTER) ? (columns - width) / 2 : (style & DT_RIGHT) ? columns - width : 0;
        // A line wider than the control would get a negative column; it starts at the left edge
        // instead.
        painter.label(std::max<LONG>(column, 0), row, line, colour, dialogBackground, controlMnemonic);
        start = end + 1;
    }
}

void paintGroupBox(CellPainter& painter, const std::string& text, LONG columns, LONG rows, LONG colour)
{
    LONG last = rows - 1;
    painter.text(0, 0, "\xDA", colour, dialogBackground);
    painter.repeat(1, 0, columns - 2, 0xC4, colour, dialogBackground);
    painter.text(columns - 1, 0, "\xBF", colour, dialogBackground);
    for (LONG row = 1; row < last; ++row) {
        painter.text(0, row, "\xB3", colour, dialogBackground);
        painter.text(columns - 1, row, "\xB3", colour, dialogBackground);
    }
    // A box of one row has just its top edge; drawing the bottom would overwrite it.
    if (last > 0) {
        painter.text(0, last, "\xC0", colour, dialogBackground);
        painter.repeat(1, last, columns - 2, 0xC4, colour, dialogBackground);
        painter.text(columns - 1, last, "\xD9", colour, dialogBackground);
    }
    // The title needs two corners, two blanks and at least one character, hence five columns or
    // more.
    if (!text.empty() && columns > 4) {
        painter.text(1, 0, " ", colour, dialogBackground);
        // With 20 columns the title is cut to 16 characters from column 2, which leaves column 18
        // for the blank and 19 for the corner. The cut counts a '~' as a character.
        LONG after = painter.label(2, 0, text.substr(0, size_t(columns - 4)), colour, dialogBackground, controlMnemonic);
        painter.text(after, 0, " ", colour, dialogBackground);
    }
}

// Information blue, error red, question cyan.
void paintIcon(CellPainter& painter, const std::string& text, LONG columns)
{
    // Just the first character of the text is shown; an empty text gives a blank on blue.
    char glyph = text.empty() ? ' ' : text[0];
    LONG back = glyph == '!' ? CLR_DARKRED : glyph == '?' ? CLR_DARKCYAN : CLR_DARKBLUE;
    painter.repeat(0, 0, columns, ' ', CLR_WHITE, back);
    painter.text(columns / 2, 0, std::string(1, glyph), CLR_WHITE, back);
}

void paintStatic(HWND control)
{
    std::string text = textOf(control);
    ULONG style = styleOf(control);
    LONG columns = columnsOf(control), rows = rowsOf(control);
    LONG colour = (style & WS_DISABLED) ? disabledText : controlText;
    paintControl(control, [&](CellPainter& painter) {
        // Clears the whole control first, since the painters below don't touch every cell.
        for (LONG row = 0; row < rows; ++row)
            painter.repeat(0, row, columns, ' ', colour, dialogBackground);
        // The low four bits hold the type as one number, so they are compared as a value and not
        // tested bit by bit.
        switch (style & 0x000F) {
        case SS_GROUPBOX:
            paintGroupBox(painter, text, columns, rows, colour);
            break;
        case SS_ICON:
            paintIcon(painter, text, columns);
            break;
        default:
            paintText(painter, text, style, columns, rows, colour);
        }
    });
}

MRESULT staticProcedure(HWND control, ULONG message, MPARAM mp1, MPARAM mp2)
{
    if (message == WM_PAINT) {
        paintStatic(control);
        return 0;
    }
    return WinDefWindowProc(control, message, mp1, mp2);
}

} // namespace

void registerStaticClass()
{
    WinRegisterClass(NULLHANDLE, WC_STATIC, staticProcedure, 0, 4);
}
