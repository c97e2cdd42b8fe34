#pragma once

#include "platform/pm/PmTypes.h"

#include <cstdint>

// The two scroll bars of a list window: the vertical one shows the top
// line's position in the list, in percent (a list held whole, ListCursor)
// or in finer steps (a view's paged list, ViewCursor); the horizontal one
// the column offset in percent with a thumb of 30 in 130. The window
// computes the figures and these set the bars, on the window's own thread.
// What a resize or a new font changes waits for the next paint.
class ListScrollBars {
public:
    explicit ListScrollBars(uint32_t verticalRange = 100) : verticalRange(verticalRange) {}

    // The frame's bars, once the client exists; the next paint sets them up.
    void attach(HWND frame);

    void positionsChanged() { positionsPending = true; }
    void sizesChanged() { sizesPending = true; }
    // At a paint, with the figures as they are now: sets up the bars the
    // first time, and brings up to date what changed since the last.
    void catchUp(uint32_t verticalPosition, uint32_t horizontalPosition, uint32_t verticalThumb);

    // The first paint: both bars with their positions and ranges.
    void setUp(uint32_t verticalPosition, uint32_t horizontalPosition, uint32_t verticalThumb) const;
    void updatePositions(uint32_t verticalPosition, uint32_t horizontalPosition) const;
    // New thumb sizes; each bar keeps its position, within its new range.
    void updateSizes(uint32_t verticalThumb) const;

    HWND vertical = NULLHANDLE;
    HWND horizontal = NULLHANDLE;

private:
    uint32_t verticalRange;
    bool setUpPending = false;
    bool positionsPending = false;
    bool sizesPending = false;
};
