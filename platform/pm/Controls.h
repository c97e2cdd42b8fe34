#pragma once

#include "platform/pm/PmTypes.h"

// The controls of dialogs: their class names, styles, messages and the
// notifications they send their owner (WM_CONTROL with the control's id and
// the code in mp1, the control in mp2; push buttons send WM_COMMAND).
// Texts are code page 437; '~' marks a mnemonic.

inline constexpr const char* WC_COMBOBOX = "#2";
inline constexpr const char* WC_BUTTON = "#3";
inline constexpr const char* WC_STATIC = "#5";
inline constexpr const char* WC_ENTRYFIELD = "#6";
inline constexpr const char* WC_LISTBOX = "#7";
inline constexpr const char* WC_SLIDER = "#38";

// Styles every control knows. Tab moves between WS_TABSTOP controls; a
// WS_GROUP control starts a group that the arrow keys move within.
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;

// Static controls.
inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0005;
inline constexpr ULONG SS_ICON = 0x0003; // one character as an icon, its colour by the character
inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;

// Buttons.
inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
inline constexpr ULONG BS_RADIOBUTTON = 0x0003;
inline constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
inline constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
inline constexpr ULONG BS_DEFAULT = 0x0400;

inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr ULONG BM_SETDEFAULT = 0x0128;
inline constexpr USHORT BN_CLICKED = 1;

// Entry fields. EM_SETSEL takes MPFROM2SHORT(first, end); EM_QUERYCHANGED
// answers whether the text changed since it was last asked.
inline constexpr ULONG ES_READONLY = 0x0040;
// Shows '*' for every character and never copies its text (passwords).
inline constexpr ULONG ES_UNREADABLE = 0x0080;
inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
inline constexpr ULONG EM_QUERYSEL = 0x0141;
inline constexpr ULONG EM_SETSEL = 0x0142;
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
inline constexpr USHORT EN_SETFOCUS = 0x0001;
inline constexpr USHORT EN_KILLFOCUS = 0x0002;
inline constexpr USHORT EN_CHANGE = 0x0004;
inline constexpr USHORT defaultTextLimit = 32;

// List boxes (one selection). Indexes are signed 16-bit.
inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
inline constexpr ULONG LM_INSERTITEM = 0x0161;
inline constexpr ULONG LM_SETTOPINDEX = 0x0162;
inline constexpr ULONG LM_DELETEITEM = 0x0163;
inline constexpr ULONG LM_SELECTITEM = 0x0164;
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
inline constexpr ULONG LM_SEARCHSTRING = 0x016B;
inline constexpr ULONG LM_QUERYTOPINDEX = 0x016E;
inline constexpr ULONG LM_DELETEALL = 0x016F;
inline constexpr SHORT LIT_END = -1;
inline constexpr SHORT LIT_SORTASCENDING = -2;
inline constexpr SHORT LIT_FIRST = -1;
inline constexpr SHORT LIT_NONE = -1;
inline constexpr SHORT LIT_ERROR = -3;
inline constexpr SHORT LIT_MEMERROR = -2;
// LM_SEARCHSTRING: MPFROM2SHORT(options, start index or LIT_FIRST). Without
// options the whole item must equal the text, ignoring ASCII case.
inline constexpr USHORT LSS_SUBSTRING = 0x0001;
inline constexpr USHORT LSS_PREFIX = 0x0002;
inline constexpr USHORT LSS_CASESENSITIVE = 0x0004;
inline constexpr USHORT LN_SELECT = 1;
inline constexpr USHORT LN_SETFOCUS = 2;
inline constexpr USHORT LN_KILLFOCUS = 3;
inline constexpr USHORT LN_ENTER = 5;

// Combination boxes: an entry field with a list. LM_* go to the list, EM_*
// and the window text to the entry field. CBS_SIMPLE shows the list all
// the time; CBS_DROPDOWN opens it below the field (Alt+Down, F4, the
// button at the right).
inline constexpr ULONG CBS_SIMPLE = 0x0001;
inline constexpr ULONG CBS_DROPDOWN = 0x0002;
inline constexpr USHORT CBID_LIST = 0x029A;
inline constexpr USHORT CBID_EDIT = 0x029B;
inline constexpr USHORT CBN_EFCHANGE = 1;
inline constexpr USHORT CBN_LBSELECT = 3;

// Sliders: a scale of increments with an arm. SLM_SETSLIDERINFO with
// MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE) and the increment
// in mp2 moves the arm; SLM_SETSCALETEXT puts a label under an increment.
inline constexpr ULONG SLS_READONLY = 0x0080;
inline constexpr ULONG SLM_QUERYSLIDERINFO = 0x0369;
inline constexpr ULONG SLM_SETSCALETEXT = 0x036B;
inline constexpr ULONG SLM_SETSLIDERINFO = 0x036C;
inline constexpr USHORT SMA_SLIDERARMPOSITION = 0x0001;
inline constexpr USHORT SMA_INCREMENTVALUE = 0x0001;
inline constexpr USHORT SLN_CHANGE = 1;

// Control data of a slider (WinCreateWindow's controlData).
struct SLDCDATA {
    ULONG cbSize;
    USHORT usScale1Increments;
    USHORT usScale1Spacing;
};
