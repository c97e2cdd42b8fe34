/*
 * Checks that a timed wait gives up at its limit and otherwise ends with the change.
 */
#include "base/ChangeSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(ChangeSignalTest, ATimedWaitEndsWithTheChangeOrAtItsLimit)
{
    ChangeSignal signal;
    bool changed = false;
    std::unique_lock<std::mutex> hold(signal.lock);
    EXPECT_FALSE(signal.waitFor(hold, std::chrono::milliseconds(20), [&] { return changed; }));

    // The test holds the lock, so this thread can make its change only once waitFor has released
    // it.
    std::thread changer([&] {
        {
            std::lock_guard<std::mutex> change(signal.lock);
            changed = true;
        }
        signal.notify();
    });
    EXPECT_TRUE(signal.waitFor(hold, std::chrono::seconds(5), [&] { return changed; }));
    hold.unlock();
    changer.join();
}

} // namespace
