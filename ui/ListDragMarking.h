#pragma once

#include "platform/pm/PmTypes.h"

// Marking by dragging with button 1 over a list window's rows: the pointer
// stays with the window until the button comes up, and each row is toggled
// once as the pointer enters it. On the window's own thread.
class ListDragMarking {
public:
    // Button 1 down: captures the pointer for `client`; the drag marks only
    // when `marking` (the main window's click that activates it does not).
    void press(HWND client, bool marking = true);
    // Button 1 up: the capture goes back to the window that had it.
    void release();
    bool marking() const { return active; }
    // The pointer over `row` (negative outside the rows): true when it has
    // just entered that row, which is to be toggled.
    bool entered(LONG row);

private:
    HWND savedCapture = NULLHANDLE;
    bool captured = false;
    bool active = false;
    LONG lastRow = -1;
};
