/*
 * Tests a list that owns its running threads, using a member whose body polls a flag set by the
 * test. A member goes into the list through start, takes itself out with leave at the end of run,
 * and is destroyed later by the list, never by its own thread. An atomic counter raised in the
 * destructor lets the tests see when that release happens. The list's lock guards what the tests
 * read from it while members may be leaving.
 */
#include "base/OwnedThreads.h"

#include "platform/dos/Threads.h"

#include "support/PmFixture.h"

namespace {

// A member as a view is one: it runs until the test lets it end, then
// leaves its list; it records its release.
class Member : public WorkerThread {
public:
    Member(OwnedThreads<Member>& list, std::atomic<int>& released) : WorkerThread(8192), list(list), released(released)
    {
    }
    ~Member() override { ++released; }

    uint32_t run() override
    {
        while (!done)
            DosSleep(1);
        // The thread is still running code of this object here, so leaving cannot also mean being
        // destroyed.
        list.leave(*this);
        return 0;
    }

    // Atomic because the test's thread sets it while run polls it from another thread.
    std::atomic<bool> done{false};

private:
    OwnedThreads<Member>& list;
    std::atomic<int>& released;
};

using OwnedThreadsTest = PmFixture;

uint32_t countOf(OwnedThreads<Member>& list)
{
    // Members leave from their own threads, so the count is read under the list's lock.
    std::lock_guard<std::mutex> hold(list.lock);
    return list.count();
}

TEST_F(OwnedThreadsTest, AMemberThatLeftIsReleasedOnceItsThreadHasEnded)
{
    std::atomic<int> released{0};
    OwnedThreads<Member> list;
    auto made = std::make_unique<Member>(list, released);
    Member* first = made.get();
    const TID id = list.start(std::move(made));
    ASSERT_NE(id, WorkerThread::startFailed);
    {
        std::lock_guard<std::mutex> hold(list.lock);
        ASSERT_EQ(list.count(), 1u);
        EXPECT_EQ(list.first(), first);
        EXPECT_EQ(first->running, 1u);
    }
    first->done = true;
    {
        // Leaving tells whoever waits for the list.
        std::unique_lock<std::mutex> hold(list.lock);
        list.waitUntil(hold, [&] { return list.count() == 0; });
    }
    // An empty list only proves that leave was reached; the thread may still be returning from
    // run.
    ASSERT_TRUE(waitForThread(id));
    EXPECT_EQ(released, 0) << "the list releases what left when it is asked to, not the member itself";

    // The next start releases the one that ended; the list's end waits for
    // the one still running.
    auto second = std::make_unique<Member>(list, released);
    // Set before the start, so this member's run leaves without waiting.
    second->done = true;
    ASSERT_NE(list.start(std::move(second)), WorkerThread::startFailed);
    EXPECT_EQ(released, 1);
}

TEST_F(OwnedThreadsTest, TheListsEndWaitsForTheMembersThatRunAndReleasesThemAll)
{
    std::atomic<int> released{0};
    {
        OwnedThreads<Member> list;
        for (int i = 0; i < 3; ++i) {
            auto member = std::make_unique<Member>(list, released);
            member->done = i == 0;
            ASSERT_NE(list.start(std::move(member)), WorkerThread::startFailed);
        }
        ASSERT_TRUE(eventually([&] { return countOf(list) == 2; }));
        // Declared after the list, so it is unlocked before the list's destructor begins to wait
        // for the two members just told to end.
        std::lock_guard<std::mutex> hold(list.lock);
        for (const auto& member : list)
            member->done = true;
    }
    EXPECT_EQ(released, 3);
}

TEST_F(OwnedThreadsTest, AMemberWhoseThreadCannotStartIsReleasedAndNotListed)
{
    std::atomic<int> released{0};
    OwnedThreads<Member> list;
    setThreadLimit(0);
    EXPECT_EQ(list.start(std::make_unique<Member>(list, released)), WorkerThread::startFailed);
    // The limit is lifted again before the checks, so that it does not hold for later starts.
    setThreadLimit(~0u);
    EXPECT_EQ(countOf(list), 0u);
    EXPECT_EQ(released, 1);
}

} // namespace
