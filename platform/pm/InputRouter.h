#pragma once

#include "platform/pm/MenuTracker.h"
#include "platform/screen/InputEvent.h"

#include <cstdint>

// Turns the device's input into messages, on the input thread: menus first,
// then the active frame's accelerator table, then WM_CHAR to the focus
// window; mouse messages go to the window under the pointer or to the one
// that captured the mouse, after a click has activated its frame.
class InputRouter {
public:
    void handleKey(const InputEvent& event);
    void handleMouse(const InputEvent& event, uint64_t now);
    MenuTracker& menus() { return tracker; }

private:
    bool handleFrameKey(USHORT flags, USHORT character, USHORT virtualKey);

    MenuTracker tracker;
    MouseButton lastButton = MouseButton::None;
    int lastColumn = -1;
    int lastRow = -1;
    uint64_t lastPress = 0;
    bool lastWasDouble = false;
    int pointerColumn = -1;
    int pointerRow = -1;
};

// The virtual key and character PM reports for a device key.
USHORT virtualKeyOf(Key key);
unsigned char characterOf(Key key);
