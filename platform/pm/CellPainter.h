#pragma once

#include "platform/pm/PmTypes.h"

#include <string_view>

// Draws the layer's own windows (frames, menus, scroll bars) cell by cell
// through a presentation space.
class CellPainter {
public:
    CellPainter(HPS presentationSpace, LONG windowHeight) : space(presentationSpace), height(windowHeight) {}

    void text(LONG column, LONG row, std::string_view bytes, LONG foreground, LONG background);
    void repeat(LONG column, LONG row, LONG count, unsigned char glyph, LONG foreground, LONG background);

private:
    HPS space;
    LONG height;
};
