#pragma once

#include "platform/pm/Controls.h"
#include "platform/pm/PmTypes.h"

// Dialogs from the templates the program registers (DialogTemplate.h). A
// dialog is a frame with a title bar whose children are its controls; its
// procedure gets WM_INITDLG with the creation parameter in mp2, the
// controls' WM_COMMAND and WM_CONTROL, and passes everything else to
// WinDefDlgProc. WinDefDlgProc moves the focus (Tab, Shift+Tab, the arrows
// within a group, mnemonics), presses the default button on Enter, turns
// Escape and WM_CLOSE into WM_COMMAND DID_CANCEL, and dismisses the dialog
// with the id of any WM_COMMAND it gets.

inline constexpr ULONG WM_INITDLG = 0x003B;

inline constexpr ULONG DID_OK = 1;
inline constexpr ULONG DID_CANCEL = 2;
inline constexpr ULONG DID_ERROR = 0xFFFF;

// Loads, runs modally and destroys a dialog; the owner's frame takes no
// input meanwhile. Returns the dismissal value, DID_ERROR when the dialog
// could not be made. A WM_QUIT that arrives meanwhile cancels the dialog
// and is posted again for the thread's own loop. Once nobody can answer
// (Win.h) a running dialog gets WM_COMMAND DID_CANCEL, and a new one ends
// at once with DID_CANCEL.
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP procedure, HMODULE module, ULONG id, void* createParams);
// Loads and shows a dialog that stays open while the caller goes on.
HWND WinLoadDlg(HWND parent, HWND owner, PFNWP procedure, HMODULE module, ULONG id, void* createParams);
// Runs a loaded dialog modally until it is dismissed.
ULONG WinProcessDlg(HWND dialog);
// Hides the dialog and ends its modal loop with `result`.
BOOL WinDismissDlg(HWND dialog, ULONG result);
MRESULT WinDefDlgProc(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2);

MRESULT WinSendDlgItemMsg(HWND dialog, ULONG id, ULONG message, MPARAM mp1, MPARAM mp2);
LONG WinQueryDlgItemText(HWND dialog, ULONG id, LONG capacity, char* buffer);
BOOL WinSetDlgItemText(HWND dialog, ULONG id, const char* text);
BOOL WinEnableControl(HWND dialog, ULONG id, BOOL enable);
