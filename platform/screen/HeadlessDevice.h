#pragma once

#include "platform/screen/ScreenDevice.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// An in-memory screen for tests: scripted keys, mouse, resizes and close
// requests, a snapshot of what was presented, a record of beeps and copied
// text, and a clock that moves only when the test says so.
//
// Input goes straight to the window manager; wait for the windows to handle
// it (ThreadActivity::waitUntilIdle) before looking at the screen. Two clicks
// on the same cell without advanceTime between them make a double click.
class HeadlessDevice : public ScreenDevice {
public:
    struct Beep {
        unsigned frequency;
        unsigned milliseconds;
        bool operator==(const Beep&) const = default;
    };

    explicit HeadlessDevice(int columns = 80, int rows = 25);

    bool open(InputSink& sink) override;
    void close() override;
    int columns() const override;
    int rows() const override;
    void present(const CellGrid& screen, const TextCursor& cursor) override;
    void beep(unsigned frequency, unsigned milliseconds) override;
    void setClipboardText(std::string_view text) override;
    uint64_t milliseconds() override;
    bool clockRunsByItself() const override { return false; }

    // Scripted input.
    void send(const InputEvent& event);
    void pressKey(Key key, uint8_t modifiers = NoModifier);
    void keyUp(Key key, uint8_t modifiers = NoModifier);
    void typeCharacter(unsigned char character, uint8_t modifiers = NoModifier);
    void typeText(std::string_view cp437Text);
    void mousePress(int column, int row, MouseButton button = MouseButton::Left);
    void mouseRelease(int column, int row, MouseButton button = MouseButton::Left);
    void mouseMove(int column, int row, MouseButton held = MouseButton::Left);
    void click(int column, int row, MouseButton button = MouseButton::Left);
    void doubleClick(int column, int row, MouseButton button = MouseButton::Left);
    void turnWheel(int column, int row, bool up);
    void resize(int columns, int rows);
    void advanceTime(unsigned milliseconds);
    // Ctrl+C, or the signals that tell the process to end.
    void requestClose(CloseReason reason);

    // What the device shows and recorded.
    CellGrid snapshot() const;
    std::string rowText(int row) const;
    std::string text(int column, int row, int count) const;
    Cell cell(int column, int row) const;
    TextCursor cursor() const;
    std::vector<Beep> beeps() const;
    std::string clipboardText() const;

private:
    InputEvent keyEvent(Key key, unsigned char character, uint8_t modifiers, bool released) const;
    InputEvent mouseEvent(MouseAction action, MouseButton button, int column, int row) const;

    mutable std::mutex lock;
    InputSink* sink = nullptr;
    int width;
    int height;
    CellGrid screen;
    TextCursor textCursor;
    std::vector<Beep> beepRecord;
    std::string clipboard;
    uint64_t clock = 0;
};
