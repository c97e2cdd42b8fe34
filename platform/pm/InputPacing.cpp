#include "platform/pm/InputPacing.h"

#include <algorithm>

namespace {

// Long enough for any window that is not stuck; a stuck one holds up the
// input of the others only this long, once.
constexpr std::chrono::milliseconds patience{1000};

} // namespace

void InputPacing::posted(const std::shared_ptr<MessageQueue>& queue, uint64_t serial, Clock::time_point now)
{
    std::erase_if(busy, [](const Input& input) { return input.queue->hasHandled(input.serial); });
    auto busyQueue = std::find_if(busy.begin(), busy.end(), [&](const Input& input) { return input.queue == queue; });
    if (busyQueue != busy.end())
        busyQueue->serial = serial;
    else
        awaited.push_back({queue, serial, now + patience});
}

bool InputPacing::mayGoOn(Clock::time_point now)
{
    std::erase_if(awaited, [&](const Input& input) {
        if (input.queue->hasHandled(input.serial))
            return true;
        if (now < input.patienceEnds)
            return false;
        busy.push_back(input);
        return true;
    });
    return awaited.empty();
}

InputPacing::Clock::time_point InputPacing::deadline() const
{
    Clock::time_point earliest = Clock::time_point::max();
    for (const Input& input : awaited)
        earliest = std::min(earliest, input.patienceEnds);
    return earliest;
}
