#pragma once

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

private:
    std::condition_variable changed;
};
