/*
 * Builds message boxes from string-table ids, ready-made texts or a Failure. All routes end in
 * showMessageText, which loads the caption and opens the box, so a change there affects every
 * message shown from here.
 */
#include "dialogs/ShowMessage.h"

#include "platform/pm/StringTable.h"
#include "resources/StringIds.h"
#include "resources/WindowIds.h"

#include <cstdarg>

namespace {

constexpr LONG captionCapacity = 256; // 255 characters and the NUL

} // namespace

ULONG showMessageText(HWND owner, ULONG style, ULONG captionId, const std::string& text)
{
    char caption[captionCapacity];
    WinLoadString(NULLHANDLE, NULLHANDLE, captionId, captionCapacity, caption);
    return WinMessageBox(HWND_DESKTOP, owner, text.c_str(), caption, messageBoxWindowId, style | MB_MOVEABLE);
}

ULONG showMessage(HWND owner, ULONG style, ULONG captionId, ULONG textId, ...)
{
    va_list values;
    va_start(values, textId);
    std::string text;
    bool filled = fillMessage(textId, values, text);
    va_end(values);
    // A query whose text cannot be filled thus counts as not agreed to.
    return filled ? showMessageText(owner, style, captionId, text) : MBID_CANCEL;
}

ULONG showFailure(HWND owner, const Failure& failure)
{
    if (!failure.failed())
        return MBID_CANCEL;
    // A ready text takes precedence; only without one is the message built from textId and
    // `value`.
    if (!failure.text.empty())
        return showMessageText(owner, messageError, failure.captionId, failure.text);
    return showMessage(owner, messageError, failure.captionId, failure.textId, failure.value.c_str());
}

void showRefusedName(HWND owner, const char* name, RequestNameProblem problem, size_t capacity)
{
    showMessageText(owner, messageError, requestErrorTitle, refusedNameMessage(name, problem, capacity));
}

bool QuestionBoxes::agrees(const Question& question)
{
    // Any result other than Yes, including a box that could not be opened, counts as a refusal.
    return showMessageText(owner, messageYesNoQuery, question.captionId, question.text) == MBID_YES;
}
