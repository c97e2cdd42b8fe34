/*
 * Follows requests from the moment they are written until their file arrives or their time is up.
 * Each request is a record in a text file, the history, which can be appended to or rewritten as a
 * whole. The tracking functions compare records with request files and received files and move
 * them from written to picked up, arrived or not arrived. The last test joins the parts: the
 * output writes requests and records them, and a watch on its own thread advances the records
 * while the test removes and creates files.
 */
#include "config/AkaEntry.h"
#include "config/Configuration.h"
#include "dialogs/ShowMessage.h"
#include "requests/RequestEntry.h"
#include "requests/RequestHistory.h"
#include "requests/RequestOutput.h"
#include "requests/RequestTracking.h"
#include "requests/RequestWatch.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Polls every 5 ms and returns false at the limit instead of failing, so the caller has to check
// the result. The condition is tried before the clock is looked at, so one that already holds
// succeeds without waiting. The steady clock keeps the limit independent of changes to the system
// time.
bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(10))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Leaves the state at its default, which is Written; the tests rely on that.
RequestRecord written(const std::string& name, const std::string& requestFile, std::time_t when)
{
    RequestRecord record;
    record.id = RequestHistory::newId(when);
    record.written = when;
    record.node = "2:5020/2";
    record.fileName = name;
    record.size = 1234;
    record.style = "binkley";
    record.requestFile = requestFile;
    return record;
}

class RequestHistoryTest : public testing::Test {
protected:
    // The history writes local time with its offset, so the expected lines need a fixed zone. On 1
    // March this one is an hour ahead of UTC, and 13:05:09 UTC appears as 14:05:09+0100. Without
    // tzset the C library could go on using the zone it had read before.
    void SetUp() override { setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1), tzset(); }
    void TearDown() override { unsetenv("TZ"), tzset(); }

    TempDirectory directory;
    RequestHistory history{directory.file("zarvo2.history")};
};

TEST_F(RequestHistoryTest, ARecordIsOneLineOfTabSeparatedFields)
{
    EXPECT_EQ(RequestHistory::pathFor("/fido/zarvo2.cfg"), "/fido/zarvo2.history");
    // Without a settings file there is no place for a history either, and the path stays empty.
    EXPECT_EQ(RequestHistory::pathFor(""), "");
    RequestRecord record = written("HELLO.TXT", "/out/139c0002.req", 1740834309); // 2025-03-01 13:05:09 UTC
    record.id = "1-2-3";
    record.listFile = "NODE2.LST";
    record.listOffset = 53;
    record.listSize = 4711;
    // Holds the characters that would break a format of one line per record with tabs between the
    // fields. They are written as a backslash and a letter, and the backslash itself is doubled,
    // so that reading gives back exactly this text.
    record.description = "Erste\tZeile\r\n + zweite \\ Ende";
    ASSERT_TRUE(history.record(record));
    const std::string header = "# zarvo2 request history: id, state, written, node, file, size, list, style, request "
                               "file, message file, changed, arrived path, arrived size, description, line offset, list size "
                               "(tab-separated)\n";
    // The message file, the time of change, the arrived path and the arrived size are not set yet.
    // Each is written as an empty field, not left out, because a field is known by its position
    // alone.
    EXPECT_EQ(readWholeFile(history.path()),
              header + "1-2-3\twritten\t2025-03-01T14:05:09+0100\t2:5020/2\tHELLO.TXT\t1234\tNODE2.LST\tbinkley\t"
                       "/out/139c0002.req\t\t\t\t\tErste\\tZeile\\r\\n + zweite \\\\ Ende\t53\t4711\n");
    const std::vector<RequestRecord> loaded = history.load();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].written, record.written);
    EXPECT_EQ(loaded[0].description, record.description);
    EXPECT_EQ(loaded[0].state, RequestRecord::State::Written);

    // The function works on all records at once, and returning true has them written back. The
    // change is 60 seconds after the writing, hence 14:06:09 in the line below; the header must
    // still stand there just once.
    ASSERT_TRUE(history.update([](std::vector<RequestRecord>& records) {
        records[0].state = RequestRecord::State::Arrived;
        records[0].changed = 1740834369;
        records[0].arrivedPath = "/in/HELLO.TXT";
        records[0].arrivedSize = 12;
        return true;
    }));
    EXPECT_EQ(readWholeFile(history.path()),
              header + "1-2-3\tarrived\t2025-03-01T14:05:09+0100\t2:5020/2\tHELLO.TXT\t1234\tNODE2.LST\tbinkley\t"
                       "/out/139c0002.req\t\t2025-03-01T14:06:09+0100\t/in/HELLO.TXT\t12\t"
                       "Erste\\tZeile\\r\\n + zweite \\\\ Ende\t53\t4711\n");
    EXPECT_EQ(history.load()[0].listOffset, 53u);
    EXPECT_EQ(history.load()[0].listSize, 4711u);
    // A line of the first fourteen fields, without its list line.
    RequestRecord older;
    ASSERT_TRUE(RequestHistory::parseLine("4-5-6\tpicked-up\t2025-03-01T14:05:09+0100\t2:5020/2\tA.ZIP\t1\tB.LST\t"
                                          "binkley\t/out/x.req\t\t\t\t\tText",
                                          older));
    EXPECT_EQ(older.state, RequestRecord::State::PickedUp);
    EXPECT_EQ(older.description, "Text");
    // Fields at the end of a line that are absent keep their defaults, so shorter lines remain
    // readable. A new field therefore has to go behind the last one and do without a value.
    EXPECT_EQ(older.listOffset, 0u);
    RequestRecord broken;
    // A state word that belongs to no state makes the line unreadable; it is not taken for some
    // default state.
    EXPECT_FALSE(RequestHistory::parseLine("1\tgone\t\t\t\t\t\t\t\t\t\t\t\t", broken));
}

TEST_F(RequestHistoryTest, WritersThatAppendWhileAnotherRewritesLoseNothing)
{
    constexpr int count = 200;
    std::atomic<bool> appending{true};
    // Each update reads the whole file and writes it anew. A record appended between these two
    // steps would vanish unless appending and rewriting exclude each other, and then fewer than
    // 200 records would be left at the end.
    std::thread rewriter([&] {
        while (appending) {
            history.update([](std::vector<RequestRecord>&) { return true; });
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int index = 0; index < count; ++index)
        ASSERT_TRUE(history.record(written("F" + std::to_string(index), "", 1740834309)));
    appending = false;
    rewriter.join();
    EXPECT_EQ(history.load().size(), size_t(count));
}

TEST(RequestTrackingTest, ArrivedFilesAnswerTheirRequestInAnyCaseAndAsDuplicates)
{
    struct Case {
        const char* requested;
        const char* arrived;
        bool answers;
    };
    // A file answers by its own name, by that name with a dot and digits behind it, or with the
    // last character of the extension replaced, as in HELLO.TX0. HELLO.TX fails because the
    // character is missing rather than replaced, and HELLO.TXT.A because its suffix is no number.
    // Wildcards in the request follow the same rules, so NODE*.ZIP also accepts NODEDIFF.ZIP.1.
    for (const Case c : {Case{"HELLO.TXT", "HELLO.TXT", true}, Case{"HELLO.TXT", "hello.txt", true},
                         Case{"HELLO.TXT", "HELLO.TXT.1", true}, Case{"HELLO.TXT", "hello.txt.12", true},
                         Case{"HELLO.TXT", "HELLO.TX0", true}, Case{"HELLO.TXT", "HELLO.TXX", true},
                         Case{"HELLO.TXT", "HELLO.TX", false}, Case{"HELLO.TXT", "HELLO.ZIP", false},
                         Case{"HELLO.TXT", "HALLO.TXT", false}, Case{"HELLO.TXT", "HELLO.TXT.A", false},
                         Case{"NODE*.ZIP", "nodediff.zip", true}, Case{"NODE*.ZIP", "NODEDIFF.ZIP.1", true},
                         Case{"NODE?.A22", "NODEX.A22", true}, Case{"NODE*.ZIP", "NODEDIFF.ARJ", false},
                         Case{"FILES", "FILES", true}, Case{"FILES", "FILES.1", true}})
        EXPECT_EQ(answersRequest(c.requested, c.arrived), c.answers) << c.requested << " " << c.arrived;
}

TEST(RequestTrackingTest, ReadsRequestFilesBinkdLogsAndItsSettings)
{
    TempDirectory directory;
    const std::string request = directory.write("139c0002.req", "HELLO.TXT\r\nsecret.zip !PASS\r\n");
    EXPECT_TRUE(requestFileHolds(request, "hello.txt"));
    EXPECT_TRUE(requestFileHolds(request, "SECRET.ZIP"));
    // What follows the exclamation mark is a password and must not be found as a file name.
    EXPECT_FALSE(requestFileHolds(request, "PASS"));
    EXPECT_FALSE(requestFileHolds(directory.file("none.req"), "HELLO.TXT"));

    std::tm now{};
    // The year counts from 1900 and the month from 0, so this is 1 March 2025, 15:00 local time.
    // Log lines carry no year, and this moment supplies it.
    now.tm_year = 125, now.tm_mon = 2, now.tm_mday = 1, now.tm_hour = 15, now.tm_isdst = -1;
    const std::time_t at = std::mktime(&now);
    std::string name;
    std::time_t when = 0;
    ASSERT_TRUE(parseReceivedLine("+ 01 Mar 14:05:09 [4321] rcvd: HELLO.TXT (12, 12.00 CPS, 2:5020/2@fidonet)\n", at,
                                  name, when));
    EXPECT_EQ(name, "HELLO.TXT");
    // From 14:05:09 to 15:00:00 it is 54 minutes and 51 seconds, or 3291 seconds.
    EXPECT_EQ(at - when, 3600 - 5 * 60 - 9 + 0);
    EXPECT_TRUE(parseReceivedLine("+ 31 Dec 23:59:00 [1] rcvd: OLD.ZIP (1, 1 CPS, 2:5020/2)", at, name, when));
    EXPECT_GT(at - when, 0) << "a line of December is of the year before";
    EXPECT_FALSE(parseReceivedLine("+ 01 Mar 14:05:09 [4321] sent: HELLO.TXT (12)", at, name, when));

    const std::string settingsPath = directory.write("zarvo2.tracking", "# comment\narrival-days 3\nmailer-log /var/log/binkd.log\n");
    TrackingSettings settings;
    EXPECT_TRUE(settings.read(settingsPath));
    EXPECT_EQ(settings.arrivalDays, 3u);
    EXPECT_EQ(settings.mailerLog, "/var/log/binkd.log");
    TrackingSettings defaults;
    // A value that is no number makes the read fail, and the default of 7 days stays in force.
    EXPECT_FALSE(defaults.read(directory.write("bad.tracking", "arrival-days soon\n")));
    EXPECT_EQ(defaults.arrivalDays, 7u);
    EXPECT_EQ(TrackingSettings::pathFor("/fido/zarvo2.cfg"), "/fido/zarvo2.tracking");
}

TEST(RequestTrackingTest, RecordsMoveFromWrittenToPickedUpToArrivedOrNotArrived)
{
    TempDirectory directory;
    const std::string request = directory.write("139c0002.req", "HELLO.TXT\r\nMISSING.ZIP\r\nEARLY.ZIP\r\n");
    const std::time_t start = 1740834309;
    std::vector<RequestRecord> records = {written("HELLO.TXT", request, start), written("MISSING.ZIP", request, start),
                                          written("EARLY.ZIP", request, start)};
    TrackingSettings settings;
    // The request file is still there and nothing has come in, so no record changes. The result
    // tells whether one did.
    EXPECT_FALSE(advanceRecords(records, {}, settings, start + 10));
    // The disappearance of the request file is what counts as being picked up.
    fs::remove(request);
    const std::vector<ArrivedFile> files = {{"/in/hello.txt.1", "hello.txt.1", 12, start + 20},
                                            {"/in/EARLY.ZIP", "EARLY.ZIP", 5, start - 1}};
    EXPECT_TRUE(advanceRecords(records, files, settings, start + 30));
    // Goes from written to arrived in a single pass, without a stop at picked up.
    EXPECT_EQ(records[0].state, RequestRecord::State::Arrived);
    EXPECT_EQ(records[0].arrivedPath, "/in/hello.txt.1");
    EXPECT_EQ(records[0].arrivedSize, 12u);
    // The time of the check, not the file's own time of start + 20.
    EXPECT_EQ(records[0].changed, start + 30);
    EXPECT_EQ(records[1].state, RequestRecord::State::PickedUp);
    EXPECT_EQ(records[2].state, RequestRecord::State::PickedUp) << "a file from before the request is no answer";
    EXPECT_FALSE(advanceRecords(records, files, settings, start + 40));
    // The 7 days run from the writing of the request, not from the pick-up seen at start + 30, and
    // they are over as soon as exactly that much time has passed. A record that has arrived stays
    // so, although the list of files is empty now.
    EXPECT_TRUE(advanceRecords(records, {}, settings, start + 7 * 86400));
    EXPECT_EQ(records[1].state, RequestRecord::State::NotArrived);
    EXPECT_EQ(records[0].state, RequestRecord::State::Arrived);
}

// The watch on its thread: a request written by the output, picked up when
// its request file goes, arrived when its file comes into the inbound; one
// that nothing answers is not arrived when its time is up.
TEST(RequestWatchTest, FollowsWrittenRequestsUntilTheirFileArrives)
{
    TempDirectory directory;
    const fs::path outbound = directory.path / "out", inbound = directory.path / "in";
    fs::create_directories(outbound);
    fs::create_directories(inbound);
    Configuration config;
    config.outboundPath = (outbound.string() + "/").c_str();
    config.binkleyOutbound = 1;
    config.akas.append(new AkaEntry("2:5020/1"));
    const RequestHistory history(directory.file("zarvo2.history"));
    QuestionBoxes questions(HWND_DESKTOP);
    RequestOutput output(config, questions);
    // The output keeps a pointer, so the history must live as long as the output does. It has to
    // be set before the first request, or that request would leave no record.
    output.recordIn(&history);
    RequestEntry hello("2:5020/2", "HELLO.TXT", "Hallo", 12);
    Failure failure;
    ASSERT_EQ(output.tryRequest(hello, 1, failure), 1);
    RequestEntry missing("2:5020/3", "MISSING.ZIP", "", 0);
    ASSERT_EQ(output.tryRequest(missing, 1, failure), 1);
    std::vector<RequestRecord> records = history.load();
    ASSERT_EQ(records.size(), 2u);
    // The name is net and node in hexadecimal with four digits each: 5020 is 139c and 2 is 0002.
    EXPECT_EQ(records[0].requestFile, (outbound / "139c0002.req").string());
    EXPECT_EQ(records[0].style, "binkley");
    EXPECT_EQ(records[0].description, "Hallo");

    TrackingSettings settings;
    settings.inbounds = {inbound.string() + "/"};
    // With a day of 6 seconds and one day to arrive, the time is up 6 seconds after writing. That
    // must stay below the 10 seconds that eventually waits, or the last wait could not succeed.
    settings.daySeconds = 6; // room for the first to arrive before its time is up
    settings.arrivalDays = 1;
    std::atomic<int> changes{0};
    RequestWatch watch(history, settings, [&] { ++changes; });
    watch.start();
    ASSERT_TRUE(watch.usesEvents());
    // Loads the history from disk on each call, so it sees what the watch has written from its
    // thread.
    auto stateOf = [&](size_t index) { return history.load().at(index).state; };
    // Wait for a first check, so that the state below shows what the watch made of an untouched
    // request file.
    EXPECT_TRUE(eventually([&] { return watch.checkCount() >= 1; }));
    EXPECT_EQ(stateOf(0), RequestRecord::State::Written);
    fs::remove(outbound / "139c0002.req");
    EXPECT_TRUE(eventually([&] { return stateOf(0) == RequestRecord::State::PickedUp; }));
    // These 12 bytes are the size expected below, and the lower-case name must still answer
    // HELLO.TXT.
    directory.write("in/hello.txt", "Hallo Welt!\n");
    EXPECT_TRUE(eventually([&] { return stateOf(0) == RequestRecord::State::Arrived; }));
    EXPECT_EQ(history.load()[0].arrivedPath, (inbound / "hello.txt").string());
    EXPECT_EQ(history.load()[0].arrivedSize, 12u);
    // The request file of this one is never removed, so it ends as not arrived without having been
    // picked up.
    EXPECT_TRUE(eventually([&] { return stateOf(1) == RequestRecord::State::NotArrived; }));
    EXPECT_EQ(stateOf(0), RequestRecord::State::Arrived);
    EXPECT_GE(changes.load(), 2) << "told of the changes";
    watch.stop();
}

} // namespace
