/*
 * Starts dialogs and ties a DialogParams record to its window. The record's address travels as the
 * creation parameter, arrives in mp2 of WM_INITDLG and is kept in the window's QWL_USER word, so
 * the record must live as long as the window.
 */
#include "dialogs/DialogParams.h"

#include "dialogs/TextInputDialog.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Win.h"

ULONG runDialog(DialogParams& params)
{
    return WinDlgBox(HWND_DESKTOP, params.owner, params.procedure, NULLHANDLE, params.dialogId, &params);
}

HWND openDialog(DialogParams& params)
{
    // WM_INITDLG is handled inside WinLoadDlg, so dialogWindow is not yet set while the procedure
    // works on that message.
    params.dialogWindow = WinLoadDlg(HWND_DESKTOP, params.owner, params.procedure, NULLHANDLE, params.dialogId, &params);
    return params.dialogWindow;
}

void textInputParams(DialogParams& params, ULONG dialogId, HWND owner, char* buffer, ULONG capacity, const char* title,
                     const char* label)
{
    params.dialogId = dialogId;
    params.owner = owner;
    // Only pointers are kept here: buffer, title and label must outlive the dialog.
    params.target = reinterpret_cast<uintptr_t>(buffer);
    params.entry = capacity;
    params.title = title;
    params.label = label;
    params.procedure = textInputProcedure;
}

DialogParams* keepDialogParams(HWND dialog, MPARAM mp2)
{
    auto* params = static_cast<DialogParams*>(PVOIDFROMMP(mp2));
    WinSetWindowPtr(dialog, QWL_USER, params);
    return params;
}

DialogParams* dialogParamsOf(HWND dialog)
{
    return static_cast<DialogParams*>(WinQueryWindowPtr(dialog, QWL_USER));
}
