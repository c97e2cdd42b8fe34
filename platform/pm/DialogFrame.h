#pragma once

#include "platform/pm/FrameWindow.h"

struct DialogTemplate;

#include <memory>

// The state of a dialog beside that of its frame; read and changed under
// the window manager's lock.
class DialogData : public FrameData {
public:
    bool dismissed = false;
    bool modal = false; // its modal loop runs
    ULONG result = 0xFFFF;
};

// Nobody is there to answer: every dialog whose modal loop runs gets
// WM_COMMAND DID_CANCEL, as if its user had pressed Escape.
void cancelModalDialogs();

// True when no user answers questions any more (Desktop::isUnattended).
bool nobodyAnswers();
// True as well when the questions are reserved for another thread than
// the caller (ModalTurn.h).
bool nobodyAnswersThisThread();

// The control of the dialog that holds the window (the window itself, or
// the control a part of which it is); null when it is not in the dialog.
HWND controlHolding(HWND dialog, HWND window);

// WinLoadDlg and WinDlgBox for a template the layer builds itself (message
// boxes, the file dialog).
HWND loadDialogTemplate(HWND parent, HWND owner, PFNWP procedure, const DialogTemplate& layout, USHORT id,
                void* createParams);
ULONG runDialogTemplate(HWND parent, HWND owner, PFNWP procedure, const DialogTemplate& layout, USHORT id,
                void* createParams);
