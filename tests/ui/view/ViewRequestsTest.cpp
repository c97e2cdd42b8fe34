/*
 * Drives a file list view with keys and checks what each one does to the pending requests, the
 * marks, the colour of the names, the outbound directory and FILES.BBS. A test opens a list
 * through the fixture, sends keys, and then compares copies: pending() is taken under the list's
 * lock, markOffsets() on the view's own thread. Configuration that a test needs is set before the
 * list is opened. Message boxes are recorded as "title|text", so a test can also require that none
 * came up.
 */
#include "requests/RequestEntry.h"
#include "ui/WindowMessages.h"
#include "ui/view/RequestMark.h"
#include "support/WindowTasks.h"

#include "ViewFixture.h"

#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Two entries, the first with a continuation line, between a heading and a line that has neither
// size nor date and so is no entry. The constants below are computed from this text and must stay
// after it, since they are initialised in the order they are written.
const std::string listText = "Neue Dateien\r\n"
                             "FILES.ZIP   1000  01-02-95  Die Liste\r\n"
                             "                  zweite Zeile\r\n"
                             "TOOLS.ARJ   2k    03-04-96  Werkzeuge\r\n"
                             "README      Kein Eintrag\r\n";

// formatDescription with the defaults: 25 blanks and "+ " before each line.
const std::string indent(25, ' ');
const std::string filesDescription = indent + "+ Die Liste\r\n" + indent + "+ zweite Zeile\r\n";
const std::string toolsDescription = indent + "+ Werkzeuge\r\n";

// A copy of what the tests compare of an entry, so that whole lists can be checked after the lock
// is released.
struct Pending {
    std::string address, fileName, description;
    uint32_t size;
    bool fromView;
    bool operator==(const Pending&) const = default;
};

// GoogleTest prints mismatches with this. The description is left out, so two entries that differ
// only there look alike in the output.
std::ostream& operator<<(std::ostream& out, const Pending& pending)
{
    return out << pending.address << " " << pending.fileName << " " << pending.size << (pending.fromView ? " view" : "");
}

class ViewRequestsTest : public ViewFixture {
protected:
    // The entries come in the order of the list, which is the order they were requested in. The
    // lock spans the whole walk, because the links between entries and their texts are read along
    // the way.
    std::vector<Pending> pending()
    {
        std::vector<Pending> entries;
        PendingRequests::Lock hold(application->pendingRequests);
        for (const RequestEntry* entry = application->pendingRequests.first(); entry;
             entry = PendingRequests::following(entry))
            entries.push_back({entry->address.text, entry->fileName.get(), entry->description.get(), entry->size,
                               entry->ownerView != 0});
        return entries;
    }

    std::vector<uint32_t> markOffsets(FileListView* view)
    {
        std::vector<uint32_t> offsets;
        // The marks belong to the view's thread. The lambda fills a local vector by reference, so
        // this relies on onViewThread returning only after it has run.
        onViewThread(*view, [&] {
            for (const RequestMark& mark : view->marks)
                offsets.push_back(mark.offset);
        });
        return offsets;
    }

    // The name begins in column 0, so the first cell of the row tells its colour.
    DeviceColour nameColour(int textRow) const { return cell(0, textRow).foreground; }

    // BinkleyTerm style into a fresh outbound of the test directory.
    fs::path useOutbound()
    {
        const fs::path outbound = directory.path / "OUT";
        fs::create_directories(outbound);
        Configuration& config = application->config;
        config.outboundPath = (outbound.string() + "/").c_str();
        config.rescanSemaphorePath = (outbound / "RESCAN.NOW").c_str();
        config.binkleyOutbound = 1;
        return outbound;
    }

    static std::set<std::string> namesIn(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// The offset of a line's first byte: the heading takes 12 characters and its line end 2, so
// FILES.ZIP begins at 14.
const uint32_t filesOffset = uint32_t(listText.find("FILES.ZIP"));
const uint32_t toolsOffset = uint32_t(listText.find("TOOLS.ARJ"));

TEST_F(ViewRequestsTest, EnterRequestsAnEntryOnceWithABeepAndMovesOn)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    pressOn(3, Key::Enter);
    // Enter moves the cursor one line on, which is why the tests put it back with pressOn before
    // the next key for the same line.
    EXPECT_EQ(cursorRow(), 4);
    EXPECT_EQ(nameColour(3), deviceColour(CLR_PINK, false));
    EXPECT_EQ(nameColour(1), deviceColour(CLR_DARKGREEN, false));
    pressOn(1, Key::Enter);
    EXPECT_EQ(nameColour(1), deviceColour(CLR_PINK, false));
    // Requested from the bottom up, so the pending requests stand in the order of the keys while
    // the marks below stand in the order of the file. The size "2k" becomes 2048.
    EXPECT_EQ(pending(), (std::vector<Pending>{{"2:240/5", "TOOLS.ARJ", toolsDescription, 2048, true},
                                               {"2:240/5", "FILES.ZIP", filesDescription, 1000, true}}));
    EXPECT_EQ(markOffsets(view), (std::vector<uint32_t>{filesOffset, toolsOffset})) << "marks in file order";
    EXPECT_EQ(device.beeps(), (std::vector<HeadlessDevice::Beep>{{1380, 50}, {1380, 50}}));

    // Again on a requested entry: nothing is added and nothing sounds.
    pressOn(1, Key::Enter);
    EXPECT_EQ(pending().size(), 2u);
    EXPECT_EQ(device.beeps().size(), 2u);
    // Lines that begin no entry give nothing.
    for (int textRow : {0, 2, 4}) {
        // The heading, the continuation of FILES.ZIP and the README line.
        pressOn(textRow, Key::Enter);
    }
    EXPECT_EQ(pending().size(), 2u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ViewRequestsTest, DeleteDiscardsTheRequestOfTheCursorLine)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    pressOn(1, Key::Enter);
    pressOn(3, Key::Enter);
    pressOn(1, Key::Delete);
    EXPECT_EQ(nameColour(1), deviceColour(CLR_DARKGREEN, false));
    EXPECT_EQ(pending(), (std::vector<Pending>{{"2:240/5", "TOOLS.ARJ", toolsDescription, 2048, true}}));
    EXPECT_EQ(markOffsets(view), std::vector<uint32_t>{toolsOffset});
    // Neither the line just cleared nor the continuation after it has a request, so a second
    // Delete must leave TOOLS.ARJ alone.
    press(Key::Delete);
    EXPECT_EQ(pending().size(), 1u);
}

TEST_F(ViewRequestsTest, InsertWritesTheRequestIntoTheOutboundAndTheLineCanBeRequestedAgain)
{
    const fs::path outbound = useOutbound();
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    pressOn(1, Key::Enter);
    // Back to row 1 first, as Enter has moved the cursor off the line whose request is to be
    // written.
    pressOn(1, Key::Insert);
    EXPECT_TRUE(boxes().empty());
    // Node 2:240/5: net 0xF0, node 5; the request file lists the name, the
    // direct flow file is empty, the rescan semaphore touched.
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"00f00005.req", "00f00005.dlo", "RESCAN.NOW"}));
    EXPECT_EQ(readWholeFile((outbound / "00f00005.req").string()), "FILES.ZIP\r\n");
    EXPECT_EQ(readWholeFile((outbound / "00f00005.dlo").string()), "");
    EXPECT_TRUE(pending().empty());
    EXPECT_TRUE(markOffsets(view).empty());
    EXPECT_EQ(nameColour(1), deviceColour(CLR_DARKGREEN, false));

    // Written, the entry is no longer pending: Enter requests it anew.
    press(Key::Enter);
    // No cursorTo comes before this Enter, so the test also relies on Insert leaving the cursor on
    // an entry line.
    EXPECT_EQ(pending().size(), 1u);
    EXPECT_EQ(device.beeps().size(), 2u);
}

TEST_F(ViewRequestsTest, ARequestThatCannotBeWrittenStaysPending)
{
    useOutbound();
    application->config.akas.clear();
    // The only own address left is in zone 21, while the list's node 2:240/5 is in zone 2.
    application->config.akas.append(new AkaEntry("21:1/100"));
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    pressOn(1, Key::Enter);
    pressOn(1, Key::Insert);
    ASSERT_EQ(boxes().size(), 1u);
    // Only the title of the box is compared, which is its first 16 characters.
    EXPECT_EQ(boxes()[0].substr(0, 16), "Adress-Fehler...");
    EXPECT_EQ(pending().size(), 1u);
    // The request was not written, so the line keeps the colour of a requested one and a later
    // Insert can try again.
    EXPECT_EQ(nameColour(1), deviceColour(CLR_PINK, false));
    EXPECT_TRUE(view->notModal);
}

TEST_F(ViewRequestsTest, AListWithoutNodeAddressGivesNoRequestAndSaysSo)
{
    FileListView* view = openList(listText, listDef("LIST.TXT", ""));
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> refusal{"Adress-Fehler...|Diese Fileliste hat keine zugeordnete Adresse!"};
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Enter", [&] { press(Key::Enter); }},
        {"Ctrl+F", [&] { type('f', Ctrl); }},
        {"F4", [&] { press(Key::F4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so every key has to raise the box itself, and exactly once.
        clearRecordedMessageBoxes();
        cursorTo(1);
        c.act();
        EXPECT_EQ(boxes(), refusal);
    }
    EXPECT_TRUE(pending().empty());
    // Ctrl+F was refused before it wrote anything, so the file was not even created.
    EXPECT_FALSE(fs::exists(directory.path / "FILES.BBS"));
}

TEST_F(ViewRequestsTest, DescriptionsGoToTheFilesBbsOfTheInbound)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    const fs::path filesBbs = directory.path / "FILES.BBS";
    cursorTo(3);
    type('f', Ctrl);
    // The file gets the name on a line of its own and then the formatted description.
    EXPECT_EQ(readWholeFile(filesBbs.string()), "TOOLS.ARJ\r\n" + toolsDescription);
    EXPECT_TRUE(pending().empty()) << "a description is no request";

    // The descriptions of the requested lines, in the order of the lines;
    // Ctrl+D where the terminal cannot tell Ctrl+M from Enter.
    fs::remove(filesBbs);
    // Requested in reverse, so the expected file, with FILES.ZIP first, can only come from the
    // order of the lines.
    pressOn(3, Key::Enter);
    pressOn(1, Key::Enter);
    for (unsigned char key : {'d', 'm'}) {
        SCOPED_TRACE(key);
        // Removed before each key, so that what is read afterwards was written by that key alone.
        fs::remove(filesBbs);
        type(key, Ctrl);
        EXPECT_EQ(readWholeFile(filesBbs.string()),
                  "FILES.ZIP\r\n" + filesDescription + "TOOLS.ARJ\r\n" + toolsDescription);
    }
    EXPECT_TRUE(boxes().empty());
}

// Ctrl+F, Ctrl+D and the block copy say in the status line what they did,
// until the cursor moves.
TEST_F(ViewRequestsTest, DescriptionsAndTheBlockCopySayWhatTheyDid)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    const std::string filesBbs = (directory.path / "FILES.BBS").string();
    struct Step {
        std::function<void()> act;
        std::string said;
    };
    // The steps build on each other: Ctrl+D finds no requests until the fourth step makes both,
    // and the copy finds no block until the last one marks it. That block covers rows 1 and 2
    // whole, line ends included, so its length is the distance from FILES to TOOLS.
    const Step steps[] = {
        {[&] { cursorTo(4), type('f', Ctrl); }, "In dieser Zeile steht keine Datei."},
        {[&] { cursorTo(3), type('f', Ctrl); }, "Filebeschreibung von TOOLS.ARJ gespeichert in " + filesBbs + "."},
        {[&] { type('d', Ctrl); }, "In dieser Liste sind keine Requests vorgemerkt."},
        {[&] { pressOn(1, Key::Enter), pressOn(3, Key::Enter), type('d', Ctrl); },
         "2 von 2 Filebeschreibungen gespeichert."},
        {[&] { type('c'); }, "Es ist kein Block markiert."},
        {[&] { cursorTo(1), type('b'), cursorTo(2), type('e'), type('c'); },
         "Block (" + std::to_string(listText.find("TOOLS") - listText.find("FILES")) +
             " Byte) in die Zwischenablage kopiert."},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(onScreen(step.said)) << step.said;
        // The message goes only when the cursor really moves, and on the top row Up might not move
        // it, so Down is taken there.
        press(view->cursor.cursorRow() > 0 ? Key::Up : Key::Down);
        EXPECT_FALSE(onScreen(step.said)) << "still there after a move: " << step.said;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ViewRequestsTest, ADescriptionThatCannotBeWrittenIsReported)
{
    // The directory does not exist, so FILES.BBS cannot be created in it.
    application->config.secureInboundPath = (directory.path.string() + "/MISSING/").c_str();
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    pressOn(1, Key::Enter);
    pressOn(3, Key::Enter);
    // Two descriptions are due, yet only one box is expected.
    type('d', Ctrl);
    // The first failure ends the walk.
    EXPECT_EQ(boxes(), std::vector<std::string>{"Datei Fehler...|Fehler beim Schreiben der Datei \"" +
                                                directory.path.string() + "/MISSING/FILES.BBS\"!"});
    EXPECT_TRUE(view->notModal);
}

TEST_F(ViewRequestsTest, AManualRequestGoesToTheListsNode)
{
    FileListView* view = openList(listText);
    ASSERT_NE(view, nullptr);
    press(Key::F4);
    device.typeText("MAGIC");
    press(Key::Enter);
    // A typed name has no line behind it: the size is 0, no view owns the request and no mark is
    // set.
    EXPECT_EQ(pending(), (std::vector<Pending>{{"2:240/5", "MAGIC", "Manueller Request", 0, false}}));
    EXPECT_TRUE(markOffsets(view).empty());
    // Cancelled, nothing is requested.
    press(Key::F4);
    press(Key::Escape);
    EXPECT_EQ(pending().size(), 1u);
    // A name that would change the request file is refused where it is typed.
    press(Key::F4);
    device.typeText("A B.ZIP");
    press(Key::Enter);
    EXPECT_EQ(pending().size(), 1u);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Request Fehler...|Der Dateiname \"A B.ZIP\" kann nicht angefordert "
                                                "werden! \nUrsache: Leerzeichen im Namen."});
    EXPECT_TRUE(view->notModal);
}

TEST_F(ViewRequestsTest, ControlArrowsJumpBetweenTheRequestedLines)
{
    std::string text = numberedLines(3000);
    for (int line : {100, 1500, 2900}) {
        const size_t at = size_t(line) * 42;
        text.replace(at, 10, "F" + std::to_string(line) + ".ZIP");
    }
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        Key key;
        const char* top;
    };
    // Requests on the three lines, each made with the line on top.
    for (uint32_t line : {100u, 1500u, 2900u}) {
        WinPostMsg(view->client, WMU_SHOW_OFFSET, MPFROMLONG(line * 42), 0);
        // The message is only posted; without waiting for it, Enter could still meet the line that
        // was on top before.
        settle();
        press(Key::Enter);
        press(Key::Up);
    }
    ASSERT_EQ(markOffsets(view), (std::vector<uint32_t>{100 * 42, 1500 * 42, 2900 * 42}));
    press(Key::Home);
    // Each jump starts where the one before it ended, so the order of the cases matters. Past the
    // last and before the first request the top line stays as it is.
    const Case cases[] = {
        {"first after the top", Key::Right, "F100.ZIP"},
        {"next", Key::Right, "F1500.ZIP"},
        {"next again", Key::Right, "F2900.ZIP"},
        {"none after the last", Key::Right, "F2900.ZIP"},
        {"back", Key::Left, "F1500.ZIP"},
        {"back again", Key::Left, "F100.ZIP"},
        {"none before the first", Key::Left, "F100.ZIP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.key, Ctrl);
        EXPECT_EQ(row(0).substr(0, std::strlen(c.top)), c.top);
        // The jump puts the requested line on top and the cursor on it.
        EXPECT_EQ(cursorRow(), 0);
    }
    // Below every request, Ctrl+Left goes to the last one.
    press(Key::End);
    // The search starts from the line now on top, which lies after all three marks, so the nearest
    // one before it is the last.
    press(Key::Left, Ctrl);
    EXPECT_EQ(row(0).substr(0, 9), "F2900.ZIP");
}

TEST_F(ViewRequestsTest, AnEntryReadOnIntoTheNextWindowLeavesThePageAsItWas)
{
    // The entry line is the last line of the first window; its
    // continuation lies in the second.
    std::string text = numberedLines(1559);
    text += "LATE.ZIP 77 01-01-99 Eintrag am Ende\r\n";
    text += "   Fortsetzung im zweiten Fenster\r\n";
    text += numberedLines(10);
    // 1559 lines of 42 bytes end at 65478 and the entry line takes 38 with its line end, which
    // gives 65516. If either text changes its length, the test stops here instead of quietly
    // missing the border between the windows.
    ASSERT_EQ(text.find("   Fortsetzung"), 65516u);
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    setRows(view, 3);
    // The slider within the first window: its last three lines.
    WinPostMsg(view->client, WM_VSCROLL, 0, MPFROM2SHORT(9912, SB_SLIDERPOSITION));
    settle();
    press(Key::Down);
    press(Key::Down);
    ASSERT_EQ(row(2).substr(0, 8), "LATE.ZIP");
    // The cursor stands on the last row, so the Enter below has to scroll to move on.
    ASSERT_EQ(cursorRow(), 2);
    press(Key::Enter);
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].description,
              indent + "+ Eintrag am Ende\r\n" + indent + "+ Fortsetzung im zweiten Fenster\r\n");
    // The page as before, then one line down.
    EXPECT_EQ(row(0).substr(0, 10), "LINE001558");
    // LATE.ZIP went from row 2 to row 1 while the cursor stayed on row 2: exactly one line of
    // scrolling, although the continuation was read from the next window in between.
    EXPECT_EQ(row(1).substr(0, 8), "LATE.ZIP");
    EXPECT_EQ(nameColour(1), deviceColour(CLR_PINK, false));
    EXPECT_EQ(row(2).substr(0, 15), "   Fortsetzung ");
    EXPECT_EQ(cursorRow(), 2);
}

} // namespace
