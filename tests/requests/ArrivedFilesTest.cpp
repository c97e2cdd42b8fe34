/*
 * Builds the lookup of arrived files from a request history in a temporary directory, and checks
 * what it holds. The same lookup is read twice, first while the history has no file yet and then
 * after three records, so the second read has to replace the empty result of the first.
 */
#include "requests/ArrivedFiles.h"

#include "requests/RequestHistory.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

RequestRecord record(const char* node, const char* fileName, RequestRecord::State state)
{
    RequestRecord record;
    record.id = RequestHistory::newId(1740834309);
    record.written = 1740834309;
    record.node = node;
    record.fileName = fileName;
    record.style = "binkley";
    record.state = state;
    return record;
}

// Only an arrived file counts, found by node and name in any letter case;
// a second read sees the history as it is then.
TEST(ArrivedFilesTest, HoldsTheArrivedFilesOfTheHistoryInAnyCase)
{
    TempDirectory directory;
    RequestHistory history(directory.file("zarvo2.history"));
    ArrivedFiles arrived;
    arrived.read(history);
    EXPECT_TRUE(arrived.empty()) << "no history yet";

    ASSERT_TRUE(history.record(record("2:240/5", "UTIL.ZIP", RequestRecord::State::Arrived)));
    ASSERT_TRUE(history.record(record("2:240/5", "WAIT.ZIP", RequestRecord::State::Written)));
    ASSERT_TRUE(history.record(record("2:240/5", "GONE.ZIP", RequestRecord::State::NotArrived)));
    arrived.read(history);

    // One hit, then misses that each differ from it in one respect that matters: another node for
    // the same name, or a record of the right node whose state is Written or NotArrived.
    EXPECT_TRUE(arrived.contains("2:240/5", "UTIL.ZIP"));
    EXPECT_TRUE(arrived.contains("2:240/5", "util.zip"));
    EXPECT_FALSE(arrived.contains("2:240/6", "UTIL.ZIP"));
    EXPECT_FALSE(arrived.contains("2:240/5", "WAIT.ZIP"));
    EXPECT_FALSE(arrived.contains("2:240/5", "GONE.ZIP"));
}

} // namespace
