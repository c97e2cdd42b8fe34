#pragma once

#include "platform/pm/PmTypes.h"

// Result codes and basic types of our control program.

using APIRET = ULONG;
using TID = ULONG;

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_MAX_THRDS_REACHED = 164;
inline constexpr APIRET ERROR_THREAD_NOT_TERMINATED = 294;
inline constexpr APIRET ERROR_INVALID_THREADID = 309;
