#pragma once

#include "platform/dos/DosTypes.h"
#include "platform/pm/PmTypes.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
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
class MessageQueue {
public:
    MessageQueue(HMQ handle, TID thread);

    HMQ handle() const { return queueHandle; }
    TID thread() const { return ownerThread; }

    // False once the queue is closed.
    bool post(const QMSG& message);
    bool send(SentMessage& message);
    // Tells a waiting owner to look again (a window became invalid, the
    // clock moved on).
    void wake();

    // The owner thread's side.
    SentMessage* takeSent();
    bool takePosted(QMSG& message);
    // Starts a look for paint and timers: wakes from now on are noticed.
    void beginScan();
    bool takeDueTimer(QMSG& message, uint64_t now);
    // Waits until woken, or until a timer is due on a clock that runs by itself.
    void waitForWork(uint64_t now, bool clockRunsByItself);
    // Waits for `reply` while answering messages sent to this thread.
    void waitForReply(SentMessage& reply);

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

    HMQ queueHandle;
    TID ownerThread;
    std::deque<QMSG> posted;
    std::deque<SentMessage*> sent;
    std::vector<Timer> timers;
    bool wakeRequested = false;
    bool idleWaiting = false;
    bool closed = false;
};
