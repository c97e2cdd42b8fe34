#pragma once

#include "platform/pm/FrameWindow.h"

#include <memory>

// The state of a dialog beside that of its frame; read and changed under
// the window manager's lock.
class DialogData : public FrameData {
public:
    bool dismissed = false;
    ULONG result = 0xFFFF;
};

std::shared_ptr<DialogData> dialogDataOf(HWND dialog);

// The control of the dialog that holds the window (the window itself, or
// the control a part of which it is); null when it is not in the dialog.
HWND controlHolding(HWND dialog, HWND window);
