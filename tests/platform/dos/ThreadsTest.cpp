#include "platform/dos/Threads.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<bool> release{false};

// A thread that has ended is waited for at once: either the wait saw it end
// or it had ended before.
bool waitedFor(TID id)
{
    APIRET result = DosWaitThread(&id, DCWW_WAIT);
    return result == NO_ERROR || result == ERROR_INVALID_THREADID;
}
std::atomic<int> runs{0};

void waitForRelease(void*)
{
    ++runs;
    while (!release)
        DosSleep(1);
}

TEST(ThreadsTest, WaitingForAThread)
{
    release = false;
    TID id = 0;
    ASSERT_EQ(DosCreateThread(&id, waitForRelease, nullptr, CREATE_READY, 8192), NO_ERROR);
    EXPECT_GE(id, 2u);
    EXPECT_LT(id, 10000u); // room for 10000 + id as a command
    EXPECT_EQ(DosWaitThread(&id, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);
    release = true;
    EXPECT_TRUE(waitedFor(id));
    // Ended threads and unknown ids answer at once.
    EXPECT_EQ(DosWaitThread(&id, DCWW_WAIT), ERROR_INVALID_THREADID);
    TID never = 9999;
    EXPECT_EQ(DosWaitThread(&never, DCWW_WAIT), ERROR_INVALID_THREADID);
}

TEST(ThreadsTest, SuspendedThreadRunsOnlyWhenResumed)
{
    release = false;
    runs = 0;
    TID id = 0;
    ASSERT_EQ(DosCreateThread(&id, waitForRelease, nullptr, CREATE_SUSPENDED, 8192), NO_ERROR);
    DosSleep(20);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(DosWaitThread(&id, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);
    EXPECT_EQ(DosResumeThread(id), NO_ERROR);
    release = true;
    EXPECT_TRUE(waitedFor(id));
    EXPECT_EQ(runs, 1);
}

TEST(ThreadsTest, StartFailsBeyondTheLimit)
{
    setThreadLimit(0);
    TID id = 0;
    EXPECT_EQ(DosCreateThread(&id, waitForRelease, nullptr, CREATE_READY, 8192), ERROR_MAX_THRDS_REACHED);
    setThreadLimit(~0u);
}

} // namespace
