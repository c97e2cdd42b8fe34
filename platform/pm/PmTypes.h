#pragma once

#include "platform/types/BasicTypes.h"

#include <cstdint>

// The types of our Presentation Manager. Handles are opaque numbers
// resolved through tables inside the layer: a stale handle makes a call fail,
// it never crashes.

using HAB = uint32_t;  // anchor block: one per thread that uses the layer
using HMQ = uint32_t;  // message queue
using HWND = uint32_t; // window
using HPS = uint32_t;  // presentation space
using HDC = uint32_t;  // device context
using HMODULE = uint32_t; // resource module; NULLHANDLE is the program itself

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

inline MPARAM MPFROMSH2CH(USHORT low, UCHAR third, UCHAR fourth)
{
    return ULONG(low) | (ULONG(third) << 16) | (ULONG(fourth) << 24);
}
inline UCHAR CHAR3FROMMP(MPARAM mp) { return static_cast<UCHAR>((mp >> 16) & 0xFF); }
inline UCHAR CHAR4FROMMP(MPARAM mp) { return static_cast<UCHAR>((mp >> 24) & 0xFF); }
inline MRESULT MRFROM2SHORT(USHORT low, USHORT high) { return ULONG(low) | (ULONG(high) << 16); }
inline MRESULT MRFROMP(const void* pointer) { return reinterpret_cast<MRESULT>(pointer); }
inline USHORT SHORT2FROMMR(MRESULT mr) { return static_cast<USHORT>((mr >> 16) & 0xFFFF); }

using HACCEL = uint32_t; // accelerator table

using PFNWP = MRESULT (*)(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

struct SIZEL {
    LONG cx;
    LONG cy;
};

// One message as WinGetMsg returns it.
struct QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
};

// A window's position and size (relative to its parent) and what to change.
struct SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
};

// mp2 of WM_CREATE.
struct CREATESTRUCT {
    const void* pPresParams;
    const void* pCtlData;
    ULONG id;
    HWND hwndInsertBehind;
    HWND hwndOwner;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    ULONG flStyle;
    const char* pszText;
    const char* pszClass;
    HWND hwndParent;
};

// One item of a menu (MM_QUERYITEM fills it, MM_INSERTITEM reads it).
struct MENUITEM {
    SHORT iPosition;
    USHORT afStyle;
    USHORT afAttribute;
    USHORT id;
    HWND hwndSubMenu;
    uintptr_t hItem;
};

// One key of an accelerator table: AF_* flags, the character or virtual
// key, and the command it posts.
struct ACCEL {
    USHORT fs;
    USHORT key;
    USHORT cmd;
};

// mp1 of WM_SETWINDOWPARAMS and WM_QUERYWINDOWPARAMS; fsStatus says what
// is set or asked for.
inline constexpr ULONG WPM_TEXT = 0x0001;
struct WNDPARAMS {
    ULONG fsStatus;
    ULONG cchText;
    char* pszText;
};

inline constexpr int FACESIZE = 32;

// The metrics of one font. The layer has a single font, "System Monospaced",
// whose cell is 8 x 10 pixels.
struct FONTMETRICS {
    char szFamilyname[FACESIZE];
    char szFacename[FACESIZE];
    USHORT idRegistry;
    USHORT usCodePage;
    LONG lEmHeight;
    LONG lXHeight;
    LONG lMaxAscender;
    LONG lMaxDescender;
    LONG lInternalLeading;
    LONG lExternalLeading;
    LONG lAveCharWidth;
    LONG lMaxCharInc;
    LONG lEmInc;
    LONG lMaxBaselineExt;
    SHORT sCharSlope;
    SHORT sNominalPointSize;
    USHORT fsType;
    LONG lMatch;
};

// What GpiCreateLogFont asks for.
struct FATTRS {
    USHORT usRecordLength;
    USHORT fsSelection;
    LONG lMatch;
    char szFacename[FACESIZE];
    USHORT idRegistry;
    USHORT usCodePage;
    LONG lMaxBaselineExt;
    LONG lAveCharWidth;
    USHORT fsType;
    USHORT fsFontUse;
};

// Special window handles. The desktop is the parent of every frame and
// dialog, and the owner of boxes that belong to no window.
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_OBJECT = 2;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// Window messages.
inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_SHOW = 0x0005;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_SETWINDOWPARAMS = 0x000B;
inline constexpr ULONG WM_QUERYWINDOWPARAMS = 0x000C;
inline constexpr ULONG WM_ACTIVATE = 0x000D;
inline constexpr ULONG WM_SETFOCUS = 0x000F;
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_SYSCOMMAND = 0x0021;
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_VSCROLL = 0x0031;
inline constexpr ULONG WM_HSCROLL = 0x0032;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
inline constexpr ULONG WM_BUTTON2DOWN = 0x0074;
inline constexpr ULONG WM_BUTTON2UP = 0x0075;
inline constexpr ULONG WM_BUTTON2DBLCLK = 0x0076;
inline constexpr ULONG WM_CHAR = 0x007A;
inline constexpr ULONG WM_USER = 0x1000;

// The pointer position a mouse message carries in mp1, in the coordinates
// of the window that receives it.
inline POINTL pointOf(MPARAM mp1)
{
    return POINTL{SHORT(SHORT1FROMMP(mp1)), SHORT(SHORT2FROMMP(mp1))};
}

// Scroll bar messages and notification codes (WM_VSCROLL/WM_HSCROLL mp2:
// slider position, code).
inline constexpr ULONG SBM_SETSCROLLBAR = 0x01A0;
inline constexpr ULONG SBM_SETPOS = 0x01A1;
inline constexpr ULONG SBM_QUERYPOS = 0x01A2;
inline constexpr ULONG SBM_QUERYRANGE = 0x01A3;
inline constexpr ULONG SBM_SETTHUMBSIZE = 0x01A6;
inline constexpr USHORT SB_LINEUP = 1;
inline constexpr USHORT SB_LINEDOWN = 2;
inline constexpr USHORT SB_LINELEFT = 1;
inline constexpr USHORT SB_LINERIGHT = 2;
inline constexpr USHORT SB_PAGEUP = 3;
inline constexpr USHORT SB_PAGEDOWN = 4;
inline constexpr USHORT SB_PAGELEFT = 3;
inline constexpr USHORT SB_PAGERIGHT = 4;
inline constexpr USHORT SB_SLIDERTRACK = 5;
inline constexpr USHORT SB_SLIDERPOSITION = 6;
inline constexpr USHORT SB_ENDSCROLL = 7;
inline constexpr ULONG SBS_HORZ = 0x0000;
inline constexpr ULONG SBS_VERT = 0x0001;

// Menu messages, item styles and attributes.
inline constexpr ULONG MM_INSERTITEM = 0x0180;
inline constexpr ULONG MM_DELETEITEM = 0x0181;
inline constexpr ULONG MM_QUERYITEM = 0x0182;
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
inline constexpr ULONG MM_QUERYITEMTEXT = 0x018B;
inline constexpr ULONG MM_ITEMIDFROMPOSITION = 0x0190;
inline constexpr SHORT MIT_END = -1;
inline constexpr SHORT MIT_ERROR = -1;
inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_SUBMENU = 0x0010;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;
inline constexpr USHORT MIA_DISABLED = 0x4000;
inline constexpr USHORT MIA_CHECKED = 0x2000;

// WinPopupMenu flags.
inline constexpr ULONG PU_POSITIONONITEM = 0x0001;
inline constexpr ULONG PU_HCONSTRAIN = 0x0002;
inline constexpr ULONG PU_VCONSTRAIN = 0x0004;
inline constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;
inline constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;
inline constexpr ULONG PU_KEYBOARD = 0x0200;

// WM_COMMAND mp2: where the command came from.
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;
inline constexpr USHORT CMDSRC_OTHER = 0;

// WM_SYSCOMMAND commands of the frame.
inline constexpr USHORT SC_CLOSE = 0x8004;
inline constexpr USHORT SC_MAXIMIZE = 0x8001;
inline constexpr USHORT SC_MINIMIZE = 0x8002;
inline constexpr USHORT SC_RESTORE = 0x8008;

// WM_CHAR mp1: flags (KC_*), repeat count, scan code; mp2: character,
// virtual key.
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_KEYUP = 0x0040;
inline constexpr USHORT KC_PREVDOWN = 0x0080;

inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_BACKTAB = 0x07;
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_SHIFT = 0x09;
inline constexpr USHORT VK_CTRL = 0x0A;
inline constexpr USHORT VK_ALT = 0x0B;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_F1 = 0x20; // VK_F1 + n - 1 is function key n, up to 24
inline constexpr USHORT VK_F24 = VK_F1 + 23;

// Accelerator entry flags.
inline constexpr USHORT AF_CHAR = 0x0001;
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;

// WinQueryWindow relations.
inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

inline constexpr LONG QWL_USER = 0;
inline constexpr LONG QWS_ID = -1;

// Window and class styles.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;

// Frame creation flags. The standard set of the windows, without an icon,
// is 0x9CFF.
inline constexpr ULONG FCF_TITLEBAR = 0x00000001;
inline constexpr ULONG FCF_SYSMENU = 0x00000002;
inline constexpr ULONG FCF_MENU = 0x00000004;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020;
inline constexpr ULONG FCF_VERTSCROLL = 0x00000040;
inline constexpr ULONG FCF_HORZSCROLL = 0x00000080;
inline constexpr ULONG FCF_DLGBORDER = 0x00000100;
inline constexpr ULONG FCF_BORDER = 0x00000200;
inline constexpr ULONG FCF_SHELLPOSITION = 0x00000400;
inline constexpr ULONG FCF_TASKLIST = 0x00000800;
inline constexpr ULONG FCF_NOBYTEALIGN = 0x00001000;
inline constexpr ULONG FCF_ICON = 0x00004000;
inline constexpr ULONG FCF_ACCELTABLE = 0x00008000;

// Ids of the frame's own windows.
inline constexpr USHORT FID_MENU = 0x8005;
inline constexpr USHORT FID_VERTSCROLL = 0x8006;
inline constexpr USHORT FID_HORZSCROLL = 0x8007;
inline constexpr USHORT FID_CLIENT = 0x8008;

// WinSetWindowPos flags.
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;
inline constexpr ULONG SWP_MINIMIZE = 0x0400;
inline constexpr ULONG SWP_MAXIMIZE = 0x0800;
inline constexpr ULONG SWP_RESTORE = 0x1000;

// System values. They follow from the cell of 8 x 10 pixels.
inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;
inline constexpr LONG SV_CXVSCROLL = 22;
inline constexpr LONG SV_CYHSCROLL = 23;
inline constexpr LONG SV_CYTITLEBAR = 24;
inline constexpr LONG SV_CXSIZEBORDER = 25;
inline constexpr LONG SV_CYSIZEBORDER = 26;
inline constexpr LONG SV_CXMINMAXBUTTON = 27;
inline constexpr LONG SV_CYMINMAXBUTTON = 28;
inline constexpr LONG SV_CYMENU = 29;
inline constexpr LONG SV_CXCHAR = 30;
inline constexpr LONG SV_CYCHAR = 31;
inline constexpr LONG SV_DBLCLKTIME = 32;

// Colour indexes.
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

// Background mix.
inline constexpr LONG BM_DEFAULT = 0;
inline constexpr LONG BM_OVERPAINT = 2;
inline constexpr LONG BM_LEAVEALONE = 5;

// GpiCreatePS options.
inline constexpr ULONG PU_PELS = 0x0008;
inline constexpr ULONG GPIT_NORMAL = 0x0000;
inline constexpr ULONG GPIT_MICRO = 0x1000;
inline constexpr ULONG GPIA_NOASSOC = 0x0000;
inline constexpr ULONG GPIA_ASSOC = 0x4000;

inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;
inline constexpr LONG GPI_ALTERROR = -1;

// Fonts.
inline constexpr ULONG QF_PUBLIC = 0x0001;
inline constexpr ULONG QF_PRIVATE = 0x0002;
inline constexpr LONG FONT_DEFAULT = 1;
inline constexpr LONG FONT_MATCH = 2;
inline constexpr USHORT FM_TYPE_FIXED = 0x0001;
inline constexpr LONG LCID_DEFAULT = 0;

// WinScrollWindow flags.
inline constexpr ULONG SW_INVALIDATERGN = 0x0002;

// Clipboard formats.
inline constexpr ULONG CF_TEXT = 1;
inline constexpr ULONG CFI_POINTER = 0x0400;
