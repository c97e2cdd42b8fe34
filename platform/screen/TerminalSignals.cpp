#include "platform/screen/TerminalSignals.h"

#include "platform/screen/TerminalOutput.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <termios.h>
#include <unistd.h>

namespace {

constexpr int guardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::atomic<bool> guarding{false};
int terminalFd = -1;
struct termios savedSettings;
struct sigaction previous[sizeof guardedSignals / sizeof guardedSignals[0]];

void writeAll(const char* text)
{
    size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t written = ::write(terminalFd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void onSignal(int signal)
{
    restoreTerminal();
    // The handler was installed for one delivery: the signal now ends the
    // program as it would have without us.
    raise(signal);
}

} // namespace

void guardTerminal(int fd)
{
    terminalFd = fd;
    if (tcgetattr(fd, &savedSettings) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(guardedSignals); ++i)
        sigaction(guardedSignals[i], &action, &previous[i]);
    guarding = true;
}

void releaseTerminal()
{
    if (!guarding.exchange(false))
        return;
    for (size_t i = 0; i < std::size(guardedSignals); ++i)
        sigaction(guardedSignals[i], &previous[i], nullptr);
}

void restoreTerminal()
{
    if (!guarding.exchange(false))
        return;
    // Mouse off, attributes off, cursor on, keypad mode off, main screen back.
    writeAll(mouseDragOff);
    writeAll("\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\r\n");
    tcsetattr(terminalFd, TCSAFLUSH, &savedSettings);
}
