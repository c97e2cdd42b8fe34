/*
 * Tests the life of one worker thread object: starting it, joining it, its end signal, reuse after
 * the end and a start that fails. A gated worker stays in its body until the test opens it and
 * then counts the run, so the count tells whether the body got to its end. Helper threads with a
 * body given by the test do the blocking waits, which leaves the test's own thread free to open
 * the gate.
 */
#include "base/WorkerThread.h"

#include "platform/dos/Threads.h"

#include "support/PmFixture.h"

#include <functional>

namespace {

// A thread whose body is given by the test.
class BodyThread : public WorkerThread {
public:
    explicit BodyThread(std::function<void()> body) : WorkerThread(8192), body(std::move(body)) {}
    uint32_t run() override
    {
        body();
        return 0;
    }

private:
    std::function<void()> body;
};

// A thread that waits in its body until the test opens the gate.
class GatedThread : public WorkerThread {
public:
    GatedThread() : WorkerThread(8192) {}
    uint32_t run() override
    {
        while (!open)
            DosSleep(1);
        // Counted after the gate, so a waiter that sees 1 knows the body was let through.
        ++runs;
        return 0;
    }
    // Open from the start, so a test that needs no waiting can just start the thread; closing it
    // must come before start.
    std::atomic<bool> open{true};
    std::atomic<uint32_t> runs{0};
};

using WorkerThreadTest = PmFixture;

TEST_F(WorkerThreadTest, TheSameObjectRunsAgainAfterItsThreadEnded)
{
    GatedThread worker;
    for (uint32_t round = 1; round <= 2; ++round) {
        TID id = worker.start();
        ASSERT_NE(id, WorkerThread::startFailed);
        EXPECT_EQ(worker.threadId, id);
        ASSERT_TRUE(waitForThread(id));
        EXPECT_EQ(worker.running, 0u);
        EXPECT_EQ(worker.runs, round);
    }
}

TEST_F(WorkerThreadTest, JoinAndTheEndSignalComeOnlyOnceTheBodyHasReturned)
{
    GatedThread worker;
    ChangeSignal signal;
    worker.endSignal = &signal;
    worker.open = false;
    ASSERT_NE(worker.start(), WorkerThread::startFailed);
    std::atomic<bool> joined{false}, signalled{false};
    BodyThread joiner([&] {
        worker.join();
        // Stores whether the run was already counted when join returned, so a join that returns
        // too early leaves false.
        joined = worker.runs == 1;
    });
    BodyThread waiter([&] {
        std::unique_lock<std::mutex> hold(signal.lock);
        // The signal's lock is held while running is tested; waiting needs the end of the thread
        // to be signalled.
        signal.waitUntil(hold, [&] { return worker.running == 0; });
        signalled = worker.runs == 1;
    });
    const TID joining = joiner.start(), waiting = waiter.start();
    // Gives both helpers time to get through wrongly while the gate is still shut.
    DosSleep(50);
    EXPECT_FALSE(joined);
    EXPECT_FALSE(signalled);
    worker.open = true;
    ASSERT_TRUE(waitForThread(joining));
    ASSERT_TRUE(waitForThread(waiting)) << "the waiter was not told of the end";
    EXPECT_TRUE(joined);
    EXPECT_TRUE(signalled);
}

TEST_F(WorkerThreadTest, AFailedStartLeavesTheObjectNotRunning)
{
    GatedThread worker;
    setThreadLimit(0);
    EXPECT_EQ(worker.start(), WorkerThread::startFailed);
    setThreadLimit(~0u);
    EXPECT_EQ(worker.threadId, WorkerThread::startFailed);
    EXPECT_EQ(worker.running, 0u);
    worker.join(); // returns at once
    EXPECT_EQ(worker.runs, 0u);
}

} // namespace
