#pragma once

#include "platform/pm/MenuTracker.h"
#include "platform/pm/Window.h"
#include "platform/screen/InputEvent.h"

#include <cstdint>

// Turns the device's input into messages, on the input thread: menus first,
// then the active frame's accelerator table, then WM_CHAR to the focus
// window; mouse messages go to the window under the pointer or to the one
// that captured the mouse (or where the button went down), after a click
// has activated its frame. The wheel steps the vertical scroll bar of the
// frame under the pointer.
class InputRouter {
public:
    void handleKey(const InputEvent& event);
    // True when a button went down: the pointer is to be reported to the
    // window that took it once it has (reportPointer).
    bool handleMouse(const InputEvent& event, uint64_t now);
    // A WM_MOUSEMOVE where the pointer stands, as after a button went down.
    void reportPointer();
    MenuTracker& menus() { return tracker; }

private:
    bool handleFrameKey(USHORT flags, USHORT character, USHORT virtualKey);
    void activateNextFrame();
    bool isDoubleClick(const InputEvent& event, uint64_t now);
    Window* pointerTarget(Window& desktop, MouseButton held);
    void turnWheel(const InputEvent& event);

    MenuTracker tracker;
    MouseButton lastButton = MouseButton::None;
    int lastColumn = -1;
    int lastRow = -1;
    uint64_t lastPress = 0;
    bool lastWasDouble = false;
    int pointerColumn = -1;
    int pointerRow = -1;
    MouseButton pointerButton = MouseButton::None;
    USHORT modifiers = 0;
    // A drag goes on to the window where it began, even before that
    // window's thread has taken the capture.
    HWND pressTarget = NULLHANDLE;
};

// The virtual key and character PM reports for a device key.
USHORT virtualKeyOf(Key key);
unsigned char characterOf(Key key);
