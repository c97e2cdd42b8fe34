#pragma once

#include <cstdint>

// What a device reports: keys, the mouse, a new size, that its clock moved
// on, or that the program is asked to close.

enum class Key : uint8_t {
    None, Enter, Escape, Tab, BackTab, Backspace, Space,
    Insert, Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
};

enum Modifier : uint8_t { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };

enum class MouseButton : uint8_t { None, Left, Right, Middle };

// Why the program is asked to close: the user pressed Ctrl+C; the process
// was told to end (SIGTERM) or lost its terminal (SIGHUP), when nobody is
// there to answer a question.
enum class CloseReason : uint8_t { Interrupt, Terminate, HangUp };
// The wheel turns a notch up or down at the pointer.
enum class MouseAction : uint8_t { Press, Release, Move, WheelUp, WheelDown };

struct InputEvent {
    enum class Kind : uint8_t { Key, Mouse, Resize, ClockAdvanced, CloseRequest } kind = Kind::Key;

    // Key: a named key, or a character (a code page 437 byte) with Key::None.
    Key key = Key::None;
    unsigned char character = 0;
    uint8_t modifiers = NoModifier;
    bool released = false;

    // Mouse: the cell under the pointer.
    MouseButton button = MouseButton::None;
    MouseAction action = MouseAction::Move;
    int column = 0;
    int row = 0;

    // Resize: the new size in cells.
    int columns = 0;
    int rows = 0;

    // CloseRequest.
    CloseReason reason = CloseReason::Interrupt;

    static InputEvent closeRequest(CloseReason reason)
    {
        InputEvent event;
        event.kind = Kind::CloseRequest;
        event.reason = reason;
        return event;
    }

    static InputEvent resized(int columns, int rows)
    {
        InputEvent event;
        event.kind = Kind::Resize;
        event.columns = columns;
        event.rows = rows;
        return event;
    }
};
