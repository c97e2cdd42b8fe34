/*
 * Sends requests from the request window to outbound directories and checks the files, the pending
 * entries, the marks and the message boxes afterwards. SetUp creates the directories and points
 * the configuration at them, with the BinkleyTerm layout and the semaphore switched on; a test
 * changes these settings before the key that needs them. Insert writes the entry under the cursor
 * and Ctrl+Insert every marked one. An entry that was written leaves the list, one that failed
 * stays. The last test runs a table of failures, resetting window, entries and directory for each.
 */
#include "base/TextField.h"
#include "config/AkaEntry.h"
#include "platform/screen/CodePage.h"

#include "RequestWindowFixture.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyDirectory.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

// Returns a set because a directory is listed in no fixed order. Subdirectories are not entered,
// and a directory that does not exist makes the iterator throw.
std::set<std::string> namesIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// Writing requests from the request window into a BinkleyTerm outbound
// (a main outbound for zone 2 and OUTBOUND.001 for zone 1), or a
// FrontDoor one.
class RequestOutboundTest : public RequestWindowFixture {
protected:
    void SetUp() override
    {
        RequestWindowFixture::SetUp();
        outbound = directory.path / "BT" / "OUTBOUND";
        zone1 = directory.path / "BT" / "OUTBOUND.001";
        fs::create_directories(outbound);
        fs::create_directories(zone1);
        Configuration& config = application->config;
        // The configured path ends with its separator. The message boxes show the path in this
        // form, which the failure table relies on when it fills in its texts.
        copyField(config.outboundPath, (outbound.string() + "/").c_str());
        copyField(config.rescanSemaphorePath, (directory.path / "RESCAN.NOW").c_str());
        config.binkleyOutbound = 1;
        config.useRescanSemaphore = 1;
        config.akas.append(new AkaEntry("2:240/5"));
    }

    std::string read(const fs::path& file) { return readWholeFile(file.string()); }

    // Joins caption and text of each box with "|" and checks on the way that the request window
    // owns it. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : recordedMessageBoxes()) {
            EXPECT_EQ(box.owner, window().frameWindow);
            texts.push_back(box.caption + "|" + box.text);
        }
        return texts;
    }

public: // for the cases' set-up
    // The table's functions get a reference to this class but are written inside a test derived
    // from it, and C++ does not allow protected members to be reached that way. Hence this method,
    // and the paths below, are public.
    void busyFlags(bool on) { application->config.useBusyFlags = on; }
    fs::path outbound;
    fs::path zone1;
};

TEST_F(RequestOutboundTest, InsertWritesTheCursorEntryIntoItsZonesOutboundAndTouchesTheSemaphore)
{
    add("FIRST.ZIP", 1, false, "2:240/7");
    add("SECOND.ZIP", 1, false, "1:105/42");
    add("THIRD.ZIP", 1, false, "2:240/8");
    openRequestWindow();
    press(Key::Down);
    press(Key::Insert);
    // The names are net and node in four hex digits each: 105 is 0x0069 and 42 is 0x002a. The .req
    // file lists the requested names and the .dlo file is empty.
    EXPECT_EQ(namesIn(zone1), (std::set<std::string>{"0069002a.req", "0069002a.dlo"}));
    EXPECT_EQ(read(zone1 / "0069002a.req"), "SECOND.ZIP\r\n");
    EXPECT_EQ(read(zone1 / "0069002a.dlo"), "");
    EXPECT_TRUE(namesIn(outbound).empty());
    EXPECT_TRUE(fs::exists(directory.path / "RESCAN.NOW"));
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"FIRST.ZIP", "THIRD.ZIP"}));
    // The entry after the written one moves up under the cursor, so the next Insert takes
    // THIRD.ZIP without another key.
    EXPECT_EQ(rowText(1, 30).substr(15), "THIRD.ZIP      ");
    EXPECT_TRUE(highlighted(1));

    application->config.useRescanSemaphore = 0;
    fs::remove(directory.path / "RESCAN.NOW");
    press(Key::Insert);
    EXPECT_EQ(read(outbound / "00f00008.req"), "THIRD.ZIP\r\n");
    EXPECT_FALSE(fs::exists(directory.path / "RESCAN.NOW"));
    // The last row was written and is gone, so the cursor has to go up to the one entry left.
    EXPECT_EQ(position(), (Position{0, 0}));
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

// With binkleyOutbound at 0 each request also gets a numbered .msg file.
TEST_F(RequestOutboundTest, CtrlInsertTriesEveryMarkedEntryAndEachTakesTheNextMessageNumber)
{
    application->config.binkleyOutbound = 0;
    // The highest number present is 5, so counting starts at 6. TWO.ZIP fails but still uses up 7,
    // which is why THREE.ZIP gets 8.
    writeWholeFile((outbound / "5.msg").string(), "");
    add("ONE.ZIP", 1, true, "2:240/7");
    add("UNMARKED.ZIP", 1, false, "2:240/9");
    add("TWO.ZIP", 1, true, "21:1/100"); // no own address serves zone 21
    add("THREE.ZIP", 1, true, "2:240/8");
    openRequestWindow();
    press(Key::Insert, Ctrl);

    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"5.msg", "6.msg", "8.msg", "00f00007.req", "00f00008.req"}));
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"UNMARKED.ZIP", "TWO.ZIP"}));
    EXPECT_EQ(markedNames(), std::vector<std::string>{"TWO.ZIP"});
    EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8ToCp437(
                              "Adress-Fehler...|Es konnte keine passende Adresse für die Zielzone \"21:1/100\" "
                              "gefunden werden!")});
    EXPECT_EQ(rowText(0, 30).substr(15), "UNMARKED.ZIP   ");
    EXPECT_EQ(rowText(1, 30).substr(15), "TWO.ZIP        ");
    // The semaphore is touched although one of the three requests failed.
    EXPECT_TRUE(fs::exists(directory.path / "RESCAN.NOW"));
}

// Every marked entry is tried, the failing ones stay marked with their
// boxes shown, and no file is left half-written.
TEST_F(RequestOutboundTest, AnOutboundThatCannotTakeTheRequestsLeavesThemPendingAndNothingHalfWritten)
{
    struct Case {
        const char* what;
        std::function<void(RequestOutboundTest&)> prepare;
        // Holds a condition for as long as the result lives. The pointer is to void with its own
        // deleter, so that cases can return guards of different types; each deleter casts back to
        // the type it was made for.
        std::function<std::unique_ptr<void, void (*)(void*)>(RequestOutboundTest&)> during;
        std::vector<std::string> boxes; // %s: the main outbound with its separator
        std::set<std::string> after;
        std::vector<std::string> pending;
    };
    // For cases that need no guard: a unique_ptr does not call its deleter for a null pointer.
    auto nothing = [](RequestOutboundTest&) { return std::unique_ptr<void, void (*)(void*)>(nullptr, [](void*) {}); };
    const std::string flowError = "Datei Fehler...|Fow-File \"%s";
    const std::string requestError = "Datei Fehler...|Request-File \"%s";
    const Case cases[] = {
        {"missing",
         [](RequestOutboundTest& test) { fs::remove_all(test.outbound); },
         nothing,
         {flowError + "00f00007.dlo\" konnte nicht erstellt werden!",
          flowError + "00f00008.dlo\" konnte nicht erstellt werden!"},
         {},
         {"OLD.ZIP", "NEW.ZIP"}},
        {"read-only",
         [](RequestOutboundTest& test) {
             writeWholeFile((test.outbound / "00f00007.req").string(), "EARLIER.ZIP\r\n");
             writeWholeFile((test.outbound / "00f00007.dlo").string(), "");
             // Both flow files exist beforehand, so that step succeeds and the request file is the
             // one that fails.
             writeWholeFile((test.outbound / "00f00008.dlo").string(), "");
         },
         [](RequestOutboundTest& test) {
             auto* readOnly = new ReadOnlyDirectory(test.outbound);
             // Reports a guard that did not take effect, as the case would then test an ordinary
             // directory. ADD_FAILURE does not return, so the guard is still handed back and
             // released.
             if (!readOnly->holds())
                 ADD_FAILURE() << "the directory could not be made read-only";
             return std::unique_ptr<void, void (*)(void*)>(readOnly,
                                                          [](void* held) { delete static_cast<ReadOnlyDirectory*>(held); });
         },
         {requestError + "00f00007.req\" konnte nicht erstellt werden!",
          requestError + "00f00008.req\" konnte nicht erstellt werden!"},
         {"00f00007.req", "00f00007.dlo", "00f00008.dlo"},
         {"OLD.ZIP", "NEW.ZIP"}},
        {"full",
         [](RequestOutboundTest& test) {
             writeWholeFile((test.outbound / "00f00007.req").string(), "EARLIER.ZIP\r\n");
         },
         [](RequestOutboundTest&) {
             // NEW.ZIP with its line end has 9 bytes, one more than this limit, and the earlier
             // request already has 13. The empty flow files fit and remain.
             return std::unique_ptr<void, void (*)(void*)>(new FileSizeLimit(8),
                                                          [](void* held) { delete static_cast<FileSizeLimit*>(held); });
         },
         {requestError + "00f00007.req\" konnte nicht erstellt werden!",
          requestError + "00f00008.req\" konnte nicht erstellt werden!"},
         {"00f00007.req", "00f00007.dlo", "00f00008.dlo"},
         {"OLD.ZIP", "NEW.ZIP"}},
        {"busy node",
         [](RequestOutboundTest& test) {
             test.busyFlags(true);
             // Only node 7 is busy. The request for node 8 is written in the same run, and no .bsy
             // file for node 8 is left behind.
             writeWholeFile((test.outbound / "00f00007.bsy").string(), "");
         },
         nothing,
         {utf8ToCp437("Request Fehler...|Request OLD.ZIP für Node 2:240/7 konnte nicht erstellt werden! \nUrsache: "
                      "Node wird von anderem Programm bearbeitet.")},
         {"00f00007.bsy", "00f00008.req", "00f00008.dlo"},
         {"OLD.ZIP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is closed before its entries are cleared, and everything is reset before
        // prepare runs, which may remove the directory or switch on the busy flags.
        closeEverything();
        clearRequests();
        clearRecordedMessageBoxes();
        fs::remove_all(outbound);
        fs::create_directories(outbound);
        application->config.useBusyFlags = 0;
        c.prepare(*this);
        add("OLD.ZIP", 1, true, "2:240/7");
        add("NEW.ZIP", 1, true, "2:240/8");
        openRequestWindow();
        {
            // The block ends the guard before the results are read and before the next round
            // deletes the directory, which would fail while it is read-only.
            auto held = c.during(*this);
            press(Key::Insert, Ctrl);
        }
        std::vector<std::string> expected;
        // Takes a copy, since replace changes the text and the table is const. The busy box has no
        // %s and is used as it is.
        for (std::string box : c.boxes) {
            const size_t at = box.find("%s");
            expected.push_back(at == std::string::npos ? box : box.replace(at, 2, outbound.string() + "/"));
        }
        EXPECT_EQ(boxTexts(), expected);
        EXPECT_EQ(pendingNames(), c.pending);
        EXPECT_EQ(markedNames(), c.pending) << "the entries that stay are still marked";
        // In the "missing" case the directory must not be listed, as namesIn would throw.
        if (fs::exists(outbound)) {
            EXPECT_EQ(namesIn(outbound), c.after);
        }
        // A request that was there before has to keep exactly its old line, without a part of
        // OLD.ZIP added.
        if (fs::exists(outbound / "00f00007.req")) {
            EXPECT_EQ(read(outbound / "00f00007.req"), "EARLIER.ZIP\r\n");
        }
        EXPECT_TRUE(window().isOpen());
    }
}

} // namespace
