#pragma once

#include <cstdint>

// The marked block of a view: whole lines of the list, `length` bytes from
// the file offset `start`, line ends included. Begun on one line and ended
// on another, in either order, it covers both lines and those between.
struct BlockRange {
    // "Blockbeginn markieren" on the line from `offset` to `end` (past its
    // line end); the block is not set until its end is marked.
    void begin(uint32_t offset, uint32_t end)
    {
        start = offset;
        beginLineEnd = end;
        length = 0;
        isSet = false;
    }

    // "Blockende markieren" on the line from `offset` to `end`.
    void finish(uint32_t offset, uint32_t end)
    {
        if (start < end) {
            length = end - start;
        } else {
            start = offset;
            length = beginLineEnd - start;
        }
        isSet = true;
    }

    bool contains(uint32_t offset) const { return isSet && offset >= start && offset - start < length; }

    uint32_t start = 0;
    uint32_t beginLineEnd = 0;
    uint32_t length = 0;
    bool isSet = false;
};
