/*
 * Lets the user edit one line of text in a buffer owned by the caller. It has its own window
 * procedure instead of settingsDialogProcedure, and here the `entry` field of the DialogParams
 * carries a character count, not a pointer.
 */
#include "dialogs/TextInputDialog.h"

#include "dialogs/DialogParams.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Win.h"
#include "resources/dialogs/DialogIds.h"

namespace {

void fill(HWND dialog, const DialogParams& params)
{
    if (params.title)
        WinSetWindowText(dialog, params.title);
    WinSetDlgItemText(dialog, textInputLabel, params.label ? params.label : "");
    WinSendDlgItemMsg(dialog, textInputField, EM_SETTEXTLIMIT, MPFROMSHORT(USHORT(params.entry)), 0);
    WinSetDlgItemText(dialog, textInputField, params.targetAs<char>());
    // Selects the whole text, so that typing replaces it.
    WinSendDlgItemMsg(dialog, textInputField, EM_SETSEL, MPFROM2SHORT(0, USHORT(params.entry)), 0);
}

} // namespace

MRESULT textInputProcedure(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_INITDLG:
        fill(dialog, *keepDialogParams(dialog, mp2));
        return FALSE;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK: {
            const DialogParams* params = dialogParamsOf(dialog);
            // The extra one is for the terminating NUL: with `entry` 20 up to 21 bytes are
            // written, so the buffer must hold `entry` + 1.
            WinQueryDlgItemText(dialog, textInputField, LONG(params->entry + 1), params->targetAs<char>());
            WinDismissDlg(dialog, DID_OK);
            return 0;
        }
        case DID_CANCEL:
            WinDismissDlg(dialog, DID_CANCEL);
            return 0;
        default:
            // Other commands end here, because WinDefDlgProc would dismiss the dialog.
            return 0;
        }
    default:
        return WinDefDlgProc(dialog, message, mp1, mp2);
    }
}
