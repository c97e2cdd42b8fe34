#pragma once

#include "platform/pm/MessageQueue.h"

#include <chrono>
#include <memory>
#include <vector>

// How the input thread waits for the windows it gives input to. Each input
// waits until its window's thread has handled it, so the next key goes
// where this one moved the focus. A thread that keeps input waiting longer
// than the patience is busy: input for it then queues up without waiting,
// and the other windows keep answering, until it has caught up.
class InputPacing {
public:
    using Clock = std::chrono::steady_clock;

    // Input was posted to `queue` as message `serial`.
    void posted(const std::shared_ptr<MessageQueue>& queue, uint64_t serial, Clock::time_point now);
    // True when the next input may go. While it may not, the queue wakes
    // the input thread once it has handled the input (inputHandled), or the
    // patience ends at `deadline`.
    bool mayGoOn(Clock::time_point now);
    Clock::time_point deadline() const;

private:
    struct Input {
        std::shared_ptr<MessageQueue> queue;
        uint64_t serial;
        Clock::time_point patienceEnds;
    };

    std::vector<Input> awaited;
    std::vector<Input> busy;
};
