#pragma once

#include "platform/pm/PmTypes.h"
#include "ui/ListCursor.h"

#include <cstdint>

// The columns a page of the horizontal scroll bar and the arrow keys move.
inline constexpr int32_t listColumnStep = 10;

// The keys the list windows move with: the cursor by line, by page and to
// either end, the columns by a step. False for every other key.
template <class Window>
bool moveByKey(Window& window, USHORT virtualKey)
{
    switch (virtualKey) {
    case VK_PAGEUP: window.pageUp(); return true;
    case VK_PAGEDOWN: window.pageDown(); return true;
    case VK_HOME: window.home(); return true;
    case VK_END: window.toEnd(); return true;
    case VK_UP: window.cursorUp(); return true;
    case VK_DOWN: window.cursorDown(); return true;
    case VK_LEFT: window.scrollColumns(-listColumnStep); return true;
    case VK_RIGHT: window.scrollColumns(listColumnStep); return true;
    default: return false;
    }
}

// The line and page steps of their vertical scroll bar, as the keys take
// them. False for the slider and the rest.
template <class Window>
bool moveByScrollStep(Window& window, USHORT code)
{
    switch (code) {
    case SB_LINEUP: window.cursorUp(); return true;
    case SB_LINEDOWN: window.cursorDown(); return true;
    case SB_PAGEUP: window.pageUp(); return true;
    case SB_PAGEDOWN: window.pageDown(); return true;
    default: return false;
    }
}

// The columns a line or page step of the horizontal scroll bar moves; 0
// for the slider and the rest.
inline int32_t columnStepOf(USHORT code)
{
    switch (code) {
    case SB_LINELEFT: return -1;
    case SB_LINERIGHT: return 1;
    case SB_PAGELEFT: return -listColumnStep;
    case SB_PAGERIGHT: return listColumnStep;
    default: return 0;
    }
}

// What a message of the horizontal scroll bar did to the columns: nothing
// it takes, or a step or the slider that moved them or left them.
enum class ColumnScroll { Ignored, Kept, Moved };

inline ColumnScroll scrollColumnsByBar(ListCursor& cursor, USHORT code, USHORT slider)
{
    bool moved;
    if (const int32_t step = columnStepOf(code))
        moved = cursor.scrollColumns(step);
    else if (code == SB_SLIDERPOSITION)
        moved = cursor.columnFromSlider(slider);
    else
        return ColumnScroll::Ignored;
    return moved ? ColumnScroll::Moved : ColumnScroll::Kept;
}
