#include "platform/dos/ThreadActivity.h"

#include <condition_variable>
#include <mutex>

namespace ThreadActivity {
namespace {

// Never destroyed: threads may still leave while the program ends.
std::mutex& lock = *new std::mutex;
std::condition_variable& changed = *new std::condition_variable;
int active = 0;
thread_local bool counted = false;

} // namespace

void begin()
{
    std::lock_guard<std::mutex> hold(lock);
    ++active;
}

void end()
{
    std::lock_guard<std::mutex> hold(lock);
    --active;
    changed.notify_all();
}

void adoptStartedThread()
{
    counted = true;
}

void enterCountedThread()
{
    counted = true;
    begin();
}

void leaveCountedThread()
{
    counted = false;
    end();
}

bool isCountedThread()
{
    return counted;
}

bool waitUntilIdle(std::chrono::milliseconds timeout)
{
    // The caller may itself count (a thread that owns a queue); it is not
    // waiting for itself.
    const int own = counted ? 1 : 0;
    std::unique_lock<std::mutex> hold(lock);
    return changed.wait_for(hold, timeout, [own] { return active <= own; });
}

} // namespace ThreadActivity
