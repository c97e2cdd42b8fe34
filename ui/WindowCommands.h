#pragma once

#include "platform/pm/PmTypes.h"

#include <cstddef>

class Application;

// A window's own commands as a table: each command and the operation it
// runs on the window's thread.
template <class Window>
struct WindowCommand {
    USHORT id;
    void (Window::*run)();
};

// Runs the operation of `id` on `window`; false when the table has none.
template <class Window, size_t count>
bool runWindowCommand(Window& window, const WindowCommand<Window> (&table)[count], USHORT id)
{
    for (const WindowCommand<Window>& command : table)
        if (command.id == id) {
            (window.*command.run)();
            return true;
        }
    return false;
}

// The commands the views, the request window and the history window run
// alike: ending the program, the main window, the arrangements and a view
// of the "~Fenster" menu. False when `id` is none of them.
bool runSharedWindowCommand(Application& application, USHORT id);
