#pragma once

#include "base/ListLinks.h"
#include "config/FileListDef.h"

#include <cstdint>
#include <memory>

// The part of a search result text that came from one list: from its framed
// heading (`start`) to the end of its count line (`end`), offsets in the
// result text. A result index is an OwnedList of these in file order.
class ResultSection : public ListLinks<ResultSection> {
public:
    ResultSection(std::unique_ptr<FileListDef> def = nullptr, uint32_t start = 0, uint32_t end = 0)
        : def(std::move(def)), start(start), end(end)
    {
    }

    // An area line at `areaOffset` is the area of this section's entry at
    // `entryOffset` only when it stands in the section above the entry: an
    // area of another source list, before or after, never is.
    bool holdsAreaOf(uint32_t areaOffset, uint32_t entryOffset) const
    {
        return areaOffset >= start && areaOffset <= entryOffset;
    }

    std::unique_ptr<FileListDef> def; // the source list; none when unknown
    uint32_t start;
    uint32_t end;
};
