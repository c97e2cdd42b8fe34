#pragma once

#include <cstdint>

// The basic types of the control program and the window manager, so
// neither takes them from the other.

using BOOL = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using UCHAR = unsigned char;

inline constexpr uint32_t NULLHANDLE = 0;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
