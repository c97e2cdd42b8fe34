#pragma once

#include "platform/screen/ScreenDevice.h"

#include <memory>

// The screen of a real terminal (ncursesw): the cells in UTF-8 and 16
// colours, keys with Shift, Ctrl and Alt, the mouse with drags, resizes,
// the bell and the clipboard (OSC 52). One thread of its own makes every
// call into the terminal library; the others hand it their output and wake
// it. Ctrl+C and the crash signals put the terminal back before the
// program ends.
class TerminalDevice : public ScreenDevice {
public:
    TerminalDevice();
    ~TerminalDevice() override;

    // True when standard input and output are a terminal.
    static bool available();

    bool open(InputSink& sink) override;
    void close() override;
    int columns() const override;
    int rows() const override;
    void present(const CellGrid& screen, const TextCursor& cursor) override;
    void beep(unsigned frequency, unsigned milliseconds) override;
    void setClipboardText(std::string_view text) override;
    uint64_t milliseconds() override;
    bool clockRunsByItself() const override { return true; }

private:
    class Thread;
    const std::unique_ptr<Thread> thread;
};
