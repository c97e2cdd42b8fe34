#pragma once

#include "base/Failure.h"
#include "platform/pm/MessageBox.h"
#include "platform/pm/PmTypes.h"

#include <string>

// The four kinds of message the program shows.
inline constexpr ULONG messageInformation = MB_OK | MB_ICONASTERISK;      // 0x30
inline constexpr ULONG messageError = MB_OK | MB_ICONHAND;                // 0x40
inline constexpr ULONG messageOkCancelQuery = MB_OKCANCEL | MB_ICONQUESTION; // 0x11, consent is MBID_OK
inline constexpr ULONG messageYesNoQuery = MB_YESNO | MB_ICONQUESTION;   // 0x14, consent is MBID_YES

// Shows the message box of string-table texts `captionId` and `textId`, the
// text filled printf-style with the values that follow (%s text, %d int).
// The owner is HWND_DESKTOP when the message belongs to no window. Returns
// the MBID_* pressed, or MBID_CANCEL when the text could not be prepared.
ULONG showMessage(HWND owner, ULONG style, ULONG captionId, ULONG textId, ...);

// The text of string `textId` filled as showMessage fills it, for a box
// shown later (or inside another text); empty when it cannot be prepared.
std::string formatMessage(ULONG textId, ...);
// The error box of a failure an operation handed back; nothing when it
// holds none. MBID_OK, or MBID_CANCEL when nothing was shown.
ULONG showFailure(HWND owner, const Failure& failure);

// The box of a text already filled.
ULONG showMessageText(HWND owner, ULONG style, ULONG captionId, const std::string& text);
