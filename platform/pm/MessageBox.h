#pragma once

#include "platform/pm/PmTypes.h"

#include <functional>
#include <string>
#include <vector>

// Message box styles: one button group, one icon, and MB_MOVEABLE.
inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_OKCANCEL = 0x0001;
inline constexpr ULONG MB_YESNO = 0x0004;
inline constexpr ULONG MB_ICONQUESTION = 0x0010;
inline constexpr ULONG MB_ICONASTERISK = 0x0030;
inline constexpr ULONG MB_ICONHAND = 0x0040;
inline constexpr ULONG MB_MOVEABLE = 0x4000;

// The button that closed a box.
inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_YES = 6;
inline constexpr ULONG MBID_NO = 7;

// Shows a modal box with `text` (code page 437, "\n" breaks the line) and
// returns the MBID_* of the button pressed. Escape and closing the box give
// the answer that changes nothing (see below). The calling thread needs a
// message queue; without one, or without a screen, the box is not shown and
// gets that answer at once. So does every box once nobody can answer (the
// process was told to end or lost its terminal, Win.h); a box shown then
// closes with it.
ULONG WinMessageBox(HWND parent, HWND owner, const char* text, const char* caption, ULONG windowId, ULONG style);

// Every box shown is recorded, so tests can see what the user was told.
struct MessageBoxRecord {
    HWND parent;
    HWND owner;
    std::string caption;
    std::string text;
    ULONG windowId;
    ULONG style;
    ULONG answer;
};

// Answers boxes in place of a user, so tests need not drive the dialog.
// The answer that changes nothing: OK for a plain box, Cancel for OK/Cancel
// and No for Yes/No.
using MessageBoxResponder = std::function<ULONG(const MessageBoxRecord& box)>;
void setMessageBoxResponder(MessageBoxResponder responder);

std::vector<MessageBoxRecord> recordedMessageBoxes();
void clearRecordedMessageBoxes();
