#pragma once

#include "platform/pm/PmTypes.h"

// Messages a view's inner threads post to its client; other windows use
// those of ui/WindowMessages.h.

// The view's search found the entry at the file offset in mp1: the view
// shows it on top with the cursor on it.
inline constexpr ULONG WMU_SEARCH_FOUND = WM_USER + 0x100;
