/*
 * Turns the result of a list move into the least drawing that shows it. The cursor must already be
 * in its state after the move, since its row is read from there and only the old row comes from
 * the move.
 */
#include "ui/ListMoveDisplay.h"

#include "ui/TextWindow.h"

void showListMove(const ListCursor::Move& move, const ListCursor& cursor, TextWindow& text,
                  const std::function<void(uint32_t row)>& drawRow, const std::function<void()>& drawAll)
{
    uint32_t row = cursor.cursorRow();
    uint32_t rows = text.rows;
    switch (move.kind) {
    case ListCursor::Move::Nothing:
        return;
    case ListCursor::Move::CursorMoved:
        drawRow(move.previousRow);
        drawRow(row);
        return;
    case ListCursor::Move::ScrolledUp:
        // The cursor's colours moved up with its old entry.
        text.scrollContentUp();
        // With the cursor on row 4, its old entry now stands on row 3 in cursor colours and needs
        // its normal ones. From row 0 it has scrolled out of sight.
        if (row > 0)
            drawRow(row - 1);
        drawRow(row);
        drawRow(rows - 1);
        return;
    case ListCursor::Move::ScrolledDown:
        text.scrollContentDown();
        if (row + 1 < rows)
            drawRow(row + 1);
        drawRow(row);
        drawRow(0);
        return;
    case ListCursor::Move::NewPage:
        text.clear();
        drawAll();
        return;
    }
}
