#pragma once

#include <cstdint>

// The basic types of our Presentation Manager. Handles are opaque numbers
// resolved through tables inside the layer: a stale handle makes a call fail,
// it never crashes.

using BOOL = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using UCHAR = unsigned char;

using HAB = uint32_t;  // anchor block: one per thread that uses the layer
using HMQ = uint32_t;  // message queue
using HWND = uint32_t; // window
using HPS = uint32_t;  // presentation space
using HDC = uint32_t;  // device context
using HMODULE = uint32_t; // resource module; NULLHANDLE is the program itself

inline constexpr uint32_t NULLHANDLE = 0;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// The desktop: parent of every frame and dialog, owner of boxes that belong
// to no window.
inline constexpr HWND HWND_DESKTOP = 1;

// Message parameters and results carry either two 16-bit halves, a 32-bit
// number or a pointer.
using MPARAM = uintptr_t;
using MRESULT = uintptr_t;

inline MPARAM MPFROMLONG(ULONG value) { return value; }
inline MPARAM MPFROMSHORT(USHORT value) { return value; }
inline MPARAM MPFROM2SHORT(USHORT low, USHORT high) { return ULONG(low) | (ULONG(high) << 16); }
inline MPARAM MPFROMP(const void* pointer) { return reinterpret_cast<MPARAM>(pointer); }
inline ULONG LONGFROMMP(MPARAM mp) { return static_cast<ULONG>(mp); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(mp & 0xFFFF); }
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>((mp >> 16) & 0xFFFF); }
inline void* PVOIDFROMMP(MPARAM mp) { return reinterpret_cast<void*>(mp); }
inline MRESULT MRFROMLONG(ULONG value) { return value; }
inline MRESULT MRFROMSHORT(USHORT value) { return value; }
inline ULONG LONGFROMMR(MRESULT mr) { return static_cast<ULONG>(mr); }
inline USHORT SHORT1FROMMR(MRESULT mr) { return static_cast<USHORT>(mr & 0xFFFF); }

struct POINTL {
    LONG x;
    LONG y;
};

// Inclusive-exclusive: xLeft/yBottom inside, xRight/yTop just outside.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};
