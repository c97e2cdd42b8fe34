/*
 * Gives the terminal back when a signal ends the program, and hands close and job signals to the
 * device as requests. guardTerminal saves the settings and installs the handlers; these leave a
 * request in an atomic and write to the wake descriptor, and the take functions collect each
 * request once. The guarding flag lets either releaseTerminal or restoreTerminal do its work,
 * whichever comes first.
 */
#include "platform/screen/TerminalSignals.h"

#include "platform/screen/HeldResources.h"
#include "platform/screen/KeptErrno.h"
#include "platform/screen/TerminalOutput.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iterator>

#include <termios.h>
#include <unistd.h>

namespace {

constexpr int closeSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int crashSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int jobSignals[] = {SIGTSTP, SIGCONT};
constexpr size_t signalCount = std::size(closeSignals) + std::size(crashSignals) + std::size(jobSignals);

std::atomic<bool> guarding{false};
std::atomic<bool> closeAsked{false};
std::atomic<int> pendingClose{-1}; // a CloseReason, -1 for none
std::atomic<bool> suspendAsked{false};
std::atomic<bool> continued{false};
int terminalFd = -1;
int wakeDescriptor = -1;
struct termios savedSettings;
struct sigaction previous[signalCount];

// Runs inside signal handlers, hence plain write() and no stdio. A short write goes on with the
// rest; an error gives up.
void writeAll(int fd, const char* text)
{
    size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

// Nothing the program holds outlives it: its busy flags go and its child
// sessions end with it.
void endByDefault(int signal)
{
    const KeptErrno kept;
    removeHeldFlagFiles();
    restoreTerminal();
    endHeldProcessGroups();
    // Raising the signal again under its default action lets the parent see the real cause of
    // death; SA_NODEFER lets it arrive while the handler still runs.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

CloseReason reasonOf(int signal)
{
    return signal == SIGINT ? CloseReason::Interrupt : signal == SIGTERM ? CloseReason::Terminate : CloseReason::HangUp;
}

void wakeDevice()
{
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wakeDescriptor, &one, sizeof one);
}

void onCloseSignal(int signal)
{
    const KeptErrno kept;
    // The first signal only asks. A second of any of the three ends the program at once, even
    // after the first was collected, as only guardTerminal clears closeAsked.
    if (closeAsked.exchange(true)) {
        endByDefault(signal);
        return;
    }
    pendingClose = int(reasonOf(signal));
    wakeDevice();
}

void onJobSignal(int signal)
{
    const KeptErrno kept;
    (signal == SIGTSTP ? suspendAsked : continued) = true;
    wakeDevice();
}

template <size_t N>
void installAll(const int (&signals)[N], void (*handler)(int), size_t& slot)
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_NODEFER;
    sigemptyset(&action.sa_mask);
    // The slots fill in call order, so giveBack must go through the same lists in the same order.
    for (int signal : signals)
        sigaction(signal, &action, &previous[slot++]);
}

template <size_t N>
void giveBack(const int (&signals)[N], size_t& slot)
{
    for (int signal : signals)
        sigaction(signal, &previous[slot++], nullptr);
}

} // namespace

void guardTerminal(int fd, int wakeFd)
{
    terminalFd = fd;
    wakeDescriptor = wakeFd;
    // Without settings to go back to, no handler is installed and guarding is not set.
    if (tcgetattr(fd, &savedSettings) != 0)
        return;
    closeAsked = false;
    pendingClose = -1;
    suspendAsked = continued = false;
    size_t slot = 0;
    installAll(closeSignals, onCloseSignal, slot);
    installAll(crashSignals, endByDefault, slot);
    installAll(jobSignals, onJobSignal, slot);
    guarding = true;
}

void releaseTerminal()
{
    if (!guarding.exchange(false))
        return;
    size_t slot = 0;
    giveBack(closeSignals, slot);
    giveBack(crashSignals, slot);
    giveBack(jobSignals, slot);
}

void restoreTerminal()
{
    if (!guarding.exchange(false))
        return;
    // Mouse and keyboard modes off, attributes off, cursor on, keypad mode
    // off, main screen back.
    writeAll(terminalFd, mouseDragOff);
    writeAll(terminalFd, kittyKeysOff);
    writeAll(terminalFd, otherKeysOff);
    writeAll(terminalFd, "\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\r\n");
    // TCSAFLUSH also drops unread input, so late mouse reports do not reach the shell.
    tcsetattr(terminalFd, TCSAFLUSH, &savedSettings);
}

bool takeSignalledClose(CloseReason& reason)
{
    int pending = pendingClose.exchange(-1);
    if (pending < 0)
        return false;
    reason = CloseReason(pending);
    return true;
}

bool takeSuspendRequest()
{
    return suspendAsked.exchange(false);
}

bool takeContinued()
{
    return continued.exchange(false);
}

void stopProcess()
{
    struct sigaction stop {}, ours {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    // With onJobSignal in place this would only set suspendAsked again. Under the default action
    // the process stops here, and the next line runs after SIGCONT.
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}
