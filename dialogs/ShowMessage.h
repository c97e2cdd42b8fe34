#pragma once

#include "base/Failure.h"
#include "base/UserQuestions.h"
#include "config/MessageText.h"
#include "config/RequestName.h"
#include "platform/pm/MessageBox.h"
#include "platform/pm/PmTypes.h"

#include <string>

// The four kinds of message the program shows.
inline constexpr ULONG messageInformation = MB_OK | MB_ICONASTERISK;      // 0x30
inline constexpr ULONG messageError = MB_OK | MB_ICONHAND;                // 0x40
inline constexpr ULONG messageOkCancelQuery = MB_OKCANCEL | MB_ICONQUESTION; // 0x11, consent is MBID_OK
inline constexpr ULONG messageYesNoQuery = MB_YESNO | MB_ICONQUESTION;   // 0x14, consent is MBID_YES

// Shows the message box of string-table texts `captionId` and `textId`, the
// text filled as formatMessage fills it. The owner is HWND_DESKTOP when the
// message belongs to no window. Returns the MBID_* pressed, or MBID_CANCEL
// when the text could not be prepared.
ULONG showMessage(HWND owner, ULONG style, ULONG captionId, ULONG textId, ...);

// The error box of a failure an operation handed back; nothing when it
// holds none. MBID_OK, or MBID_CANCEL when nothing was shown.
ULONG showFailure(HWND owner, const Failure& failure);

// The box of a text already filled.
ULONG showMessageText(HWND owner, ULONG style, ULONG captionId, const std::string& text);

// The error box for a name that cannot be requested, titled "Request
// Fehler...".
void showRefusedName(HWND owner, const char* name, RequestNameProblem problem, size_t capacity);

// An operation's questions as Yes/No boxes owned by `owner`.
class QuestionBoxes : public UserQuestions {
public:
    explicit QuestionBoxes(HWND owner) : owner(owner) {}
    bool agrees(const Question& question) override;

private:
    HWND owner;
};
