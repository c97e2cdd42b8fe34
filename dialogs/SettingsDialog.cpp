/*
 * Holds the message handling shared by the settings dialogs and the functions that start them. A
 * run function packs its arguments into a DialogParams, WM_INITDLG attaches that to the window,
 * and later messages fetch it again to pass to the handlers in `behaviour`.
 */
#include "dialogs/SettingsDialog.h"

#include "dialogs/DialogControls.h"
#include "platform/pm/Dialog.h"

MRESULT settingsDialogProcedure(const SettingsDialog& behaviour, HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_INITDLG:
        // The parameters must be kept before anything else, since the command and control branches
        // look them up from the window.
        behaviour.fill(dialog, *keepDialogParams(dialog, mp2));
        if (!behaviour.initialFocus)
            return FALSE;
        focusControl(dialog, behaviour.initialFocus);
        // TRUE tells Presentation Manager that the focus has been set here; FALSE above leaves the
        // choice to it.
        return TRUE;
    case WM_COMMAND: {
        DialogParams& params = *dialogParamsOf(dialog);
        USHORT command = SHORT1FROMMP(mp1);
        if (command == DID_OK) {
            if (behaviour.accept(dialog, params))
                WinDismissDlg(dialog, DID_OK);
        } else if (command == DID_CANCEL) {
            WinDismissDlg(dialog, DID_CANCEL);
        } else if (behaviour.command) {
            behaviour.command(dialog, params, command);
        }
        // Commands do not reach WinDefDlgProc, whose default handling would dismiss the dialog.
        return 0;
    }
    case WM_CONTROL:
        if (behaviour.control)
            behaviour.control(dialog, *dialogParamsOf(dialog), SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    default:
        return WinDefDlgProc(dialog, message, mp1, mp2);
    }
}

ULONG runConfigurationDialog(DialogParams& params, ULONG dialogId, PFNWP procedure, HWND owner, Configuration& config,
                             void* entry)
{
    params.procedure = procedure;
    params.owner = owner;
    params.dialogId = dialogId;
    // The pointer is stored as an integer without its type, so targetAs must name the type that
    // was passed in.
    params.target = reinterpret_cast<uintptr_t>(&config);
    params.entry = reinterpret_cast<uintptr_t>(entry);
    return runDialog(params);
}

ULONG runDialogOn(ULONG dialogId, PFNWP procedure, HWND owner, void* target)
{
    DialogParams params;
    params.procedure = procedure;
    params.owner = owner;
    params.dialogId = dialogId;
    params.target = reinterpret_cast<uintptr_t>(target);
    return runDialog(params);
}

ULONG runConfigurationDialog(ULONG dialogId, PFNWP procedure, HWND owner, Configuration& config, void* entry)
{
    DialogParams params;
    return runConfigurationDialog(params, dialogId, procedure, owner, config, entry);
}
