#pragma once

#include "platform/pm/PmTypes.h"

#include <cstdint>

// The record every dialog gets as its creation parameter. `target` and
// `entry` hold a pointer or a number, as the dialog needs: the
// Configuration and the edited copy for the configuration dialogs, the
// text buffer and its capacity for the text-input dialog, the stop flag for
// the search progress dialog.
struct DialogParams {
    HWND dialogWindow = NULLHANDLE;
    PFNWP procedure = nullptr;
    HWND owner = NULLHANDLE;
    ULONG dialogId = 0;
    uintptr_t target = 0;
    uintptr_t entry = 0;
    const char* title = nullptr;
    const char* label = nullptr;

    template <class T>
    T* targetAs() const { return reinterpret_cast<T*>(target); }
    template <class T>
    T* entryAs() const { return reinterpret_cast<T*>(entry); }
};

// Runs the dialog `dialogId` modally with the params as creation parameter;
// returns DID_OK (1) or DID_CANCEL (2).
ULONG runDialog(DialogParams& params);

// Opens the dialog and goes on; the window is also kept in dialogWindow.
HWND openDialog(DialogParams& params);

// Prepares the text-input dialog: it edits `buffer` (at most `capacity`
// characters) under `title`, with `label` above the field.
void textInputParams(DialogParams& params, ULONG dialogId, HWND owner, char* buffer, ULONG capacity, const char* title,
                     const char* label);

// For the procedures: on WM_INITDLG keepDialogParams takes the record from
// the creation parameter (mp2) and keeps it with the dialog, where
// dialogParamsOf finds it for the dialog's lifetime.
DialogParams* keepDialogParams(HWND dialog, MPARAM mp2);
DialogParams* dialogParamsOf(HWND dialog);
