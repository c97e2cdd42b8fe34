// The terminal device: the only code that talks to ncursesw. Every curses
// call runs on the device's own thread (the library is not reentrant); the
// window system hands it frames, bells and clipboard text and wakes it
// through an eventfd in its poll().

#define NCURSES_WIDECHAR 1
#include "platform/screen/TerminalDevice.h"

#include "platform/screen/CodePage.h"
#include "platform/screen/KeptErrno.h"
#include "platform/screen/TerminalKeys.h"
#include "platform/screen/TerminalOutput.h"
#include "platform/screen/TerminalSignals.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// How long an Escape waits for the key it may be the Alt of, and a
// sequence the terminal began for its next character.
constexpr int altWaitMilliseconds = 30;
constexpr int sequenceWaitMilliseconds = 100;

// A signal handler gets no context argument, so the descriptor it wakes is kept here. It is -1
// while no device runs, which wake() ignores.
std::atomic<int> wakeDescriptor{-1};
std::atomic<bool> resized{false};

void wake(int descriptor)
{
    // An eventfd takes an 8-byte number and adds it to its counter, so several wakes before the
    // next read merge into one. The result can be ignored: a full counter is already readable.
    uint64_t one = 1;
    if (descriptor >= 0)
        [[maybe_unused]] ssize_t written = ::write(descriptor, &one, sizeof one);
}

void onWindowChange(int)
{
    const KeptErrno kept;
    resized = true;
    wake(wakeDescriptor.load());
}

void writeRaw(const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        // Goes round the curses buffer straight to the terminal. A write may take only part of the
        // text, so the rest is retried from `done`; an error drops what is left.
        ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += size_t(written);
    }
}

// What the description sends for a function key, for keyFromName.
std::string descriptionSequence(const char* name)
{
    int number = 0;
    // KEY_F(13), for example, gives number 13 and the capability kf13. Any other key name does not
    // match and yields an empty sequence.
    if (std::sscanf(name, "KEY_F(%d)", &number) != 1)
        return {};
    std::string capability = "kf" + std::to_string(number);
    const char* sequence = tigetstr(capability.c_str());
    // tigetstr returns null for a capability the terminal lacks and the pointer value -1 for a
    // name that is not a string capability; neither may be read as text.
    return sequence && sequence != reinterpret_cast<const char*>(-1) ? sequence : "";
}

} // namespace

class TerminalDevice::Thread {
public:
    Thread();
    ~Thread();
    bool start(InputSink& inputSink);
    void stop();

    void present(const CellGrid& screen, const TextCursor& cursor);
    void ringBell();
    void copyToClipboard(std::string_view text);

    std::atomic<int> width{80};
    std::atomic<int> height{25};

private:
    void run();
    bool initialise();
    void finish();
    void wakeUp() { wake(wakeFd); }
    void writeModes(bool on);
    void handBack();
    void takeBack();
    void suspend();

    void writeOutput();
    void draw(const CellGrid& screen, const TextCursor& cursor);
    void showCursor(const TextCursor& cursor);
    short pairFor(DeviceColour foreground, DeviceColour background, attr_t& attributes);
    void takeNewSize();
    void tellNewSize();

    void readInput();
    int nextInput(wint_t& input, int waitMilliseconds);
    void keyCode(int code, uint8_t extraModifiers);
    void character(wint_t character, uint8_t extraModifiers);
    void afterEscape();
    void escapeSequence(char introducer);
    void answered(TerminalReply reply);
    void deliverKey(const InputEvent& event);
    void mouse();
    void deliverButton(InputEvent event, MouseAction action, MouseButton button);
    void deliver(const InputEvent& event) { sink->deliver(event); }

    InputSink* sink = nullptr;
    std::thread worker;
    int wakeFd = -1;
    SCREEN* screen = nullptr;
    std::map<int, short> pairs;
    MouseButton held = MouseButton::None;
    bool inputOpen = true;
    bool kittyKeys = false;
    bool otherKeys = false;
    TextCursor shownCursor;

    std::mutex lock;
    std::condition_variable readySignal;
    int readiness = 0; // 1 running, -1 failed
    bool stopping = false;
    bool frameWaiting = false;
    CellGrid frame;
    TextCursor frameCursor;
    int bells = 0;
    std::vector<std::string> clipboard;
};

// The eventfd belongs to this object and not to a run of the worker, so a wake before start() or
// after stop() still has a valid descriptor.
TerminalDevice::Thread::Thread() : wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

bool TerminalDevice::Thread::start(InputSink& inputSink)
{
    if (wakeFd < 0 || worker.joinable())
        return false;
    // Nothing runs on the device's side yet (or any more): no lock needed.
    sink = &inputSink;
    readiness = 0;
    stopping = false;
    worker = std::thread([this] { run(); });
    std::unique_lock<std::mutex> hold(lock);
    // start() returns only when initialise() has succeeded or failed, so the caller can rely on
    // the real size afterwards. The predicate also covers a worker that finishes before the wait
    // begins.
    readySignal.wait(hold, [this] { return readiness != 0; });
    if (readiness > 0)
        return true;
    hold.unlock();
    // After a failure run() returns without entering its loop, so the join is short. It leaves
    // `worker` not joinable, which lets start() be tried again.
    worker.join();
    return false;
}

// The window system may still hand over a last frame while the device
// closes: it is kept and never drawn, and the wake-up still has its file.
void TerminalDevice::Thread::stop()
{
    if (!worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> hold(lock);
        // Set before the wake. In the other order the worker could consume the wake, still see
        // false and go back to sleep in poll().
        stopping = true;
    }
    wakeUp();
    worker.join();
}

TerminalDevice::Thread::~Thread()
{
    stop();
    if (wakeFd >= 0)
        ::close(wakeFd);
}

void TerminalDevice::Thread::present(const CellGrid& shown, const TextCursor& cursor)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        // Only the newest frame is kept: three calls before the worker wakes lead to one drawing,
        // of the third.
        frame = shown;
        frameCursor = cursor;
        frameWaiting = true;
    }
    wakeUp();
}

void TerminalDevice::Thread::ringBell()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        ++bells;
    }
    wakeUp();
}

void TerminalDevice::Thread::copyToClipboard(std::string_view text)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        // Unlike frames, copied texts queue up and are all written in order. The sequence is built
        // here, on the caller's thread.
        clipboard.push_back(clipboardSequence(text));
    }
    wakeUp();
}

bool TerminalDevice::Thread::initialise()
{
    // Only the character type: numbers keep being written the C way.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    wakeDescriptor = wakeFd;
    struct sigaction action {};
    action.sa_handler = onWindowChange;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);
    guardTerminal(STDOUT_FILENO, wakeFd);
    screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        releaseTerminal();
        return false;
    }
    set_term(screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    mouseinterval(0);
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    if (has_colors())
        start_color();
    curs_set(0);
    refresh();
    writeModes(true);
    writeRaw(keyboardQuestions);
    width = COLS;
    height = LINES;
    return true;
}

// The modes curses does not know of, on or off: drag reports, and the
// keyboard protocol the terminal answered to.
void TerminalDevice::Thread::writeModes(bool on)
{
    writeRaw(on ? mouseDragOn : mouseDragOff);
    if (kittyKeys)
        writeRaw(on ? kittyKeysOn : kittyKeysOff);
    if (otherKeys)
        writeRaw(on ? otherKeysOn : otherKeysOff);
}

// The terminal as the shell had it: our modes off, curses' too.
void TerminalDevice::Thread::handBack()
{
    writeModes(false);
    endwin();
}

// After a stop: whatever the shell or another program did to the terminal
// meanwhile, every mode is set again and the whole screen drawn anew.
void TerminalDevice::Thread::takeBack()
{
    clearok(curscr, TRUE);
    refresh();
    writeModes(true);
    showCursor(shownCursor);
    refresh();
    takeNewSize();
}

// Ctrl+Z or SIGTSTP: the process stops with the terminal handed back. It
// may also go on at once (a process group without a shell to continue it
// is not stopped).
void TerminalDevice::Thread::suspend()
{
    handBack();
    stopProcess();
    takeContinued();
    takeBack();
}

void TerminalDevice::Thread::finish()
{
    handBack();
    delscreen(screen);
    screen = nullptr;
    releaseTerminal();
    signal(SIGWINCH, SIG_DFL);
    wakeDescriptor = -1;
}

void TerminalDevice::Thread::run()
{
    bool ready = initialise();
    {
        std::lock_guard<std::mutex> hold(lock);
        readiness = ready ? 1 : -1;
    }
    readySignal.notify_all();
    if (!ready)
        return;
    for (;;) {
        pollfd watched[2] = {{wakeFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(watched, inputOpen ? 2 : 1, -1) < 0 && errno != EINTR)
            break;
        if (watched[0].revents & POLLIN) {
            uint64_t count;
            [[maybe_unused]] ssize_t got = ::read(wakeFd, &count, sizeof count);
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            if (stopping)
                break;
        }
        if (CloseReason reason; takeSignalledClose(reason))
            deliver(InputEvent::closeRequest(reason));
        if (takeSuspendRequest())
            suspend();
        if (takeContinued()) {
            handBack();
            takeBack();
        }
        if (resized.exchange(false))
            takeNewSize();
        writeOutput();
        if (inputOpen && (watched[1].revents & (POLLHUP | POLLERR | POLLNVAL)))
            inputOpen = false;
        else if (inputOpen && (watched[1].revents & POLLIN))
            readInput();
    }
    finish();
}

void TerminalDevice::Thread::takeNewSize()
{
    winsize size{};
    // Asks the kernel, since curses does not yet know the new size. A failed call or a size of 0
    // keeps the current one.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return;
    // resizeterm also queues a KEY_RESIZE, which finds the size told already.
    resizeterm(size.ws_row, size.ws_col);
    tellNewSize();
}

void TerminalDevice::Thread::tellNewSize()
{
    // Reached both from the signal path and from KEY_RESIZE; comparing with the last size told
    // makes one change one event. The size is stored before delivery so that the sink can already
    // read it.
    if (width == COLS && height == LINES)
        return;
    width = COLS;
    height = LINES;
    deliver(InputEvent::resized(COLS, LINES));
}

void TerminalDevice::Thread::writeOutput()
{
    CellGrid shown;
    TextCursor cursor;
    bool drawFrame;
    int ring;
    std::vector<std::string> copies;
    {
        // The lock is held only while the work is taken out. Drawing and terminal writes may be
        // slow and must not hold up a thread that calls present().
        std::lock_guard<std::mutex> hold(lock);
        drawFrame = frameWaiting;
        frameWaiting = false;
        if (drawFrame) {
            // The move spares a copy of all cells and leaves `frame` without usable content. As
            // frameWaiting is now false, nothing reads it until present() fills it again.
            shown = std::move(frame);
            cursor = frameCursor;
        }
        ring = bells;
        bells = 0;
        copies.swap(clipboard);
    }
    if (drawFrame)
        draw(shown, cursor);
    // However many bells have gathered since the last pass, the terminal rings once.
    if (ring)
        ::beep();
    for (const std::string& copy : copies)
        writeRaw(copy);
}

// Finds or creates the curses pair for two colours and may add A_BOLD to `attributes`. It returns
// 0, the terminal's default pair, when there are no colours or no further pair can be made.
short TerminalDevice::Thread::pairFor(DeviceColour foreground, DeviceColour background, attr_t& attributes)
{
    if (!has_colors())
        return 0;
    int front = ansiColourOf(foreground), back = ansiColourOf(background);
    // Eight colours: bright text in bold, bright backgrounds in their dark form.
    if (COLORS < 16) {
        // With colours 12 on 9, for example, the text becomes bold 4 and the background 1, which
        // gives the key 4 * 16 + 1 = 65.
        if (front >= 8)
            attributes |= A_BOLD;
        front %= 8;
        back %= 8;
    }
    int key = front * 16 + back;
    auto found = pairs.find(key);
    if (found != pairs.end())
        return found->second;
    // Pair 0 is reserved by curses, so the first entry gets number 1. A pair that fails is not
    // stored and is tried again at the next cell that needs it.
    short pair = short(pairs.size() + 1);
    if (pair >= COLOR_PAIRS || init_pair(pair, short(front), short(back)) != OK)
        return 0;
    pairs[key] = pair;
    return pair;
}

void TerminalDevice::Thread::draw(const CellGrid& shown, const TextCursor& cursor)
{
    int rows = std::min(shown.rows(), LINES), columns = std::min(shown.columns(), COLS);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const Cell& cell = shown.at(column, row);
            char32_t glyph = codePageToUnicode(cell.codePage, cell.character);
            wchar_t text[2] = {glyph >= 0x20 ? wchar_t(glyph) : L' ', L'\0'};
            attr_t attributes = A_NORMAL;
            short pair = pairFor(cell.foreground, cell.background, attributes);
            cchar_t shownCell;
            setcchar(&shownCell, text, attributes, pair, nullptr);
            mvadd_wch(row, column, &shownCell);
        }
    showCursor(cursor);
    refresh();
}

void TerminalDevice::Thread::showCursor(const TextCursor& cursor)
{
    shownCursor = cursor;
    bool visible = cursor.visible && cursor.row < LINES && cursor.column < COLS;
    curs_set(visible ? 1 : 0);
    if (visible)
        move(cursor.row, cursor.column);
}

void TerminalDevice::Thread::readInput()
{
    wint_t input;
    // Reads until nothing is left, because curses may hold input in its own queue, such as
    // KEY_RESIZE, that poll() on stdin cannot see.
    for (int result = get_wch(&input); result != ERR; result = get_wch(&input)) {
        if (result == KEY_CODE_YES)
            keyCode(int(input), NoModifier);
        else if (input == 27)
            afterEscape();
        else
            character(input, NoModifier);
    }
}

int TerminalDevice::Thread::nextInput(wint_t& input, int waitMilliseconds)
{
    // Asks curses first, as it may already hold the next character; waiting on stdin first could
    // then time out for nothing.
    int result = get_wch(&input);
    if (result == ERR) {
        pollfd waiting{STDIN_FILENO, POLLIN, 0};
        if (poll(&waiting, 1, waitMilliseconds) > 0)
            result = get_wch(&input);
    }
    return result;
}

// Escape alone, the Alt of the key that follows at once, or a sequence
// the terminal description does not know. An Escape that follows one is
// an Escape of its own, pressed again.
void TerminalDevice::Thread::afterEscape()
{
    wint_t next;
    int result = nextInput(next, altWaitMilliseconds);
    if (result == KEY_CODE_YES) {
        keyCode(int(next), Alt);
    } else if (result != ERR && (next == '[' || next == 'O')) {
        escapeSequence(char(next));
    } else if (result != ERR && next != 27) {
        character(next, Alt);
    } else {
        character(27, NoModifier);
        if (result != ERR)
            afterEscape();
    }
}

// The rest of a CSI or SS3 sequence: a key, or the terminal's answer to a
// question. An introducer alone is Alt with that character.
void TerminalDevice::Thread::escapeSequence(char introducer)
{
    std::string text(1, introducer);
    for (bool complete = false; !complete;) {
        wint_t next;
        // Silence or a character outside 0x20 to 0x7E breaks the sequence off. With only the
        // introducer read it counts as Alt+[ or Alt+O; a longer fragment is dropped so that its
        // rest is not typed as text.
        if (nextInput(next, sequenceWaitMilliseconds) != OK || next < 0x20 || next > 0x7E) {
            if (text.size() == 1)
                character(wint_t(introducer), Alt);
            return;
        }
        text += char(next);
        // In [1;5A the characters 1, ; and 5 lie below 0x40 and continue the sequence, and A
        // (0x41) ends it. After O a single character is enough. The introducer [ is itself above
        // 0x40 but was stored before the loop, so it is not tested.
        complete = introducer == 'O' || next >= 0x40;
    }
    EscapeSequence sequence;
    InputEvent event;
    if (!parseEscapeSequence(text, sequence))
        return;
    // Answers are checked first so that they are not passed on as keys.
    if (TerminalReply reply = replyOf(sequence); reply != TerminalReply::None)
        answered(reply);
    else if (keyFromSequence(sequence, event))
        deliverKey(event);
}

// The kitty protocol where the terminal has it, else modifyOtherKeys.
void TerminalDevice::Thread::answered(TerminalReply reply)
{
    // The flags keep a repeated answer from switching a mode on twice and tell finish() what to
    // switch off. The fallback is used only if no kitty answer has come before the device
    // attributes.
    if (reply == TerminalReply::KittyKeyboard && !kittyKeys) {
        kittyKeys = true;
        writeRaw(kittyKeysOn);
    } else if (reply == TerminalReply::DeviceAttributes && !kittyKeys && !otherKeys) {
        otherKeys = true;
        writeRaw(otherKeysOn);
    }
}

void TerminalDevice::Thread::character(wint_t input, uint8_t extraModifiers)
{
    InputEvent event;
    if (!keyFromCharacter(char32_t(input), event))
        return;
    event.modifiers |= extraModifiers;
    deliverKey(event);
}

void TerminalDevice::Thread::keyCode(int code, uint8_t extraModifiers)
{
    // Curses reports the mouse and a new size as key codes too; both are taken out before the
    // lookup by key name.
    if (code == KEY_MOUSE) {
        mouse();
        return;
    }
    if (code == KEY_RESIZE) {
        tellNewSize();
        return;
    }
    const char* name = keyname(code);
    InputEvent event;
    if (!name || !keyFromName(name, descriptionSequence(name), event))
        return;
    // Added to the modifiers the lookup found, so an Alt from a leading Escape joins them and
    // replaces none.
    event.modifiers |= extraModifiers;
    deliverKey(event);
}

// Ctrl+C asks the program to close, Ctrl+Z stops it, however the terminal
// sent them.
void TerminalDevice::Thread::deliverKey(const InputEvent& event)
{
    if (isSuspend(event))
        suspend();
    else
        deliver(isInterrupt(event) ? InputEvent::closeRequest(CloseReason::Interrupt) : event);
}

void TerminalDevice::Thread::mouse()
{
    MEVENT report;
    // KEY_MOUSE only announces a report; getmouse() takes the details from curses' own queue.
    if (getmouse(&report) != OK)
        return;
    InputEvent event;
    event.kind = InputEvent::Kind::Mouse;
    event.column = report.x;
    event.row = report.y;
    event.modifiers = uint8_t((report.bstate & BUTTON_SHIFT ? Shift : 0) | (report.bstate & BUTTON_CTRL ? Ctrl : 0) |
                              (report.bstate & BUTTON_ALT ? Alt : 0));
    struct Button {
        mmask_t pressed, released, clicked, doubleClicked, tripleClicked;
        MouseButton button;
    };
    const Button buttons[] = {
        {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED, BUTTON1_DOUBLE_CLICKED, BUTTON1_TRIPLE_CLICKED,
         MouseButton::Left},
        {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED, BUTTON3_DOUBLE_CLICKED, BUTTON3_TRIPLE_CLICKED,
         MouseButton::Right},
        {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED, BUTTON2_DOUBLE_CLICKED, BUTTON2_TRIPLE_CLICKED,
         MouseButton::Middle}};
    for (const Button& button : buttons) {
        // A press and its release that arrive in one read (a quick click
        // over a slow line) come as one report, or as a click: both count.
        int clicks = report.bstate & button.tripleClicked ? 3
                     : report.bstate & button.doubleClicked ? 2
                     : report.bstate & button.clicked       ? 1
                                                            : 0;
        bool pressed = report.bstate & button.pressed, released = report.bstate & button.released;
        if (!clicks && !pressed && !released)
            continue;
        for (int i = 0; i < clicks; ++i) {
            deliverButton(event, MouseAction::Press, button.button);
            deliverButton(event, MouseAction::Release, button.button);
        }
        if (pressed)
            deliverButton(event, MouseAction::Press, button.button);
        if (released)
            deliverButton(event, MouseAction::Release, button.button);
        return;
    }
    // Terminals report the wheel as buttons 4 and 5, with a press for each notch. No release is
    // delivered for them and `held` stays as it is.
    if (report.bstate & (BUTTON4_PRESSED | BUTTON5_PRESSED)) {
        event.action = report.bstate & BUTTON4_PRESSED ? MouseAction::WheelUp : MouseAction::WheelDown;
        deliver(event);
        return;
    }
    if (report.bstate & REPORT_MOUSE_POSITION) {
        event.action = MouseAction::Move;
        event.button = held;
        deliver(event);
    }
}

// Takes the event by value, so the caller's copy keeps its position and modifiers for the next
// press or release.
void TerminalDevice::Thread::deliverButton(InputEvent event, MouseAction action, MouseButton button)
{
    event.action = action;
    event.button = button;
    held = action == MouseAction::Press ? button : MouseButton::None;
    deliver(event);
}

// The thread's state lives as long as the device: the window system reads
// the size and hands over frames from its own thread until it has stopped.
TerminalDevice::TerminalDevice() : thread(std::make_unique<Thread>()) {}

TerminalDevice::~TerminalDevice()
{
    close();
}

bool TerminalDevice::available()
{
    // Both ends must be a terminal; with input or output redirected, open() fails before a thread
    // is started.
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

bool TerminalDevice::open(InputSink& sink)
{
    return available() && thread->start(sink);
}

void TerminalDevice::close()
{
    // Does nothing when no worker runs, so the destructor may call it again after an explicit
    // close.
    thread->stop();
}

int TerminalDevice::columns() const
{
    return thread->width.load();
}

int TerminalDevice::rows() const
{
    return thread->height.load();
}

void TerminalDevice::present(const CellGrid& screen, const TextCursor& cursor)
{
    thread->present(screen, cursor);
}

// The terminal bell has neither pitch nor length, so both arguments are ignored.
void TerminalDevice::beep(unsigned, unsigned)
{
    thread->ringBell();
}

void TerminalDevice::setClipboardText(std::string_view text)
{
    thread->copyToClipboard(text);
}

uint64_t TerminalDevice::milliseconds()
{
    // Counts from the first call, on a steady clock that changes to the system time do not move.
    static const auto start = std::chrono::steady_clock::now();
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
