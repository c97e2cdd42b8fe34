/*
 * Drives the writing of pending requests from the request window with Insert and Ctrl+Insert, and
 * checks the files in the outbound, the message boxes and what stays in the list. Requests that
 * were written leave the list; those that failed or were not tried stay pending and marked. The
 * failure tests prepare an outbound that refuses the files, hold that state only during the key
 * press, and then compare the directory with what was there before.
 */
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

// Bare file names without their directory, as a set, because a directory is listed in no fixed
// order.
std::set<std::string> namesIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// The failure is the box as "caption|text", already in code page 437; the question is appended to
// its text. The remaining count covers the marked requests not tried yet, without the one that
// just failed.
std::string askedToGoOn(const std::string& failure, int remaining)
{
    return failure + " \n \nSollen die " + utf8ToCp437("übrigen ") + std::to_string(remaining) +
           " markierten Requests trotzdem geschrieben werden? \n(Nein: Sie bleiben vorgemerkt.)";
}

// Writing requests from the request window into a BinkleyTerm outbound
// (a main outbound for zone 2 and OUTBOUND.001 for zone 1), or a
// FrontDoor one.
class RequestOutboundTest : public RequestWindowFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines below change the configuration of its
        // application.
        RequestWindowFixture::SetUp();
        outbound = directory.path / "BT" / "OUTBOUND";
        zone1 = directory.path / "BT" / "OUTBOUND.001";
        fs::create_directories(outbound);
        fs::create_directories(zone1);
        Configuration& config = application->config;
        // File names are appended directly to this path, so it has to end in a separator.
        config.outboundPath = (outbound.string() + "/").c_str();
        config.rescanSemaphorePath = (directory.path / "RESCAN.NOW").c_str();
        config.binkleyOutbound = 1;
        config.useRescanSemaphore = 1;
        // The only own address, so a request to a zone other than 2 has no matching one of its
        // own.
        config.akas.append(new AkaEntry("2:240/5"));
    }

    std::string read(const fs::path& file) { return readWholeFile(file.string()); }

    // Joins each box as "caption|text" in the order shown, and checks along the way that the
    // request window's frame owns it.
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
    // The members from here on are public because the cases' lambdas get a RequestOutboundTest&,
    // and a test derived from it can't reach protected members through a reference to the base.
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
    // The file name is net and node as four hex digits each: 105 is 0069 and 42 is 002a. The zone
    // shows only in the directory.
    EXPECT_EQ(namesIn(zone1), (std::set<std::string>{"0069002a.req", "0069002a.dlo"}));
    EXPECT_EQ(read(zone1 / "0069002a.req"), "SECOND.ZIP\r\n");
    EXPECT_EQ(read(zone1 / "0069002a.dlo"), "");
    EXPECT_TRUE(namesIn(outbound).empty());
    EXPECT_TRUE(fs::exists(directory.path / "RESCAN.NOW"));
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"FIRST.ZIP", "THIRD.ZIP"}));
    // THIRD.ZIP moves up into the row that was freed, and the cursor stays on that row. The name
    // column starts at character 15.
    EXPECT_EQ(rowText(1, 30).substr(15), "THIRD.ZIP      ");
    EXPECT_TRUE(highlighted(1));

    application->config.useRescanSemaphore = 0;
    fs::remove(directory.path / "RESCAN.NOW");
    press(Key::Insert);
    EXPECT_EQ(read(outbound / "00f00008.req"), "THIRD.ZIP\r\n");
    EXPECT_FALSE(fs::exists(directory.path / "RESCAN.NOW"));
    // The last row was written, so the cursor has to step back to the one before it, FIRST.ZIP.
    EXPECT_EQ(position(), (Position{0, 0}));
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(RequestOutboundTest, CtrlInsertTriesEveryMarkedEntryAndEachTakesTheNextMessageNumber)
{
    setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_YES; }); // go on after the failure
    application->config.binkleyOutbound = 0;
    // An existing message 5 makes the first request take number 6.
    writeWholeFile((outbound / "5.msg").string(), "");
    add("ONE.ZIP", 1, true, "2:240/7");
    add("UNMARKED.ZIP", 1, false, "2:240/9");
    add("TWO.ZIP", 1, true, "21:1/100"); // no own address serves zone 21
    add("THREE.ZIP", 1, true, "2:240/8");
    openRequestWindow();
    press(Key::Insert, Ctrl);

    // TWO.ZIP fails but still uses up number 7, so THREE.ZIP gets 8. The request files are still
    // named by net and node, 240 being 00f0.
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"5.msg", "6.msg", "8.msg", "00f00007.req", "00f00008.req"}));
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"UNMARKED.ZIP", "TWO.ZIP"}));
    EXPECT_EQ(markedNames(), std::vector<std::string>{"TWO.ZIP"});
    // One request is left to try: THREE.ZIP, as the unmarked one doesn't count. No closing report
    // follows, because the only failure was already shown in this box.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{askedToGoOn(utf8ToCp437(
                              "Adress-Fehler...|Es konnte keine passende Adresse für die Zielzone \"21:1/100\" "
                              "gefunden werden!"), 1)});
    EXPECT_EQ(rowText(0, 30).substr(15), "UNMARKED.ZIP   ");
    EXPECT_EQ(rowText(1, 30).substr(15), "TWO.ZIP        ");
    EXPECT_TRUE(fs::exists(directory.path / "RESCAN.NOW"));
}

// The first failure asks whether to go on; the user's "no" (as here) stops
// the batch, and every entry stays pending, still marked. No file is left
// half-written, and no empty flow file made for a failed request.
TEST_F(RequestOutboundTest, AnOutboundThatCannotTakeTheRequestsLeavesThemPendingAndNothingHalfWritten)
{
    struct Case {
        const char* what;
        std::function<void(RequestOutboundTest&)> prepare;
        // Holds the obstacle for as long as the pointer lives. The pointer is void with its own
        // deleter, so that cases with different helper classes fit one type and each is deleted as
        // what it is.
        std::function<std::unique_ptr<void, void (*)(void*)>(RequestOutboundTest&)> during;
        std::string failure; // %s: the main outbound with its separator
        // The names expected in the outbound afterwards; not compared when the directory itself is
        // gone.
        std::set<std::string> after;
    };
    // A null pointer, for which unique_ptr doesn't call the deleter.
    auto nothing = [](RequestOutboundTest&) { return std::unique_ptr<void, void (*)(void*)>(nullptr, [](void*) {}); };
    const std::string requestError = "Datei Fehler...|Request-File \"%s00f00007.req\" konnte nicht erstellt werden!";
    const Case cases[] = {
        {"missing",
         [](RequestOutboundTest& test) { fs::remove_all(test.outbound); },
         nothing,
         "Datei Fehler...|Fow-File \"%s00f00007.dlo\" konnte nicht erstellt werden!",
         {}},
        {"read-only",
         [](RequestOutboundTest& test) {
             writeWholeFile((test.outbound / "00f00007.req").string(), "EARLIER.ZIP\r\n");
             // The flow files are already there, so it is the request file that fails and is named
             // in the box.
             writeWholeFile((test.outbound / "00f00007.dlo").string(), "");
             writeWholeFile((test.outbound / "00f00008.dlo").string(), "");
         },
         [](RequestOutboundTest& test) {
             auto* readOnly = new ReadOnlyDirectory(test.outbound);
             if (!readOnly->holds())
                 ADD_FAILURE() << "the directory could not be made read-only";
             return std::unique_ptr<void, void (*)(void*)>(readOnly,
                                                          [](void* held) { delete static_cast<ReadOnlyDirectory*>(held); });
         },
         requestError,
         {"00f00007.req", "00f00007.dlo", "00f00008.dlo"}},
        {"full",
         [](RequestOutboundTest& test) {
             // These 13 bytes are already past the limit of 8 set below, so nothing can be added.
             // They must survive unchanged, and no flow file may remain beside them.
             writeWholeFile((test.outbound / "00f00007.req").string(), "EARLIER.ZIP\r\n");
         },
         [](RequestOutboundTest&) {
             return std::unique_ptr<void, void (*)(void*)>(new FileSizeLimit(8),
                                                          [](void* held) { delete static_cast<FileSizeLimit*>(held); });
         },
         requestError,
         {"00f00007.req"}},
        {"busy node",
         [](RequestOutboundTest& test) {
             test.busyFlags(true);
             // The busy file of node 240/7 counts only with the flag switched on; it belongs to
             // another program and has to stay.
             writeWholeFile((test.outbound / "00f00007.bsy").string(), "");
         },
         nothing,
         utf8ToCp437("Request Fehler...|Request OLD.ZIP für Node 2:240/7 konnte nicht erstellt werden! \nUrsache: "
                     "Node wird von anderem Programm bearbeitet."),
         {"00f00007.bsy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing: the one before left its requests pending and its window
        // open, may have removed the outbound and may have switched the busy flags on.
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
            // Lives only in this block, so that the outbound is back to normal before the checks
            // and the next case's clean-up.
            auto held = c.during(*this);
            press(Key::Insert, Ctrl);
        }
        std::string failure = c.failure;
        // The path isn't known when the cases are written, so it is filled in here; the busy case
        // has no placeholder.
        if (const size_t at = failure.find("%s"); at != std::string::npos)
            failure.replace(at, 2, outbound.string() + "/");
        EXPECT_EQ(boxTexts(), std::vector<std::string>{askedToGoOn(failure, 1)});
        // The low four bits of a message box style select its buttons.
        EXPECT_EQ(recordedMessageBoxes().at(0).style & 0xF, ULONG(MB_YESNO));
        EXPECT_EQ(pendingNames(), (std::vector<std::string>{"OLD.ZIP", "NEW.ZIP"}));
        EXPECT_EQ(markedNames(), pendingNames()) << "the entries that stay are still marked";
        if (fs::exists(outbound)) {
            EXPECT_EQ(namesIn(outbound), c.after);
        }
        if (fs::exists(outbound / "00f00007.req")) {
            EXPECT_EQ(read(outbound / "00f00007.req"), "EARLIER.ZIP\r\n");
        }
        EXPECT_TRUE(window().isOpen());
    }
}

// 30 requests into a read-only outbound: one question, not 30 boxes. Going
// on tries every one and ends with one report of what stayed.
TEST_F(RequestOutboundTest, AfterTheFirstFailureTheUserStopsTheBatchOrGoesOnWithoutABoxForEach)
{
    for (ULONG answer : {MBID_NO, MBID_YES}) {
        SCOPED_TRACE(answer == MBID_YES ? "go on" : "stop");
        closeEverything();
        clearRequests();
        clearRecordedMessageBoxes();
        setMessageBoxResponder([answer](const MessageBoxRecord&) { return answer; });
        // Every request goes to a node of its own, 100 to 129; the first one's flow file is
        // therefore 00f00064, as 100 is hex 64.
        for (int i = 0; i < 30; ++i)
            add("F" + std::to_string(i) + ".ZIP", 1, true, ("2:240/" + std::to_string(100 + i)).c_str());
        openRequestWindow();
        {
            ReadOnlyDirectory readOnly(outbound);
            ASSERT_TRUE(readOnly.holds());
            press(Key::Insert, Ctrl);
        }
        std::vector<std::string> expected{askedToGoOn(
            "Datei Fehler...|Fow-File \"" + outbound.string() + "/00f00064.dlo\" konnte nicht erstellt werden!", 29)};
        // The report counts all 30 failures, including the first, which already had its box; the
        // question before it says 29, as it counts only those still to come.
        if (answer == MBID_YES)
            expected.push_back(
                "Request Fehler...|30 der markierten Requests konnten nicht geschrieben werden und bleiben vorgemerkt.");
        EXPECT_EQ(boxTexts(), expected);
        EXPECT_EQ(markedNames().size(), 30u);
        EXPECT_TRUE(namesIn(outbound).empty());
    }
}

} // namespace
