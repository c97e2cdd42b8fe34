#pragma once

#include "platform/pm/PmTypes.h"

// Our Presentation Manager: the window services the system calls by their
// PM names. A stale or null handle makes a call fail; nothing throws.
// Before any of it works a desktop must run on a device (Desktop.h).

// Anchor blocks and message queues. A window's procedure runs on the thread
// that created it. WinSendMsg to a window of another thread waits for the
// answer and meanwhile answers messages sent to the caller's own windows.
// Message filters of WinGetMsg are not offered: pass 0.
HAB WinInitialize(ULONG options);
BOOL WinTerminate(HAB anchorBlock);
HMQ WinCreateMsgQueue(HAB anchorBlock, LONG size);
BOOL WinDestroyMsgQueue(HMQ queue);
BOOL WinGetMsg(HAB anchorBlock, QMSG* message, HWND filter, ULONG first, ULONG last);
MRESULT WinDispatchMsg(HAB anchorBlock, const QMSG* message);
BOOL WinPostMsg(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);
BOOL WinPostQueueMsg(HMQ queue, ULONG message, MPARAM mp1, MPARAM mp2);
MRESULT WinSendMsg(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// Windows.
BOOL WinRegisterClass(HAB anchorBlock, const char* name, PFNWP procedure, ULONG style, ULONG dataBytes);
HWND WinCreateWindow(HWND parent, const char* className, const char* text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND insertBehind, ULONG id, const void* controlData,
                     const void* presParams);
// Creates a frame invisible unless `frameStyle` has WS_VISIBLE; the menu and
// the accelerator table come from the resources registered under `resourceId`.
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, ULONG* createFlags, const char* clientClass,
                        const char* title, ULONG clientStyle, HMODULE module, ULONG resourceId, HWND* client);
BOOL WinDestroyWindow(HWND window);
BOOL WinIsWindow(HAB anchorBlock, HWND window);
HWND WinQueryWindow(HWND window, LONG relation);
HWND WinWindowFromID(HWND parent, ULONG id);
BOOL WinQueryWindowPos(HWND window, SWP* position);
BOOL WinQueryWindowRect(HWND window, RECTL* rect);
BOOL WinSetWindowPos(HWND window, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags);
BOOL WinShowWindow(HWND window, BOOL show);
BOOL WinIsWindowVisible(HWND window);
BOOL WinEnableWindow(HWND window, BOOL enable);
BOOL WinIsWindowEnabled(HWND window);
BOOL WinSetActiveWindow(HWND desktop, HWND window);
HWND WinQueryActiveWindow(HWND desktop);
BOOL WinSetFocus(HWND desktop, HWND window);
HWND WinQueryFocus(HWND desktop);
BOOL WinMapWindowPoints(HWND from, HWND to, POINTL* points, LONG count);
LONG WinQuerySysValue(HWND desktop, LONG value);
BOOL WinSetWindowPtr(HWND window, LONG index, void* pointer);
void* WinQueryWindowPtr(HWND window, LONG index);
BOOL WinSetWindowULong(HWND window, LONG index, ULONG value);
// QWS_ID gives the window's id.
USHORT WinQueryWindowUShort(HWND window, LONG index);
ULONG WinQueryWindowULong(HWND window, LONG index);
PFNWP WinSubclassWindow(HWND window, PFNWP procedure);
BOOL WinSetWindowText(HWND window, const char* text);
LONG WinQueryWindowText(HWND window, LONG capacity, char* buffer);
// The default procedure hands mouse messages a child window leaves to it
// on to the child's parent, with the position in the parent's pixels; a
// top-level window ignores them.
MRESULT WinDefWindowProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

// The text cursor: one in the process, a position in its window's pixels.
// It shows while its window has the focus and WinShowCursor made it visible.
// With CURSOR_SETPOS an existing cursor only moves.
inline constexpr ULONG CURSOR_SETPOS = 0x8000;
BOOL WinCreateCursor(HWND window, LONG x, LONG y, LONG cx, LONG cy, ULONG flags, const RECTL* clip);
BOOL WinShowCursor(HWND window, BOOL show);
BOOL WinDestroyCursor(HWND window);

// Mouse. After a button went down, the window that took the press (or the
// capture it then set) gets a WM_MOUSEMOVE where the pointer stands. The
// wheel steps the vertical scroll bar of the frame under the pointer as a
// click on its arrows does: its owner gets WM_VSCROLL with SB_LINEUP or
// SB_LINEDOWN, then SB_ENDSCROLL.
BOOL WinSetCapture(HWND desktop, HWND window);
HWND WinQueryCapture(HWND desktop);
BOOL WinQueryPointerPos(HWND desktop, POINTL* point);

// Painting. The invalid region of a window is one rectangle; WM_PAINT comes
// when the thread has nothing else to do, and WinEndPaint makes the window
// valid. Invalidations its own thread makes while a window paints are
// absorbed by it; one by another thread (a resize) brings another WM_PAINT.
HPS WinBeginPaint(HWND window, HPS presentationSpace, RECTL* update);
BOOL WinEndPaint(HPS presentationSpace);
BOOL WinInvalidateRect(HWND window, const RECTL* rect, BOOL includeChildren);
BOOL WinFillRect(HPS presentationSpace, const RECTL* rect, LONG colour);
LONG WinScrollWindow(HWND window, LONG dx, LONG dy, const RECTL* scroll, const RECTL* clip, ULONG updateRegion,
                     RECTL* update, ULONG flags);
HDC WinOpenWindowDC(HWND window);
HPS WinGetPS(HWND window);
BOOL WinReleasePS(HPS presentationSpace);
ULONG WinQueryCpList(HAB anchorBlock, ULONG count, ULONG* codePages);

// Menus and accelerators (the templates are registered by the program, see
// MenuTemplate.h and AccelTable.h). A menu loaded for a frame becomes its
// menu bar (FID_MENU); for any other window a pop-up menu owned by it.
HWND WinLoadMenu(HWND frameOrOwner, HMODULE module, ULONG id);
BOOL WinPopupMenu(HWND parent, HWND owner, HWND menu, LONG x, LONG y, LONG itemId, ULONG flags);
HACCEL WinLoadAccelTable(HAB anchorBlock, HMODULE module, ULONG id);
BOOL WinSetAccelTable(HAB anchorBlock, HACCEL table, HWND frame);
HACCEL WinQueryAccelTable(HAB anchorBlock, HWND frame);

// Timers: WM_TIMER with the id in mp1, on the clock of the device.
ULONG WinStartTimer(HAB anchorBlock, HWND window, ULONG id, ULONG milliseconds);
BOOL WinStopTimer(HAB anchorBlock, HWND window, ULONG id);

// Clipboard: CF_TEXT as a pointer (CFI_POINTER) to memory from
// DosAllocSharedMem, which the clipboard owns from then on.
BOOL WinOpenClipbrd(HAB anchorBlock);
BOOL WinEmptyClipbrd(HAB anchorBlock);
BOOL WinSetClipbrdData(HAB anchorBlock, uintptr_t data, ULONG format, ULONG formatInfo);
uintptr_t WinQueryClipbrdData(HAB anchorBlock, ULONG format);
BOOL WinCloseClipbrd(HAB anchorBlock);
