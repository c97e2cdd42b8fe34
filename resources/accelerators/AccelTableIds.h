#pragma once

#include "platform/pm/PmTypes.h"

// The accelerator tables, each beside the menu of the same id.
inline constexpr ULONG mainAccelTable = 5000;
inline constexpr ULONG viewAccelTable = 5002;
inline constexpr ULONG requestAccelTable = 5003;
inline constexpr ULONG historyAccelTable = 5006;
