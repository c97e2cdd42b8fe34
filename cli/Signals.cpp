/*
 * Installs one handler for the signals that end a process, which releases held flag files and
 * process groups first.
 */
#include "cli/Signals.h"

#include "platform/screen/HeldResources.h"
#include "platform/screen/KeptErrno.h"

#include <csignal>

namespace {

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void endAtOnce(int signal)
{
    const KeptErrno kept;
    removeHeldFlagFiles();
    endHeldProcessGroups();
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs, so the raised one takes its default effect on
    // return.
    std::raise(signal);
}

} // namespace

void guardHeldResources()
{
    struct sigaction action {};
    action.sa_handler = endAtOnce;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : endingSignals)
        sigaction(signal, &action, nullptr);
}
