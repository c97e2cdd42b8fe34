/*
 * Keeps a whole screen device in memory behind one mutex. Scripted calls build an InputEvent and
 * pass it through send() to the sink given to open(), on the caller's own thread. In the other
 * direction present(), beep() and setClipboardText() store what they are given, and the reading
 * methods return copies, so a caller never holds a reference into guarded state. Input sent before
 * open() or after close() is dropped.
 */
#include "platform/screen/HeadlessDevice.h"

HeadlessDevice::HeadlessDevice(int columns, int rows) : width(columns), height(rows), screen(columns, rows) {}

bool HeadlessDevice::open(InputSink& inputSink)
{
    std::lock_guard<std::mutex> hold(lock);
    sink = &inputSink;
    return true;
}

void HeadlessDevice::close()
{
    std::lock_guard<std::mutex> hold(lock);
    sink = nullptr;
}

int HeadlessDevice::columns() const
{
    std::lock_guard<std::mutex> hold(lock);
    return width;
}

int HeadlessDevice::rows() const
{
    std::lock_guard<std::mutex> hold(lock);
    return height;
}

void HeadlessDevice::present(const CellGrid& shown, const TextCursor& shownCursor)
{
    std::lock_guard<std::mutex> hold(lock);
    screen = shown;
    textCursor = shownCursor;
}

void HeadlessDevice::beep(unsigned frequency, unsigned milliseconds)
{
    std::lock_guard<std::mutex> hold(lock);
    beepRecord.push_back({frequency, milliseconds});
}

void HeadlessDevice::setClipboardText(std::string_view text)
{
    std::lock_guard<std::mutex> hold(lock);
    clipboard.assign(text);
}

uint64_t HeadlessDevice::milliseconds()
{
    std::lock_guard<std::mutex> hold(lock);
    return clock;
}

void HeadlessDevice::send(const InputEvent& event)
{
    // The sink is called after the lock is released. The mutex is not recursive, so a sink that
    // asked for columns() or milliseconds() from within deliver() would otherwise block on its own
    // thread.
    InputSink* target;
    {
        std::lock_guard<std::mutex> hold(lock);
        target = sink;
    }
    if (target)
        target->deliver(event);
}

InputEvent HeadlessDevice::keyEvent(Key key, unsigned char character, uint8_t modifiers, bool released) const
{
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key = key;
    event.character = character;
    event.modifiers = modifiers;
    event.released = released;
    return event;
}

void HeadlessDevice::pressKey(Key key, uint8_t modifiers)
{
    // A full keystroke is two events, down and then up, with the same modifiers; keyUp() sends the
    // second half alone.
    send(keyEvent(key, 0, modifiers, false));
    send(keyEvent(key, 0, modifiers, true));
}

void HeadlessDevice::keyUp(Key key, uint8_t modifiers)
{
    send(keyEvent(key, 0, modifiers, true));
}

void HeadlessDevice::typeCharacter(unsigned char character, uint8_t modifiers)
{
    // Key::None marks the event as a character, so the receiver reads the code page 437 byte
    // instead of a named key.
    send(keyEvent(Key::None, character, modifiers, false));
    send(keyEvent(Key::None, character, modifiers, true));
}

void HeadlessDevice::typeText(std::string_view cp437Text)
{
    for (char character : cp437Text)
        typeCharacter(static_cast<unsigned char>(character));
}

InputEvent HeadlessDevice::mouseEvent(MouseAction action, MouseButton button, int column, int row) const
{
    InputEvent event;
    event.kind = InputEvent::Kind::Mouse;
    event.action = action;
    event.button = button;
    event.column = column;
    event.row = row;
    return event;
}

void HeadlessDevice::mousePress(int column, int row, MouseButton button)
{
    send(mouseEvent(MouseAction::Press, button, column, row));
}

void HeadlessDevice::mouseRelease(int column, int row, MouseButton button)
{
    send(mouseEvent(MouseAction::Release, button, column, row));
}

void HeadlessDevice::mouseMove(int column, int row, MouseButton held)
{
    send(mouseEvent(MouseAction::Move, held, column, row));
}

void HeadlessDevice::click(int column, int row, MouseButton button)
{
    mousePress(column, row, button);
    mouseRelease(column, row, button);
}

void HeadlessDevice::doubleClick(int column, int row, MouseButton button)
{
    // No time passes between the two clicks because the clock moves only in advanceTime(), so all
    // four events carry the same time and cell.
    click(column, row, button);
    click(column, row, button);
}

void HeadlessDevice::turnWheel(int column, int row, bool up)
{
    send(mouseEvent(up ? MouseAction::WheelUp : MouseAction::WheelDown, MouseButton::None, column, row));
}

void HeadlessDevice::resize(int columns, int rows)
{
    {
        // The new size is stored before the event goes out, so a sink that asks for it gets the
        // new one. The stored screen keeps its old size until the next present().
        std::lock_guard<std::mutex> hold(lock);
        width = columns;
        height = rows;
    }
    send(InputEvent::resized(columns, rows));
}

void HeadlessDevice::advanceTime(unsigned milliseconds)
{
    {
        // The clock moves first and the event follows outside the lock. The event carries no time,
        // so the receiver has to read milliseconds() to learn the new value.
        std::lock_guard<std::mutex> hold(lock);
        clock += milliseconds;
    }
    InputEvent event;
    event.kind = InputEvent::Kind::ClockAdvanced;
    send(event);
}

void HeadlessDevice::requestClose(CloseReason reason)
{
    send(InputEvent::closeRequest(reason));
}

CellGrid HeadlessDevice::snapshot() const
{
    std::lock_guard<std::mutex> hold(lock);
    return screen;
}

std::string HeadlessDevice::rowText(int row) const
{
    std::lock_guard<std::mutex> hold(lock);
    return row >= 0 && row < screen.rows() ? screen.rowText(row) : std::string();
}

std::string HeadlessDevice::text(int column, int row, int count) const
{
    std::lock_guard<std::mutex> hold(lock);
    return screen.text(column, row, count);
}

Cell HeadlessDevice::cell(int column, int row) const
{
    std::lock_guard<std::mutex> hold(lock);
    // A position outside the presented screen gives a default cell, a code page 437 space in black
    // on white, instead of indexing past the vector.
    return screen.contains(column, row) ? screen.at(column, row) : Cell{};
}

TextCursor HeadlessDevice::cursor() const
{
    std::lock_guard<std::mutex> hold(lock);
    return textCursor;
}

std::vector<HeadlessDevice::Beep> HeadlessDevice::beeps() const
{
    std::lock_guard<std::mutex> hold(lock);
    return beepRecord;
}

std::string HeadlessDevice::clipboardText() const
{
    std::lock_guard<std::mutex> hold(lock);
    return clipboard;
}
