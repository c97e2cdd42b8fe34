#pragma once

// Runs real windows on the headless device: a desktop per test, PM threads
// with their own queues, a log of the messages windows received, and
// watchdogs so that a hanging window fails the test instead of blocking it.

#include "platform/dos/ThreadActivity.h"
#include "platform/dos/Threads.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Win.h"
#include "platform/screen/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

inline constexpr std::chrono::milliseconds watchdog{5000};

// Fails unless the thread ends within the watchdog time.
inline bool waitForThread(TID id)
{
    auto until = std::chrono::steady_clock::now() + watchdog;
    while (DosWaitThread(&id, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED)
        if (std::chrono::steady_clock::now() > until)
            return false;
        else
            DosSleep(1);
    return true;
}

// Waits until `condition` holds, watched by the watchdog.
inline bool eventually(const std::function<bool()>& condition)
{
    auto until = std::chrono::steady_clock::now() + watchdog;
    while (!condition())
        if (std::chrono::steady_clock::now() > until)
            return false;
        else
            DosSleep(1);
    return true;
}

struct LoggedMessage {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    TID thread;
};

// What the recording windows received, in order.
class MessageLog {
public:
    void add(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
    {
        std::lock_guard<std::mutex> hold(lock);
        entries.push_back({hwnd, msg, mp1, mp2, currentThreadId()});
    }
    std::vector<LoggedMessage> of(HWND hwnd, ULONG msg) const
    {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<LoggedMessage> found;
        for (const LoggedMessage& entry : entries)
            if ((!hwnd || entry.hwnd == hwnd) && entry.msg == msg)
                found.push_back(entry);
        return found;
    }
    std::vector<ULONG> messagesOf(HWND hwnd) const
    {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<ULONG> found;
        for (const LoggedMessage& entry : entries)
            if (entry.hwnd == hwnd)
                found.push_back(entry.msg);
        return found;
    }
    void clear()
    {
        std::lock_guard<std::mutex> hold(lock);
        entries.clear();
    }

private:
    mutable std::mutex lock;
    std::vector<LoggedMessage> entries;
};

inline MessageLog& messageLog()
{
    static MessageLog log;
    return log;
}

// Logs every message and leaves the rest to the default procedure.
inline MRESULT recordingProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    messageLog().add(hwnd, msg, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A thread with its own anchor block and queue that runs `setUp` and then
// its message loop until WM_QUIT.
class WindowThread {
public:
    explicit WindowThread(std::function<void()> setUp) : body(std::move(setUp))
    {
        started = DosCreateThread(&id, entry, this, CREATE_READY, 16384) == NO_ERROR;
    }
    ~WindowThread() { stop(); }

    // Posts WM_QUIT and waits for the thread; a thread asked to stop before
    // it has made its queue gets the message once it has.
    bool stop()
    {
        if (!started)
            return true;
        started = false;
        eventually([this] { return queue.load() != NULLHANDLE; });
        WinPostQueueMsg(queue.load(), WM_QUIT, 0, 0);
        return waitForThread(id);
    }

    TID id = 0;
    std::atomic<HMQ> queue{NULLHANDLE};

private:
    static void entry(void* self)
    {
        auto* thread = static_cast<WindowThread*>(self);
        HAB anchorBlock = WinInitialize(0);
        HMQ own = WinCreateMsgQueue(anchorBlock, 0);
        // Known before the body runs: a test may stop the thread as soon as
        // it sees what the body did.
        thread->queue = own;
        thread->body();
        QMSG message;
        while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
            WinDispatchMsg(anchorBlock, &message);
        WinDestroyMsgQueue(own);
        WinTerminate(anchorBlock);
    }

    std::function<void()> body;
    bool started = false;
};

class PmFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        messageLog().clear();
        ASSERT_TRUE(startDesktop(device));
    }
    void TearDown() override { stopDesktop(); }

    // Waits until every window has handled what it was given.
    static void settle() { ASSERT_TRUE(ThreadActivity::waitUntilIdle(watchdog)) << "the windows did not come to rest"; }

    // The whole screen as text (UTF-8), one line per row; whether a text
    // stands anywhere on it.
    std::string screenText() const
    {
        std::string all;
        for (int row = 0; row < device.rows(); ++row)
            all += device.rowText(row) + "\n";
        return all;
    }
    bool onScreen(const std::string& text) const { return screenText().find(text) != std::string::npos; }

    HeadlessDevice device{80, 25};
};
