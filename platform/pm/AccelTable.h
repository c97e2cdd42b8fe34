#pragma once

#include "platform/pm/PmTypes.h"

#include <vector>

// Accelerator tables are resources of the program: it registers each under
// its resource id before the windows that load them are created.
//
// An AF_VIRTUALKEY entry matches its virtual key with exactly the given
// Shift, Ctrl and Alt. An AF_CHAR entry matches its character with exactly
// the given Ctrl and Alt; Shift is part of the character itself.
bool registerAccelTable(ULONG resourceId, std::vector<ACCEL> entries);

// The command for a key (WM_CHAR flags, character, virtual key); false
// when the table has none or the key is a release.
bool translateAccel(HACCEL table, USHORT flags, USHORT character, USHORT virtualKey, USHORT& command);
