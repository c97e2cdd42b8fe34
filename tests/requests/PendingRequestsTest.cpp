/*
 * Checks the list of pending requests, which is shared between threads and takes entries made with
 * new. Membership can be asked by identity or by content, and removal goes by identity. Callers
 * that take several steps on the list hold its lock over all of them.
 */
#include "requests/PendingRequests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(PendingRequestsTest, DiscardTouchesOnlyEntriesStillInTheList)
{
    PendingRequests requests;
    auto* a = new RequestEntry("2:240/5", "A.ZIP", "", 1);
    auto* b = new RequestEntry("2:240/5", "B.ZIP", "", 2);
    requests.append(a);
    requests.append(b);
    // Equal to the first entry in content but not itself in the list: containsEqual finds a match,
    // while contains and discard compare the pointer. A discard that went by content would take
    // out the other entry here.
    RequestEntry outside("2:240/5", "A.ZIP", "", 1);
    EXPECT_TRUE(requests.containsEqual(outside));
    EXPECT_FALSE(requests.contains(&outside));
    EXPECT_FALSE(requests.discard(&outside));
    EXPECT_TRUE(requests.discard(a));
    EXPECT_FALSE(requests.contains(a));
    EXPECT_FALSE(requests.containsEqual(outside));
    EXPECT_EQ(requests.count(), 1u);
    b->flags |= RequestEntry::Marked;
    EXPECT_EQ(requests.markedCount(), 1u);
}

TEST(PendingRequestsTest, TheRequestsOfAClosedViewStayAndNameNoView)
{
    PendingRequests requests;
    auto* fromView = new RequestEntry("2:240/5", "A.ZIP", "", 1, 3);
    auto* fromOther = new RequestEntry("2:240/5", "B.ZIP", "", 2, 4);
    requests.append(fromView);
    requests.append(fromOther);
    // The last constructor argument is the owning view; 0 stands for none, so only the entry of
    // view 3 changes.
    requests.forgetView(3);
    EXPECT_EQ(requests.count(), 2u);
    EXPECT_EQ(fromView->ownerView, 0u);
    EXPECT_EQ(fromOther->ownerView, 4u);
}

// Appenders, a walker and a discarder at once: the list stays whole.
TEST(PendingRequestsTest, ThreadsShareTheListUnderItsLock)
{
    PendingRequests requests;
    constexpr int perThread = 2000;
    std::atomic<bool> appending{true};
    std::vector<std::thread> appenders;
    for (int thread = 0; thread < 2; ++thread)
        appenders.emplace_back([&, thread] {
            for (int index = 0; index < perThread; ++index) {
                std::string name = std::to_string(thread) + "." + std::to_string(index);
                requests.append(new RequestEntry("2:240/5", name.c_str(), "", uint32_t(index)));
            }
        });
    std::atomic<int> discarded{0};
    std::thread discarder([&] {
        // The flag falls only after both appenders are joined, so an empty list seen after that is
        // final and the loop cannot leave entries behind.
        while (appending || requests.count() > 0) {
            PendingRequests::Lock hold(requests);
            RequestEntry* entry = requests.first();
            if (entry && entry->size % 2 == 0 && requests.discard(entry))
                ++discarded;
            else if (entry) {
                // Entries of odd size go this way, those of even size through discard. Unlinking
                // leaves the entry alive, so it is deleted here, and the lock must still be held
                // because an appender changes the same links.
                requests.entries().unlink(entry);
                delete entry;
                ++discarded;
            }
        }
    });
    for (auto& thread : appenders)
        thread.join();
    appending = false;
    discarder.join();
    EXPECT_EQ(discarded, 2 * perThread);
    EXPECT_EQ(requests.count(), 0u);
    EXPECT_EQ(requests.entries().first(), nullptr);
}

} // namespace
