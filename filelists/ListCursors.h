#pragma once

#include "filelists/AreaMark.h"
#include "results/ResultSection.h"

#include <cstdint>

// Walks forward over a list's areas and a result file's source sections as
// the offsets of its entries grow.

// The source section an offset of a result file belongs to: the last one
// that starts at or before it, from `section` on.
inline ResultSection* sectionAt(ResultSection* section, uint32_t offset)
{
    while (section && section->next && section->next->start <= offset)
        section = section->next;
    return section;
}

// The last area from `area` on whose header is not below the offset.
inline AreaMark* areaAt(AreaMark* area, uint32_t offset)
{
    while (area && area->next && area->next->offset <= offset)
        area = area->next;
    return area;
}

// The area of the entry at `offset`, once both walks stand there: in a
// result file only an area of the entry's own source list; null for none.
inline AreaMark* ownAreaAt(AreaMark* area, const ResultSection* section, uint32_t offset)
{
    return area && section && !section->holdsAreaOf(area->offset, offset) ? nullptr : area;
}
