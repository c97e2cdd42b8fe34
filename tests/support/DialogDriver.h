#pragma once

// Works the dialog on top (the active window) from a test as a user would:
// texts typed into fields, buttons pressed, boxes clicked. Callers wait for
// the windows to settle afterwards.

#include "platform/pm/Controls.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Win.h"

#include <string>

inline HWND shownDialog()
{
    return WinQueryActiveWindow(HWND_DESKTOP);
}

inline void pressDialogButton(USHORT button)
{
    WinPostMsg(shownDialog(), WM_COMMAND, MPFROMSHORT(button), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
}

inline void setDialogText(USHORT id, const std::string& text)
{
    WinSetDlgItemText(shownDialog(), id, text.c_str());
}

inline std::string dialogText(USHORT id)
{
    char buffer[512] = "";
    WinQueryDlgItemText(shownDialog(), id, sizeof buffer, buffer);
    return buffer;
}

inline std::string dialogTitle()
{
    char buffer[256] = "";
    WinQueryWindowText(shownDialog(), sizeof buffer, buffer);
    return buffer;
}
