#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// What threads wait for under one lock: whatever they look at is changed
// under `lock`, or the change is followed by `notify`, and a waiter looks
// again.
class ChangeSignal {
public:
    std::mutex lock;

    // From the thread that made the change, without the lock held.
    void notify()
    {
        // Taking the lock once orders the change before a waiter's look: a
        // waiter that looked before it is asleep by now and is woken.
        { std::lock_guard<std::mutex> hold(lock); }
        changed.notify_all();
    }

    // With `lock` held by `hold`: returns once `ready()` is true.
    template <class Ready>
    void waitUntil(std::unique_lock<std::mutex>& hold, Ready ready)
    {
        changed.wait(hold, ready);
    }

    // The same for at most `limit`: false when `ready()` is false still.
    template <class Ready, class Rep, class Period>
    bool waitFor(std::unique_lock<std::mutex>& hold, std::chrono::duration<Rep, Period> limit, Ready ready)
    {
        return changed.wait_for(hold, limit, ready);
    }

private:
    std::condition_variable changed;
};
