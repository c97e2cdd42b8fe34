/*
 * Brackets a button 1 drag between press and release, keeping the earlier capture and the last
 * row, so that entered reports a row only on a change.
 */
#include "ui/ListDragMarking.h"

#include "platform/pm/Win.h"

void ListDragMarking::press(HWND client, bool marking)
{
    savedCapture = WinQueryCapture(HWND_DESKTOP);
    WinSetCapture(HWND_DESKTOP, client);
    captured = true;
    active = marking;
    if (marking)
        lastRow = -1;
}

void ListDragMarking::release()
{
    if (!captured)
        return;
    WinSetCapture(HWND_DESKTOP, savedCapture);
    captured = false;
    active = false;
}

bool ListDragMarking::entered(LONG row)
{
    const bool fresh = row >= 0 && row != lastRow;
    lastRow = row;
    return fresh;
}
