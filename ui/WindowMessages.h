#pragma once

#include "platform/pm/PmTypes.h"

// Messages the program's windows post to each other. No thread draws into
// another thread's window: a thread that changed what another window shows
// (under the lock of the shared data) posts one of these to that window's
// client, and the owner redraws from the data on its own thread.

// The pending requests changed: the request window clears its text window,
// redraws every row and the summary, and renews its slider sizes.
inline constexpr ULONG WMU_REQUESTS_CHANGED = WM_USER + 1;

// The request of the id in mp1 left the pending requests: the view that
// marks its line drops the mark and redraws the line.
inline constexpr ULONG WMU_REQUEST_GONE = WM_USER + 2;

// A view shows the line at the file offset in mp1 as its first line, with
// the cursor clamped, and activates its frame.
inline constexpr ULONG WMU_SHOW_OFFSET = WM_USER + 3;

// The view that marks the line of the request of the id in mp1 shows that
// line as WMU_SHOW_OFFSET does (the request window's F11).
inline constexpr ULONG WMU_SHOW_REQUEST = WM_USER + 5;

// Sent (not posted) with mp1 pointing to a FontChoice: the window selects
// that font in its text window, keeps its cursor within its rows, and
// redraws.
inline constexpr ULONG WMU_APPLY_FONT = WM_USER + 4;

// The pending requests could not be kept in their journal: the main window
// says so in a box (once for a run of failures).
inline constexpr ULONG WMU_JOURNAL_FAILED = WM_USER + 20;

// The history of written requests changed: the history window reloads it
// and a view redraws its page (the lines of arrived files change colour).
inline constexpr ULONG WMU_HISTORY_CHANGED = WM_USER + 21;
