/*
 * Runs real threads through WorkerThread and checks what is left behind: the thread id, the
 * running flag, list membership and whether the object still exists. ViewThread covers an object
 * that deletes itself when its window closes, CountingThread one that outlives its thread and can
 * start again. Tests wait for the thread to end before they read its final state.
 */
#include "base/WorkerThread.h"

#include "support/PmFixture.h"

namespace {

// A view-like thread: its body runs a window until WM_CLOSE, then the
// object leaves its list and deletes itself.
class ViewThread : public WorkerThread {
public:
    ViewThread(GuardedList* list, bool* destroyed) : WorkerThread(this, list, 16384, true, true), destroyed(destroyed) {}
    // The flag lives in the test, not in the object, so it can still be read after the deletion.
    ~ViewThread() override { *destroyed = true; }

    uint32_t run() override
    {
        HAB anchorBlock = WinInitialize(0);
        queue = WinCreateMsgQueue(anchorBlock, 0);
        window = WinCreateWindow(HWND_OBJECT, "ViewWindow", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 1, nullptr,
                                 nullptr);
        // Stores the object in the window so that the static procedure can find its queue when
        // WM_CLOSE arrives.
        WinSetWindowPtr(window, 0, this);
        QMSG message;
        while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
            WinDispatchMsg(anchorBlock, &message);
        // Teardown runs in reverse order of creation, on the thread that owns the window and its
        // queue.
        WinDestroyWindow(window);
        WinDestroyMsgQueue(queue);
        WinTerminate(anchorBlock);
        return 0;
    }

    static MRESULT procedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
    {
        if (msg == WM_CLOSE) {
            auto* self = static_cast<ViewThread*>(WinQueryWindowPtr(hwnd, 0));
            // WM_QUIT makes WinGetMsg return false, which ends the loop in run and leads to the
            // teardown there.
            WinPostQueueMsg(self->queue, WM_QUIT, 0, 0);
            return 0;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

    HMQ queue = NULLHANDLE;
    HWND window = NULLHANDLE;
    bool* destroyed;
};

// A worker that counts its runs and what `finished` was told.
class CountingThread : public WorkerThread {
public:
    CountingThread() : WorkerThread(nullptr, nullptr, 8192, false, false) {}
    uint32_t run() override { return ++runs; }
    void finished(uint32_t result) override { lastResult = result; }
    // Atomic because the worker thread writes these while the test thread reads them.
    std::atomic<uint32_t> runs{0};
    std::atomic<uint32_t> lastResult{0};
};

class WorkerThreadTest : public PmFixture {
protected:
    void SetUp() override
    {
        PmFixture::SetUp();
        // The class must be registered before a ViewThread starts, since run creates its window by
        // this name.
        WinRegisterClass(NULLHANDLE, "ViewWindow", ViewThread::procedure, 0, 4);
    }
};

TEST_F(WorkerThreadTest, TheSameObjectRunsAgainAfterItsThreadEnded)
{
    CountingThread worker;
    for (uint32_t round = 1; round <= 2; ++round) {
        TID id = worker.start();
        ASSERT_NE(id, WorkerThread::startFailed);
        EXPECT_EQ(worker.threadId, id);
        ASSERT_TRUE(waitForThread(id));
        EXPECT_EQ(worker.running, 0u);
        EXPECT_EQ(worker.runs, round);
        // run returns the raised counter, so the second round must report 2; a stale 1 would mean
        // finished was not called again.
        EXPECT_EQ(worker.lastResult, round);
    }
}

TEST_F(WorkerThreadTest, ViewLeavesItsListAndIsDeletedWhenItsWindowCloses)
{
    GuardedList openViews;
    bool destroyed = false;
    auto* view = new ViewThread(&openViews, &destroyed);
    TID id = view->start();
    ASSERT_NE(id, WorkerThread::startFailed);
    // The view's own thread creates the window, so it needs time to do that before the handle is
    // read.
    settle();
    HWND window;
    {
        std::lock_guard<std::mutex> hold(openViews.lock);
        ASSERT_EQ(openViews.count(), 1u);
        EXPECT_EQ(openViews.first(), view);
        EXPECT_EQ(view->running, 1u);
        // Copy the handle while the view exists: once WM_CLOSE is handled, view points to a
        // deleted object.
        window = view->window;
    }
    WinPostMsg(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForThread(id));
    EXPECT_EQ(openViews.count(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST_F(WorkerThreadTest, FailedStartLeavesTheObjectOutOfItsList)
{
    GuardedList openViews;
    bool destroyed = false;
    auto* view = new ViewThread(&openViews, &destroyed);
    setThreadLimit(0);
    // EXPECT, unlike ASSERT, carries on after a failure, so the thread limit is restored for later
    // tests either way.
    EXPECT_EQ(view->start(), WorkerThread::startFailed);
    setThreadLimit(~0u);
    EXPECT_EQ(view->threadId, WorkerThread::startFailed);
    EXPECT_EQ(view->running, 0u);
    EXPECT_EQ(openViews.count(), 0u);
    delete view; // the caller discards what it made for the thread
    EXPECT_TRUE(destroyed);
}

} // namespace
