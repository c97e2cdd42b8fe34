/*
 * Brings the progress of a search from its thread to a dialog that runs on another. The show
 * methods change one pending record under a lock and post a message; the dialog then copies the
 * whole record and sets its controls from it. Only the latest values are kept, so several posts in
 * a row may show the same state. The stop flag goes the other way, set by the button and read by
 * the search.
 */
#include "ui/search/SearchProgressDialog.h"

#include "dialogs/ShowMessage.h"
#include "platform/pm/Controls.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Win.h"
#include "resources/dialogs/DialogIds.h"

#include <new>

namespace {

// Posted by the search thread: new texts or a new slider position wait in
// the record.
constexpr ULONG WMU_PROGRESS_CHANGED = WM_USER + 10;

// Null as long as keepDialogParams() has not run for the dialog.
SearchProgressDialog* recordOf(HWND dialog)
{
    const DialogParams* params = dialogParamsOf(dialog);
    return params ? params->targetAs<SearchProgressDialog>() : nullptr;
}

} // namespace

SearchProgressDialog* SearchProgressDialog::open()
{
    auto* progress = new (std::nothrow) SearchProgressDialog;
    if (!progress)
        return nullptr;
    // The parameters must be complete before openDialog(), because the dialog finds its record
    // through `target` as early as WM_INITDLG.
    progress->params.procedure = procedure;
    progress->params.owner = HWND_DESKTOP;
    progress->params.dialogId = searchProgressDialog;
    progress->params.target = reinterpret_cast<uintptr_t>(progress);
    if (!openDialog(progress->params)) {
        // Without a dialog there is nothing to close, so the record is released here and the
        // caller gets null.
        delete progress;
        return nullptr;
    }
    return progress;
}

// The window goes before the record: WinDestroyWindow returns once the
// dialog's own thread has destroyed it, so no message of the dialog can
// reach the record afterwards.
void SearchProgressDialog::close(SearchProgressDialog* progress)
{
    // The search thread passes whatever it took out of the application's pointer, which may be
    // null.
    if (!progress)
        return;
    if (progress->params.dialogWindow)
        WinDestroyWindow(progress->params.dialogWindow);
    delete progress;
}

// `apply` runs with the lock held and must not call change() again, as the mutex is not recursive.
// The message is posted after the lock is free, so the dialog does not wake only to wait for it.
template <class Change>
void SearchProgressDialog::change(Change&& apply)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        apply(pending);
    }
    WinPostMsg(params.dialogWindow, WMU_PROGRESS_CHANGED, 0, 0);
}

void SearchProgressDialog::showTitle(const char* title)
{
    // The text is copied into the record during this call, so the caller's string need not outlive
    // it.
    change([title](Shown& shown) { shown.title = title; });
}

void SearchProgressDialog::showList(const char* description)
{
    change([description](Shown& shown) { shown.list = description; });
}

void SearchProgressDialog::showMatches(int total)
{
    change([total](Shown& shown) { shown.matches = std::to_string(total); });
}

void SearchProgressDialog::showIncrement(unsigned increment)
{
    change([increment](Shown& shown) { shown.increment = increment; });
}

void SearchProgressDialog::reportFailure(const Failure& failure)
{
    // Does not go through the pending record: the box is shown by the calling thread itself.
    showMessage(HWND_DESKTOP, messageError, failure.captionId, failure.textId, failure.value.c_str());
}

void SearchProgressDialog::showPending(HWND dialog)
{
    // Copied out so that the lock is not held while the controls are set, and the search can go on
    // leaving new values.
    Shown shown;
    {
        std::lock_guard<std::mutex> hold(lock);
        shown = pending;
    }
    WinSetDlgItemText(dialog, searchExpressionText, shown.title.c_str());
    WinSetDlgItemText(dialog, searchedListText, shown.list.c_str());
    WinSetDlgItemText(dialog, matchCountText, shown.matches.c_str());
    // The value is a slider position, not a percentage; the last one labelled is 99.
    WinSendDlgItemMsg(dialog, progressSlider, SLM_SETSLIDERINFO,
                      MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(shown.increment));
}

MRESULT SearchProgressDialog::procedure(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_INITDLG:
        // Must come first, since recordOf() in the lines below depends on it.
        keepDialogParams(dialog, mp2);
        WinSendDlgItemMsg(dialog, progressSlider, SLM_SETSCALETEXT, MPFROMSHORT(0), MPFROMP("0"));
        // Positions count from 0, so the label "100" stands at position 99.
        WinSendDlgItemMsg(dialog, progressSlider, SLM_SETSCALETEXT, MPFROMSHORT(99), MPFROMP("100"));
        // Shows what is already in the record; without it the match count would stay blank instead
        // of "0" until the first change.
        recordOf(dialog)->showPending(dialog);
        return FALSE;
    case WMU_PROGRESS_CHANGED:
        recordOf(dialog)->showPending(dialog);
        return 0;
    // Not handed to WinDefDlgProc, which would dismiss the dialog on any command, the one from the
    // Esc key included.
    case WM_COMMAND:
        // "~Suche beenden" asks the run to stop and leaves the dialog open;
        // nothing else ends it but the run or a close.
        if (SHORT1FROMMP(mp1) == stopSearchButton)
            recordOf(dialog)->stop = true;
        return 0;
    case WM_CLOSE:
        // Only the window goes; the record stays for the search thread until close() releases it.
        WinDestroyWindow(dialog);
        return 0;
    default:
        return WinDefDlgProc(dialog, message, mp1, mp2);
    }
}
