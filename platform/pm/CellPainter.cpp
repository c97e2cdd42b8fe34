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
    if (count > 0)
        text(column, row, std::string(size_t(count), char(glyph)), foreground, background);
}

LONG CellPainter::label(LONG column, LONG row, std::string_view text, LONG foreground, LONG background, LONG mnemonic)
{
    for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        bool marked = text[i] == '~' && i + 1 < text.size();
        if (marked)
            ++i;
        this->text(column++, row, text.substr(i, 1), marked ? mnemonic : foreground, background);
    }
    return column;
}
