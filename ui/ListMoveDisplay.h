#pragma once

#include "ui/ListCursor.h"

#include <functional>

class TextWindow;

// Shows what a move of a ListCursor changed, in the window's text window:
// the two cursor rows when the cursor moved; one row scrolled in (and the
// rows whose colours the cursor took along) when the list moved by one
// entry; the whole window after a new page. `drawRow` draws the entry of a
// row with or without the cursor colours, `drawAll` every row.
void showListMove(const ListCursor::Move& move, const ListCursor& cursor, TextWindow& text,
                  const std::function<void(uint32_t row)>& drawRow, const std::function<void()>& drawAll);
