#pragma once

#include "dialogs/DialogParams.h"
#include "platform/pm/PmTypes.h"

class Configuration;

// What one dialog of the program does; the conventions all of them share
// are settingsDialogProcedure's. WM_INITDLG keeps the DialogParams and
// fills the controls; "~OK" takes the values over and dismisses with DID_OK
// unless `accept` refuses a value (it has moved the focus there); "Abbrechen"
// and closing dismiss with DID_CANCEL and change nothing; other buttons and
// the controls' notifications go to the dialog's own handlers and never
// dismiss it.
struct SettingsDialog {
    void (*fill)(HWND dialog, DialogParams& params);
    bool (*accept)(HWND dialog, DialogParams& params);
    void (*command)(HWND dialog, DialogParams& params, USHORT id) = nullptr;
    void (*control)(HWND dialog, DialogParams& params, USHORT id, USHORT code) = nullptr;
    // The control that has the focus when the dialog opens; 0 for the
    // first that takes it.
    USHORT initialFocus = 0;
};

MRESULT settingsDialogProcedure(const SettingsDialog& behaviour, HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2);

// The window procedure of one dialog.
template <const SettingsDialog& behaviour>
MRESULT settingsProcedure(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2)
{
    return settingsDialogProcedure(behaviour, dialog, message, mp1, mp2);
}

// The Configuration a dialog works on.
inline Configuration& configurationOf(const DialogParams& params)
{
    return *params.targetAs<Configuration>();
}

// Runs a dialog modally on `target`, which its handlers find as
// params.targetAs; DID_OK or DID_CANCEL.
ULONG runDialogOn(ULONG dialogId, PFNWP procedure, HWND owner, void* target);

// Runs a dialog modally on the configuration, with `entry` as its edited
// object; DID_OK or DID_CANCEL.
ULONG runConfigurationDialog(ULONG dialogId, PFNWP procedure, HWND owner, Configuration& config, void* entry = nullptr);
ULONG runConfigurationDialog(DialogParams& params, ULONG dialogId, PFNWP procedure, HWND owner, Configuration& config,
                             void* entry = nullptr);
