/*
 * Holds one thread's posted messages, messages sent by other threads, and timers, all guarded by
 * one lock. The owner calls beginScan(), tries the take functions and then sleeps in
 * waitForWork(); other threads add work and wake it. Posted messages carry rising serials, by
 * which the input thread learns when its input has been dealt with. Sent messages are held by
 * pointer and must live until answered, which forgetWindow() and close() also do for those still
 * queued.
 */
#include "platform/pm/MessageQueue.h"

#include "platform/dos/ThreadActivity.h"
#include "platform/pm/Desktop.h"

#include <algorithm>
#include <chrono>

void handleSentMessage(SentMessage& message); // Messages.cpp

// The result is stored before done, and both under the reply lock, so a waiter that sees done also
// sees the result. Notifying while the lock is held keeps the waiter from going on and discarding
// the message too early.
void SentMessage::answer(MRESULT value)
{
    std::lock_guard<std::mutex> hold(*replyLock);
    result = value;
    done = true;
    replySignal->notify_all();
}

MessageQueue::MessageQueue(HMQ handle, TID thread) : queueHandle(handle), ownerThread(thread) {}

// Returns false and leaves serial untouched once the queue is closed.
bool MessageQueue::post(const QMSG& message, uint64_t* serial)
{
    std::lock_guard<std::mutex> hold(lock);
    if (closed)
        return false;
    posted.push_back({message, ++lastSerial});
    if (serial)
        *serial = lastSerial;
    wakeLocked();
    return true;
}

bool MessageQueue::hasHandled(uint64_t serial)
{
    std::lock_guard<std::mutex> hold(lock);
    if (hasHandledLocked(serial))
        return true;
    // Only the highest serial asked about is watched: after questions about 5 and 8,
    // inputHandled() is called when 8 is done.
    watchedSerial = std::max(watchedSerial, serial);
    return false;
}

// The caller holds the lock. Looking at the front is enough because serials rise along the queue:
// serial 5 is handled when the front is 6 and nothing up to 5 is still being worked on. A closed
// queue counts everything as handled.
bool MessageQueue::hasHandledLocked(uint64_t serial) const
{
    bool waiting = !posted.empty() && posted.front().serial <= serial;
    bool handling = handlingSerial != 0 && handlingSerial <= serial;
    return closed || (!waiting && !handling);
}

// May release the lock, so callers must not touch guarded state afterwards. Clearing watchedSerial
// first makes each watch report once.
void MessageQueue::tellInputThread(std::unique_lock<std::mutex>& hold)
{
    if (!watchedSerial || !hasHandledLocked(watchedSerial))
        return;
    watchedSerial = 0;
    hold.unlock();
    inputHandled();
}

// Asking for the next message is what marks the previous one as finished.
void MessageQueue::beginGet()
{
    std::unique_lock<std::mutex> hold(lock);
    handlingSerial = 0;
    tellInputThread(hold);
}

// On false the message was not queued and nobody will answer it.
bool MessageQueue::send(SentMessage& message)
{
    std::lock_guard<std::mutex> hold(lock);
    if (closed)
        return false;
    sent.push_back(&message);
    wakeLocked();
    return true;
}

void MessageQueue::wake()
{
    std::lock_guard<std::mutex> hold(lock);
    wakeLocked();
}

// The caller holds the lock. The flag stays set until beginScan(), so a wake-up that comes while
// the owner is not yet asleep is not lost.
void MessageQueue::wakeLocked()
{
    wakeRequested = true;
    // The owner counts as busy from this moment, not from when it wakes up,
    // so nobody sees the system at rest while this work is in flight.
    if (idleWaiting) {
        idleWaiting = false;
        ThreadActivity::begin();
    }
    signal.notify_all();
}

SentMessage* MessageQueue::takeSent()
{
    std::lock_guard<std::mutex> hold(lock);
    if (sent.empty())
        return nullptr;
    SentMessage* message = sent.front();
    sent.pop_front();
    return message;
}

bool MessageQueue::takePosted(QMSG& message)
{
    std::lock_guard<std::mutex> hold(lock);
    if (posted.empty())
        return false;
    message = posted.front().message;
    // Remains set while the owner works on the message, so hasHandled() does not report it too
    // early.
    handlingSerial = posted.front().serial;
    posted.pop_front();
    return true;
}

// Must come before the queues are examined; clearing the flag afterwards would lose work that
// arrived during the scan.
void MessageQueue::beginScan()
{
    std::lock_guard<std::mutex> hold(lock);
    wakeRequested = false;
}

bool MessageQueue::takeDueTimer(QMSG& message, uint64_t now)
{
    std::lock_guard<std::mutex> hold(lock);
    for (Timer& timer : timers)
        if (timer.due <= now) {
            // Counts from now rather than from the missed time, so a late owner gets one WM_TIMER,
            // not a burst: interval 100, due 1000 and now 1350 give the next one at 1450.
            timer.due = now + timer.interval;
            message = QMSG{timer.window, WM_TIMER, MPFROMSHORT(USHORT(timer.id)), 0, ULONG(now), {0, 0}};
            return true;
        }
    return false;
}

// Sleeps until woken or, if the clock runs by itself, until the earliest timer is due. Otherwise a
// timer alone does not end the wait.
void MessageQueue::waitForWork(uint64_t now, bool clockRunsByItself)
{
    std::unique_lock<std::mutex> hold(lock);
    if (wakeRequested || !sent.empty() || !posted.empty())
        return;
    idleWaiting = true;
    ThreadActivity::end();
    auto woken = [this] { return wakeRequested; };
    if (clockRunsByItself && !timers.empty()) {
        uint64_t due = std::min_element(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) {
                           return a.due < b.due;
                       })->due;
        // The comparison guards the unsigned subtraction, which would wrap to a huge wait for an
        // overdue timer.
        signal.wait_for(hold, std::chrono::milliseconds(due > now ? due - now : 0), woken);
    } else {
        signal.wait(hold, woken);
    }
    // True only after a timeout, since wakeLocked() has otherwise called begin() already. Each
    // end() thus gets exactly one begin().
    if (idleWaiting) {
        idleWaiting = false;
        ThreadActivity::begin();
    }
}

// The condition is tested with the queue lock held, so it must not call methods that take this
// lock.
void MessageQueue::waitUntil(const std::function<bool()>& done)
{
    std::unique_lock<std::mutex> hold(lock);
    while (!done()) {
        if (!sent.empty()) {
            // Two threads sending to each other: each answers the other
            // while it waits.
            SentMessage* incoming = sent.front();
            sent.pop_front();
            // Handling a message may post to or send through this very queue, which would deadlock
            // with the lock held.
            hold.unlock();
            handleSentMessage(*incoming);
            hold.lock();
            continue;
        }
        signal.wait(hold);
    }
}

// Starting a timer with a known window and id restarts it instead of adding a second one.
void MessageQueue::startTimer(HWND window, ULONG id, ULONG interval, uint64_t now)
{
    std::lock_guard<std::mutex> hold(lock);
    for (Timer& timer : timers)
        if (timer.window == window && timer.id == id) {
            timer.interval = interval;
            timer.due = now + interval;
            return;
        }
    timers.push_back({window, id, interval, now + interval});
    // An owner already asleep has to work out its waiting time again, as the new timer may be due
    // first.
    wakeLocked();
}

bool MessageQueue::stopTimer(HWND window, ULONG id)
{
    std::lock_guard<std::mutex> hold(lock);
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const Timer& timer) { return timer.window == window && timer.id == id; });
    if (found == timers.end())
        return false;
    timers.erase(found);
    return true;
}

// Removes everything meant for the window. Its unanswered senders get 0, as they would otherwise
// wait forever.
void MessageQueue::forgetWindow(HWND window)
{
    std::vector<SentMessage*> unanswered;
    {
        std::unique_lock<std::mutex> hold(lock);
        std::erase_if(timers, [&](const Timer& timer) { return timer.window == window; });
        std::erase_if(posted, [&](const Posted& waiting) { return waiting.message.hwnd == window; });
        for (auto it = sent.begin(); it != sent.end();)
            if ((*it)->hwnd == window) {
                unanswered.push_back(*it);
                it = sent.erase(it);
            } else {
                ++it;
            }
        // Dropping posted messages can complete a watched serial. This comes last in the block
        // because the lock may be released here.
        tellInputThread(hold);
    }
    for (SentMessage* message : unanswered)
        message->answer(0);
}

// From here on post() and send() refuse. Setting closed before tellInputThread() makes a pending
// watch count as handled.
void MessageQueue::close()
{
    std::deque<SentMessage*> unanswered;
    {
        std::unique_lock<std::mutex> hold(lock);
        closed = true;
        posted.clear();
        timers.clear();
        unanswered.swap(sent);
        tellInputThread(hold);
    }
    // Answering takes each message's reply lock, so it happens after the queue lock is released.
    for (SentMessage* message : unanswered)
        message->answer(0);
}
