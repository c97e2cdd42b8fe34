#pragma once

#include "platform/types/BasicTypes.h"

// Result codes and handles of the control program. Calls return NO_ERROR
// (0) on success and one of these codes otherwise.
using APIRET = ULONG;
using PID = ULONG;
using TID = ULONG;
using HQUEUE = ULONG;

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_NO_MORE_FILES = 18;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
inline constexpr APIRET ERROR_INVALID_LEVEL = 124;
inline constexpr APIRET ERROR_MAX_THRDS_REACHED = 164;
inline constexpr APIRET ERROR_THREAD_NOT_TERMINATED = 294;
inline constexpr APIRET ERROR_INVALID_THREADID = 309;
inline constexpr APIRET ERROR_QUE_DUPLICATE = 332;
inline constexpr APIRET ERROR_QUE_INVALID_HANDLE = 337;
inline constexpr APIRET ERROR_QUE_EMPTY = 342;
inline constexpr APIRET ERROR_QUE_NAME_NOT_EXIST = 343;
inline constexpr APIRET ERROR_SMG_START_FAILED = 460;

// Whether DosWaitThread and DosReadQueue wait or only ask.
inline constexpr ULONG DCWW_WAIT = 0;
inline constexpr ULONG DCWW_NOWAIT = 1;
