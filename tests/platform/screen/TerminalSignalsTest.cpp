#include "platform/screen/TerminalSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A handler that returns leaves errno as the interrupted code had it, also
// when its own write fails (here: the wake-up file is closed).
TEST(TerminalSignalsTest, AHandlerThatReturnsKeepsErrno)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    int wake[2];
    ASSERT_EQ(pipe(wake), 0);
    close(wake[1]);
    guardTerminal(terminal, wake[1]);
    for (int signal : {SIGCONT, SIGTSTP, SIGINT}) {
        errno = EDOM;
        raise(signal);
        EXPECT_EQ(errno, EDOM) << "signal " << signal;
    }
    EXPECT_TRUE(takeSuspendRequest());
    EXPECT_TRUE(takeContinued());
    CloseReason reason;
    EXPECT_TRUE(takeSignalledClose(reason));
    EXPECT_EQ(reason, CloseReason::Interrupt);
    releaseTerminal();
    close(wake[0]);
    close(terminal);
    close(master);
}

} // namespace
