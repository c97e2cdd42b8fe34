#pragma once

#include "platform/screen/CellGrid.h"
#include "platform/screen/InputEvent.h"

#include <cstdint>
#include <string_view>

// Receives the input of a device; called from the device's own thread.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void deliver(const InputEvent& event) = 0;
};

struct TextCursor {
    bool visible = false;
    int column = 0;
    int row = 0;
};

// What the window manager draws on and reads input from. The headless
// device serves the tests; the terminal device serves the user.
class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;

    // From open until close the device delivers its input to the sink.
    virtual bool open(InputSink& sink) = 0;
    virtual void close() = 0;

    virtual int columns() const = 0;
    virtual int rows() const = 0;

    // Shows a whole screen; the grid has the device's current size.
    virtual void present(const CellGrid& screen, const TextCursor& cursor) = 0;

    virtual void beep(unsigned frequency, unsigned milliseconds) = 0;
    // Text in code page 437 that the user copied.
    virtual void setClipboardText(std::string_view text) = 0;

    // Milliseconds for timers and double clicks. A device whose clock does
    // not run by itself reports every step with a ClockAdvanced event.
    virtual uint64_t milliseconds() = 0;
    virtual bool clockRunsByItself() const = 0;
};
