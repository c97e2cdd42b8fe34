/*
 * Converts cell positions to GPI baseline points and draws text with an overpainted background;
 * repeat goes through text.
 */
#include "platform/pm/CellPainter.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/Gpi.h"

#include <string>

void CellPainter::text(LONG column, LONG row, std::string_view bytes, LONG foreground, LONG background)
{
    GpiSetColor(space, foreground);
    GpiSetBackColor(space, background);
    GpiSetBackMix(space, BM_OVERPAINT);
    POINTL at = CellGeometry::textPoint(column, row, height);
    GpiCharStringAt(space, &at, LONG(bytes.size()), bytes.data());
}

void CellPainter::repeat(LONG column, LONG row, LONG count, unsigned char glyph, LONG foreground, LONG background)
{
    // Skips empty runs; a negative count cast to size_t would ask for an enormous string.
    if (count > 0)
        text(column, row, std::string(size_t(count), char(glyph)), foreground, background);
}
