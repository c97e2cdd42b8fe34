#pragma once

#include "platform/dos/DosTypes.h"
#include "platform/dos/Threads.h"
#include "platform/pm/PmTypes.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A message sent from another thread, waiting for its answer.
struct SentMessage {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    MRESULT result = 0;
    bool done = false;
    // Where the sender waits: its own queue's lock, or a lock of its own
    // when the sending thread has no queue.
    std::mutex* replyLock = nullptr;
    std::condition_variable* replySignal = nullptr;

    void answer(MRESULT value);
};

// The message queue of one thread: posted messages, messages sent from
// other threads, the quit request and the timers of the thread's windows.
// WM_PAINT is not queued; the thread looks for invalid windows when
// nothing else is waiting.
class MessageQueue : public ThreadWaiter {
public:
    MessageQueue(HMQ handle, TID thread);

    HMQ handle() const { return queueHandle; }
    TID thread() const { return ownerThread; }

    // False once the queue is closed. `serial` receives the message's place
    // among all messages posted to the queue.
    bool post(const QMSG& message, uint64_t* serial = nullptr);
    bool send(SentMessage& message);
    // Tells a waiting owner to look again (a window became invalid, the
    // clock moved on, a thread it waits for ended).
    void wake() override;

    // True once the owner has taken every message posted up to `serial` and
    // has come back for more: how input waits for the window it went to, so
    // the next key goes where the last one moved the focus. While it is not,
    // the queue tells the input thread when it is (inputHandled, Desktop.h).
    bool hasHandled(uint64_t serial);

    // The owner thread's side. beginGet starts every WinGetMsg: whatever the
    // thread took before is handled by then.
    void beginGet();
    SentMessage* takeSent();
    bool takePosted(QMSG& message);
    // Starts a look for paint and timers: wakes from now on are noticed.
    void beginScan();
    bool takeDueTimer(QMSG& message, uint64_t now);
    // Waits until woken, or until a timer is due on a clock that runs by itself.
    void waitForWork(uint64_t now, bool clockRunsByItself);
    // Waits until `done` (an answer, the end of a thread the owner waits
    // for) while answering messages sent to this thread; `done` is asked
    // under the queue's lock.
    void waitUntil(const std::function<bool()>& done) override;

    void startTimer(HWND window, ULONG id, ULONG interval, uint64_t now);
    bool stopTimer(HWND window, ULONG id);
    void forgetWindow(HWND window);

    // Answers every waiting sender with 0; later posts and sends fail.
    void close();

    std::mutex lock;
    std::condition_variable signal;

private:
    struct Timer {
        HWND window;
        ULONG id;
        ULONG interval;
        uint64_t due;
    };

    void wakeLocked();
    bool hasHandledLocked(uint64_t serial) const;
    // Tells the input thread when what it waits for has been handled.
    void tellInputThread(std::unique_lock<std::mutex>& hold);

    struct Posted {
        QMSG message;
        uint64_t serial;
    };

    HMQ queueHandle;
    TID ownerThread;
    std::deque<Posted> posted;
    uint64_t lastSerial = 0;
    uint64_t handlingSerial = 0; // taken and not yet known to be handled
    uint64_t watchedSerial = 0;  // the input thread waits for it
    std::deque<SentMessage*> sent;
    std::vector<Timer> timers;
    bool wakeRequested = false;
    bool idleWaiting = false;
    bool closed = false;
};
