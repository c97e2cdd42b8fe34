/*
 * Checks how messages travel between threads: posting, sending with an answer, quitting, painting
 * and timers. The windows are created inside a WindowThread's lambda, so they belong to that
 * thread, and the test thread posts or sends to them from outside. settle() comes before a handle
 * or the log is read, and stop() ends the window thread. Several tests look at the thread stored
 * with a log entry, which proves where the window procedure ran and not just that it ran.
 */
#include "support/PmFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class MessageQueueTest : public PmFixture {
protected:
    void SetUp() override
    {
        PmFixture::SetUp();
        WinRegisterClass(NULLHANDLE, "Recorder", recordingProcedure, 0, 4);
    }

    // Must be called on the thread that is to own the window, as messages go to the queue of the
    // creating thread. Without WS_VISIBLE the window stays hidden and gets no WM_PAINT.
    static HWND createRecorder(ULONG style = 0)
    {
        return WinCreateWindow(HWND_DESKTOP, "Recorder", "", style, 0, 0, 80, 50, NULLHANDLE, HWND_TOP, 1, nullptr,
                               nullptr);
    }
};

// Message numbers from WM_USER upwards are free for an application's own use, so these do not
// collide with system messages.
constexpr ULONG WM_NUMBER = WM_USER + 1;
constexpr ULONG WM_ASK = WM_USER + 2;
constexpr ULONG WM_PING = WM_USER + 3;

// Answers WM_ASK with its argument doubled, from the thread it runs on.
MRESULT doublingProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    messageLog().add(hwnd, msg, mp1, mp2);
    if (msg == WM_ASK)
        return mp1 * 2;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(MessageQueueTest, PostedMessagesArriveInOrderOnTheWindowsThread)
{
    HWND window = NULLHANDLE;
    WindowThread thread([&] { window = createRecorder(); });
    settle();
    ASSERT_NE(window, NULLHANDLE);
    for (ULONG number = 0; number < 5; ++number)
        EXPECT_TRUE(WinPostMsg(window, WM_NUMBER, number, 0));
    settle();

    std::vector<LoggedMessage> received = messageLog().of(window, WM_NUMBER);
    ASSERT_EQ(received.size(), 5u);
    for (ULONG number = 0; number < 5; ++number) {
        EXPECT_EQ(received[number].mp1, number);
        // The numbers were posted by the test thread but must be handled by the thread that
        // created the window.
        EXPECT_EQ(received[number].thread, thread.id);
    }
    EXPECT_TRUE(thread.stop());
}

TEST_F(MessageQueueTest, SendingToAnotherThreadWaitsForTheAnswer)
{
    WinRegisterClass(NULLHANDLE, "Doubler", doublingProcedure, 0, 4);
    HWND window = NULLHANDLE;
    WindowThread thread([&] {
        window = WinCreateWindow(HWND_OBJECT, "Doubler", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    });
    settle();

    // The answer 21 * 2 = 42 can only come from the window procedure, so the send must have waited
    // for the other thread to run it.
    EXPECT_EQ(WinSendMsg(window, WM_ASK, 21, 0), 42u);
    std::vector<LoggedMessage> received = messageLog().of(window, WM_ASK);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].thread, thread.id);
    EXPECT_TRUE(thread.stop());
}

// Two windows on two threads that answer WM_PING by asking the other one:
// each thread must answer the other while it waits.
HWND pingers[2];

MRESULT pingProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PING) {
        // Reads the global handles, so both windows must exist before the first WM_PING is sent.
        HWND peer = hwnd == pingers[0] ? pingers[1] : pingers[0];
        // mp1 counts down; each step crosses to the other thread.
        return mp1 == 0 ? 1 : 1 + WinSendMsg(peer, WM_PING, mp1 - 1, 0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(MessageQueueTest, TwoThreadsSendingToEachOtherDoNotDeadlock)
{
    WinRegisterClass(NULLHANDLE, "Pinger", pingProcedure, 0, 4);
    auto create = [] {
        return WinCreateWindow(HWND_OBJECT, "Pinger", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    };
    WindowThread first([&] { pingers[0] = create(); });
    WindowThread second([&] { pingers[1] = create(); });
    settle();

    // Both threads start a chain at the same time, from two outside threads.
    MRESULT results[2] = {0, 0};
    // The two chains begin at different windows and cross. While a window thread waits for its own
    // send, it has to handle the one coming from its peer, or both would wait for ever. Starting
    // with 6 and 7 gives different results, 7 and 8, so a mix-up would show.
    std::thread a([&] { results[0] = WinSendMsg(pingers[0], WM_PING, 6, 0); });
    std::thread b([&] { results[1] = WinSendMsg(pingers[1], WM_PING, 7, 0); });
    a.join();
    b.join();
    EXPECT_EQ(results[0], 7u);
    EXPECT_EQ(results[1], 8u);
    EXPECT_TRUE(first.stop());
    EXPECT_TRUE(second.stop());
}

// A thread with a queue of its own that asks a window on another thread
// before it ends, as a view removes its item from the main window's menu.
struct LastWords {
    HWND window;
    std::atomic<MRESULT> answer{0};
};

void askAndEnd(void* argument)
{
    auto* words = static_cast<LastWords*>(argument);
    HAB anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    // Sent while the window's owner is blocked in DosWaitThread for this very thread. If the owner
    // did not answer during that wait, neither would get any further.
    words->answer = WinSendMsg(words->window, WM_ASK, 21, 0);
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
}

TEST_F(MessageQueueTest, AThreadWaitingForAnotherAnswersWhatThatOneSends)
{
    WinRegisterClass(NULLHANDLE, "Doubler", doublingProcedure, 0, 4);
    LastWords words;
    std::atomic<bool> waited{false};
    WindowThread waiting([&] {
        // Stored before the thread is created, since askAndEnd uses the handle straight away.
        words.window =
            WinCreateWindow(HWND_OBJECT, "Doubler", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        TID asking;
        ASSERT_EQ(DosCreateThread(&asking, askAndEnd, &words, CREATE_READY, 16384), NO_ERROR);
        waited = DosWaitThread(&asking, DCWW_WAIT) == NO_ERROR;
    });
    // Polls up to a deadline, so that a deadlock ends in a failed assertion with a message.
    auto until = std::chrono::steady_clock::now() + watchdog;
    while (!waited && std::chrono::steady_clock::now() < until)
        DosSleep(1);
    ASSERT_TRUE(waited) << "the waiting thread did not answer the send";
    EXPECT_EQ(words.answer, 42u);
    std::vector<LoggedMessage> asked = messageLog().of(words.window, WM_ASK);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].thread, waiting.id);
    EXPECT_TRUE(waiting.stop());
}

TEST_F(MessageQueueTest, QuitEndsTheLoopAndAStaleHandleFails)
{
    HWND window = NULLHANDLE;
    // Allocated with new so that the thread object can be destroyed in the middle of the test,
    // before the old handle is tried.
    auto* thread = new WindowThread([&] { window = createRecorder(); });
    settle();
    EXPECT_TRUE(thread->stop());
    delete thread;

    // The queue destroyed the window with it.
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, window));
    EXPECT_FALSE(WinPostMsg(window, WM_NUMBER, 0, 0));
    // A send to a window that is gone returns 0 at once instead of waiting for an answer.
    EXPECT_EQ(WinSendMsg(window, WM_ASK, 1, 0), 0u);
    EXPECT_EQ(messageLog().of(window, WM_DESTROY).size(), 1u);
}

TEST_F(MessageQueueTest, PaintFollowsInvalidationOnlyForShownWindows)
{
    HWND shown = NULLHANDLE, hidden = NULLHANDLE;
    WindowThread thread([&] {
        shown = createRecorder(WS_VISIBLE);
        hidden = createRecorder();
    });
    settle();
    // A window created visible is painted once without an explicit invalidation.
    EXPECT_EQ(messageLog().of(shown, WM_PAINT).size(), 1u);
    EXPECT_TRUE(messageLog().of(hidden, WM_PAINT).empty());

    RECTL part{0, 0, 8, 10};
    WinInvalidateRect(shown, &part, FALSE);
    WinInvalidateRect(hidden, &part, FALSE);
    settle();
    EXPECT_EQ(messageLog().of(shown, WM_PAINT).size(), 2u);
    EXPECT_TRUE(messageLog().of(hidden, WM_PAINT).empty());

    WinShowWindow(hidden, TRUE);
    settle();
    // The invalidation made while the window was hidden adds no second WM_PAINT: showing it leads
    // to a single one.
    EXPECT_EQ(messageLog().of(hidden, WM_PAINT).size(), 1u);
    EXPECT_TRUE(thread.stop());
}

TEST_F(MessageQueueTest, PaintComesAfterThePostedMessages)
{
    HWND window = NULLHANDLE;
    WindowThread thread([&] {
        window = createRecorder(WS_VISIBLE);
        // The new visible window already needs painting when the two messages are posted. They are
        // still handled first, as WM_PAINT is produced when no posted message is left.
        WinPostMsg(window, WM_NUMBER, 1, 0);
        WinPostMsg(window, WM_NUMBER, 2, 0);
    });
    settle();
    std::vector<ULONG> order = messageLog().messagesOf(window);
    std::vector<ULONG> expected{WM_CREATE, WM_NUMBER, WM_NUMBER, WM_PAINT};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(thread.stop());
}

TEST_F(MessageQueueTest, TimerFiresOnTheDevicesClock)
{
    HWND window = NULLHANDLE;
    WindowThread thread([&] {
        window = createRecorder();
        WinStartTimer(NULLHANDLE, window, 0, 64);
    });
    settle();
    // Time moves only when the test advances it, so the limit can be tested exactly: nothing after
    // 63 ms, one tick at 64.
    device.advanceTime(63);
    settle();
    EXPECT_TRUE(messageLog().of(window, WM_TIMER).empty());

    device.advanceTime(1);
    settle();
    std::vector<LoggedMessage> ticks = messageLog().of(window, WM_TIMER);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(ticks[0].mp1), 0);

    EXPECT_TRUE(WinStopTimer(NULLHANDLE, window, 0));
    // A running timer would have fired three more times in these 200 ms, at 128, 192 and 256.
    device.advanceTime(200);
    settle();
    EXPECT_EQ(messageLog().of(window, WM_TIMER).size(), 1u);
    EXPECT_TRUE(thread.stop());
}

TEST_F(MessageQueueTest, WindowDataAndRelations)
{
    HWND parent = NULLHANDLE, child = NULLHANDLE;
    WindowThread thread([&] {
        parent = createRecorder(WS_VISIBLE);
        child = WinCreateWindow(parent, "Recorder", "", WS_VISIBLE, 8, 10, 16, 20, parent, HWND_TOP, 7, nullptr,
                                nullptr);
    });
    settle();
    int object = 0;
    EXPECT_TRUE(WinSetWindowPtr(child, 0, &object));
    EXPECT_EQ(WinQueryWindowPtr(child, 0), &object);
    // The class was registered with 4 bytes, so offset 0 is the one place for a pointer and offset
    // 4 is already past the end.
    EXPECT_FALSE(WinSetWindowPtr(child, 4, &object)); // only 4 bytes of window data
    EXPECT_EQ(WinWindowFromID(parent, 7), child);
    EXPECT_EQ(WinQueryWindow(child, QW_PARENT), parent);
    EXPECT_EQ(WinQueryWindow(child, QW_OWNER), parent);

    POINTL point{0, 0};
    // The child lies at 8, 10 in a parent at 0, 0 of the desktop, so its origin maps to 8, 10.
    EXPECT_TRUE(WinMapWindowPoints(child, HWND_DESKTOP, &point, 1));
    EXPECT_EQ(point.x, 8);
    EXPECT_EQ(point.y, 10);
    EXPECT_TRUE(thread.stop());
}

} // namespace
