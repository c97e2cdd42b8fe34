#pragma once

#include "platform/pm/Window.h"

#include <mutex>

// A scroll bar: arrows at both ends and a slider whose size and position
// its owner sets (SBM_*). Clicks, a dragged slider and the arrow and page
// keys (when it has the focus) are reported to the owner as WM_VSCROLL or
// WM_HSCROLL with the bar's id, the slider position and an SB_* code.
class ScrollBarData : public ClassData {
public:
    std::mutex lock;
    bool vertical = true;
    SHORT position = 0;
    SHORT first = 0;
    SHORT last = 0;
    USHORT visible = 0;
    USHORT total = 0;
    bool dragging = false;
    LONG grabOffset = 0;
    SHORT trackPosition = 0;
};

inline constexpr const char* scrollBarClassName = "#8";

void registerScrollBarClass();

// A line step as a click on an arrow makes it (SB_LINEUP or SB_LINEDOWN,
// then SB_ENDSCROLL), posted to the owner as input: how the wheel turns.
void postScrollBarStep(HWND bar, USHORT code);
