/*
 * Turns a command id into its action and tells the caller whether it was handled; an id outside
 * the four cases is tried as a view's menu item.
 */
#include "ui/WindowCommands.h"

#include "platform/pm/Win.h"
#include "resources/CommandIds.h"
#include "ui/Application.h"
#include "ui/WindowArrangement.h"
#include "ui/WindowMenu.h"

bool runSharedWindowCommand(Application& application, USHORT id)
{
    switch (id) {
    case exitCommand: WinPostMsg(application.frameWindow, WM_CLOSE, 0, 0); return true;
    case showMainWindowCommand:
        if (HWND main = application.frameWindow)
            WinSetActiveWindow(HWND_DESKTOP, main);
        // Counts as handled even with no main window to activate.
        return true;
    case cascadeWindowsCommand: cascadeWindows(application); return true;
    case tileWindowsCommand: tileWindows(application); return true;
    default: return activateViewOfCommand(application, id);
    }
}
