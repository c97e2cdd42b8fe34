#pragma once

#include "platform/pm/PmTypes.h"

// Window ids of the program's own windows.
inline constexpr ULONG mainTextWindowId = 5001;
inline constexpr ULONG viewTextWindowId = 5003;
inline constexpr ULONG requestTextWindowId = 5004;
inline constexpr ULONG historyTextWindowId = 5006;
inline constexpr ULONG messageBoxWindowId = 5050;
