/*
 * Checks the window that lists recorded file requests, together with the history file behind it. A
 * test puts records into a history file in its own directory, opens the window, sends keys or
 * messages and then looks in three places: the window's rows and cursor, the cells on the screen,
 * and the file loaded afresh. The window takes its rows from the file when it opens, so records
 * must be written first; a change made behind an open window is announced with
 * WMU_HISTORY_CHANGED.
 */
#include "config/AkaEntry.h"
#include "platform/screen/CodePage.h"
#include "requests/RequestHistory.h"
#include "resources/CommandIds.h"
#include "ui/WindowMessages.h"
#include "ui/requests/HistoryRow.h"
#include "ui/requests/HistoryWindow.h"

#include "RequestWindowFixture.h"
#include "support/ReadOnlyDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The records made here share this time, so the date column has one known text; an arrival 3600
// seconds later shows as 14:05.
constexpr std::time_t writtenAt = 1740834309; // 01.03.25 13:05 UTC

class HistoryWindowTest : public RequestWindowFixture {
protected:
    // The base fixture comes first because it provides the application. The time zone is fixed
    // because the rows show local time, and tzset() makes the C library take up the changed TZ.
    // The history is then pointed at this test's own file.
    void SetUp() override
    {
        RequestWindowFixture::SetUp();
        setenv("TZ", "UTC0", 1), tzset();
        application->requestHistory = RequestHistory(historyPath);
    }
    // The fixed time zone stays in force until the base fixture has finished, and only then is it
    // taken back for the tests that follow.
    void TearDown() override
    {
        RequestWindowFixture::TearDown();
        unsetenv("TZ"), tzset();
    }

    HistoryWindow& history() { return *application->historyWindow; }

    // Builds a record without storing it, so a test can change fields before addRecord(). A list
    // file named here must already exist, because file_size() throws otherwise; without one the
    // list size is 0. The request file's path is only text to be shown.
    RequestRecord record(const std::string& name, RequestRecord::State state = RequestRecord::State::Written,
                         const std::string& listFile = "", uint32_t offset = 0)
    {
        RequestRecord record;
        record.id = RequestHistory::newId(writtenAt);
        record.state = state;
        record.written = writtenAt;
        record.node = "2:240/5";
        record.fileName = name;
        record.size = 1000;
        record.style = "binkley";
        record.requestFile = "/out/00f00005.req";
        record.listFile = listFile;
        record.listOffset = offset;
        record.listSize = listFile.empty() ? 0 : std::filesystem::file_size(directory.file(listFile));
        return record;
    }
    void addRecord(const RequestRecord& record) { ASSERT_TRUE(application->requestHistory.record(record)); }
    void addNumbered(int count)
    {
        for (int i = 0; i < count; ++i)
            addRecord(record("F" + std::to_string(i) + ".ZIP"));
    }
    // Loads the history again each time, so it tells what was written and not what the window
    // holds.
    std::vector<std::string> namesInFile()
    {
        std::vector<std::string> names;
        for (const RequestRecord& kept : application->requestHistory.load())
            names.push_back(kept.fileName);
        return names;
    }

    // Serves for the first opening and for bringing an open window back to the front, as after a
    // view has become active. It waits for isOpen() first and settles afterwards, so the rows are
    // drawn when it returns.
    void openHistoryWindow()
    {
        publish();
        history().openOrActivate(HWND_DESKTOP);
        ASSERT_TRUE(eventually([this] { return history().isOpen(); }));
        settle();
    }
    void historyCommand(USHORT id)
    {
        publish();
        WinPostMsg(history().clientWindow, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        settle();
    }

    Position historyPosition() { return {history().cursor.topIndex(), history().cursor.cursorRow()}; }
    uint32_t historyRows() { return history().textWindow->rows; }
    std::vector<std::string> markedRows()
    {
        std::vector<std::string> names;
        for (const HistoryRow* member = history().rows.first(); member; member = member->next)
            if (member->marked)
                names.push_back(member->record.fileName);
        return names;
    }
    // Finds the screen cell at the left edge of a row. Window coordinates count up from the
    // bottom, so the row's middle is measured down from the top margin: with a pitch of 16, row 2
    // lies 2 * 16 + 8 = 40 below it. The point is then mapped to the desktop and turned into a
    // cell, which needs the screen's height for the same reason.
    POINTL cellOfRow(uint32_t row)
    {
        const TextWindow& text = *history().textWindow;
        SWP size{};
        WinQueryWindowPos(text.window, &size);
        POINTL point{text.leftMargin, size.cy - text.topMargin - LONG(row) * text.pitch() - text.pitch() / 2};
        WinMapWindowPoints(history().clientWindow, HWND_DESKTOP, &point, 1);
        return POINTL{CellGeometry::columnOf(point.x),
                      CellGeometry::rowOf(point.y, device.rows() * CellGeometry::cellHeight)};
    }
    std::string historyRowText(uint32_t row, int count)
    {
        const POINTL cell = cellOfRow(row);
        return device.text(cell.x, cell.y, count);
    }
    Cell historyCell(uint32_t row)
    {
        const POINTL cell = cellOfRow(row);
        return device.cell(cell.x, cell.y);
    }
    bool historyHighlighted(uint32_t row) { return historyCell(row).background == deviceColour(CLR_CYAN, true); }
    // Aims just above the bottom edge of the text window, where the status line stands. It returns
    // the whole screen row, borders included, so tests search in it and do not compare it.
    std::string statusText()
    {
        const TextWindow& text = *history().textWindow;
        POINTL point{text.leftMargin, text.descender + 4};
        WinMapWindowPoints(text.window, HWND_DESKTOP, &point, 1);
        return device.rowText(CellGeometry::rowOf(point.y, device.rows() * CellGeometry::cellHeight));
    }

    // Initialised before SetUp() runs, which already uses it; the directory belongs to the base
    // class and so exists by then.
    const std::string historyPath = directory.file("zarvo2.history");
};

TEST_F(HistoryWindowTest, ShowsEachRecordWithItsStateInItsColourAndTheCursorRecordBelow)
{
    addRecord(record("WAITING.ZIP"));
    RequestRecord picked = record("TAKEN.ZIP", RequestRecord::State::PickedUp);
    // 200 * 1024, shown as "200 KB", while the 1000 of the other records stays in bytes.
    picked.size = 204800;
    addRecord(picked);
    RequestRecord arrived = record("HERE.ZIP", RequestRecord::State::Arrived);
    arrived.changed = writtenAt + 3600;
    arrived.arrivedPath = "/fido/in/here.zip";
    // Differs from the requested size of 1000 on purpose: the row shows the size asked for, the
    // status line the size that arrived.
    arrived.arrivedSize = 1003;
    addRecord(arrived);
    addRecord(record("GONE.ZIP", RequestRecord::State::NotArrived));
    openHistoryWindow();

    EXPECT_EQ(historyRowText(0, 72), "geschrieben      2:240/5        WAITING.ZIP    1000 Byte  01.03.25 13:05");
    EXPECT_EQ(historyRowText(1, 72), "abgeholt         2:240/5        TAKEN.ZIP      200 KB     01.03.25 13:05");
    EXPECT_EQ(historyRowText(2, 76), "angekommen       2:240/5        HERE.ZIP       1000 Byte  01.03.25 13:05 01.");
    EXPECT_EQ(historyRowText(3, 72), "nicht angekommen 2:240/5        GONE.ZIP       1000 Byte  01.03.25 13:05");
    // In the order of the rows: written, picked up, arrived, not arrived. The cursor changes only
    // the background, so row 0 is checked for its state's colour as well.
    const LONG colours[] = {CLR_DEFAULT, CLR_DARKGREEN, CLR_BLUE, CLR_BROWN};
    for (uint32_t row = 0; row < 4; ++row) {
        EXPECT_EQ(historyCell(row).foreground, deviceColour(colours[row], false)) << "row " << row;
        EXPECT_EQ(historyHighlighted(row), row == 0) << "row " << row;
    }
    EXPECT_NE(statusText().find("Wartet in /out/00f00005.req"), std::string::npos) << statusText();
    press(Key::Down);
    press(Key::Down);
    EXPECT_NE(statusText().find("Angekommen: /fido/in/here.zip (1003 Byte)"), std::string::npos) << statusText();
    // The arrival's time and path, to the right.
    press(Key::Right);
    press(Key::Right);
    press(Key::Right);
    press(Key::Right);
    press(Key::Right);
    press(Key::Right);
    // Six steps of ten columns cut 60 off the left. The written date starts at column 58 and so
    // loses two characters; the arrival's date at 73 and the path at 88 come into view whole.
    EXPECT_EQ(historyRowText(2, 50), ".03.25 13:05 01.03.25 14:05 /fido/in/here.zip     ");
}

TEST_F(HistoryWindowTest, AnEmptyHistorySaysSoAndEveryCommandDoesNothing)
{
    openHistoryWindow();
    EXPECT_NE(statusText().find("Im Verlauf steht noch kein Request."), std::string::npos);
    for (Key key : {Key::Insert, Key::Delete, Key::Space, Key::Up, Key::Down, Key::PageUp, Key::PageDown, Key::Home,
                    Key::End})
        press(key);
    press(Key::Delete, Ctrl);
    type('\r');
    type('+');
    EXPECT_EQ(historyPosition(), (Position{0, 0}));
    EXPECT_TRUE(recordedMessageBoxes().empty());
    // No key may create the history file just by being pressed.
    EXPECT_FALSE(std::filesystem::exists(historyPath));
    EXPECT_TRUE(history().isOpen());
}

TEST_F(HistoryWindowTest, CursorKeysSpaceAndTheMouseWorkAsInTheRequestWindow)
{
    addNumbered(30);
    openHistoryWindow();
    ASSERT_EQ(historyRows(), 18u) << "a maximised window on 80 x 25";
    // 30 records in 18 rows give a greatest top of 12. 19 steps down are 17 for the cursor and 2
    // for the list, hence {2, 17}; the second PageDown would reach 18 and is cut to 12.
    const struct {
        std::vector<Key> keys;
        Position expected;
    } cases[] = {
        {std::vector<Key>(19, Key::Down), {2, 17}}, {{Key::PageDown, Key::PageDown}, {12, 17}},
        {{Key::End, Key::PageUp}, {12, 0}},         {{Key::End, Key::Home}, {0, 0}},
        {{Key::End, Key::Up}, {12, 16}},
    };
    for (const auto& c : cases) {
        // Brings each case back to the first record, so the cases do not depend on their order.
        press(Key::Home);
        press(Key::PageUp);
        for (Key key : c.keys)
            press(key);
        EXPECT_EQ(historyPosition(), c.expected) << c.keys.size() << " keys";
        // The file name starts at column 32. 13 characters are compared, padding included, so that
        // remains of a longer name would show.
        EXPECT_EQ(historyRowText(0, 45).substr(32, 13),
                  "F" + std::to_string(c.expected.top) + ".ZIP" +
                      std::string(13 - 5 - std::to_string(c.expected.top).size(), ' '));
        for (uint32_t row = 0; row < historyRows(); ++row)
            EXPECT_EQ(historyHighlighted(row), row == c.expected.cursor) << "row " << row;
    }

    press(Key::Home);
    press(Key::Space);
    EXPECT_EQ(historyPosition(), (Position{0, 1}));
    EXPECT_EQ(historyCell(0).foreground, deviceColour(CLR_RED, false));
    type('+');
    EXPECT_EQ(markedRows().size(), 30u);
    type('-');
    EXPECT_TRUE(markedRows().empty());

    // Gives the middle of a row in window coordinates, packed as a mouse message carries them,
    // since the messages below go straight to the client window and not through the device.
    auto at = [&](uint32_t row) {
        const TextWindow& text = *history().textWindow;
        SWP size{};
        WinQueryWindowPos(text.window, &size);
        return MPFROM2SHORT(USHORT(text.leftMargin + 1),
                            USHORT(size.cy - text.topMargin - LONG(row) * text.pitch() - text.pitch() / 2));
    };
    auto send = [&](ULONG message, MPARAM point) {
        WinPostMsg(history().clientWindow, message, point, 0);
        settle();
    };
    send(WM_BUTTON1DOWN, at(2));
    // The button press has marked row 2, so the first move, still on it, changes nothing. 3 and 4
    // are marked on entry and 3 is unmarked on the way back.
    for (uint32_t row : {2u, 3u, 4u, 3u})
        send(WM_MOUSEMOVE, at(row));
    send(WM_BUTTON1UP, at(3));
    EXPECT_EQ(markedRows(), (std::vector<std::string>{"F2.ZIP", "F4.ZIP"})) << "row 3 was entered twice";
    EXPECT_EQ(historyPosition(), (Position{0, 3}));
    // Takes out only the record under the mouse, though F2 and F4 are still marked. F8 moves up
    // into index 7.
    send(WM_BUTTON2DBLCLK, at(7));
    EXPECT_EQ(namesInFile().size(), 29u);
    EXPECT_EQ(namesInFile()[7], "F8.ZIP") << "the record double-clicked left the history";
}

TEST_F(HistoryWindowTest, DeleteAndCtrlDeleteTakeRecordsOutOfTheHistoryFile)
{
    addNumbered(5);
    openHistoryWindow();
    press(Key::Down);
    // Delete takes out the cursor's record F1. The cursor keeps its row, where F2 has moved up.
    press(Key::Delete);
    EXPECT_EQ(namesInFile(), (std::vector<std::string>{"F0.ZIP", "F2.ZIP", "F3.ZIP", "F4.ZIP"}));
    EXPECT_EQ(historyRowText(1, 45).substr(32, 13), "F2.ZIP       ");
    EXPECT_TRUE(historyHighlighted(1));
    // Marks F2 and F3 and leaves the cursor on F4 in row 3. Ctrl+Delete takes out the marked two,
    // and the cursor follows F4 up to row 1.
    press(Key::Space);
    press(Key::Space);
    press(Key::Delete, Ctrl);
    EXPECT_EQ(namesInFile(), (std::vector<std::string>{"F0.ZIP", "F4.ZIP"}));
    EXPECT_EQ(historyRowText(1, 45).substr(32, 13), "F4.ZIP       ");
    EXPECT_EQ(historyPosition(), (Position{0, 1}));

    // A history that cannot be written keeps its records, and so does the window.
    {
        // Lives only for this block, so that the directory is read-only for the one key press and
        // the checks come after it. Where the protection does not take hold, the test is skipped,
        // because the deletion would succeed.
        ReadOnlyDirectory readOnly(directory.path);
        if (!readOnly.holds())
            GTEST_SKIP() << "the file system cannot be made read-only";
        press(Key::Delete);
    }
    EXPECT_EQ(namesInFile(), (std::vector<std::string>{"F0.ZIP", "F4.ZIP"}));
    EXPECT_EQ(history().rows.count(), 2u);
    EXPECT_NE(statusText().find("Der Verlauf " + historyPath), std::string::npos) << statusText();
}

TEST_F(HistoryWindowTest, InsertRequestsAFileThatDidNotArriveAgainAndNothingElse)
{
    // A directory of its own, apart from the history file, so that is_empty() below shows that the
    // two refused requests wrote nothing.
    const std::filesystem::path outbound = directory.path / "OUTBOUND";
    std::filesystem::create_directories(outbound);
    application->config.outboundPath = (outbound.string() + "/").c_str();
    application->config.binkleyOutbound = 1;
    application->config.akas.append(new AkaEntry("2:240/1"));
    addRecord(record("HERE.ZIP", RequestRecord::State::Arrived));
    addRecord(record("OPEN.ZIP", RequestRecord::State::PickedUp));
    addRecord(record("GONE.ZIP", RequestRecord::State::NotArrived));
    openHistoryWindow();

    press(Key::Insert);
    EXPECT_NE(statusText().find("Die Datei ist schon angekommen."), std::string::npos) << statusText();
    press(Key::Down);
    press(Key::Insert);
    EXPECT_NE(statusText().find("Der Request wartet noch auf die Datei."), std::string::npos) << statusText();
    EXPECT_TRUE(std::filesystem::is_empty(outbound));

    press(Key::Down);
    press(Key::Insert);
    EXPECT_TRUE(recordedMessageBoxes().empty());
    // The name is made of net and node in hexadecimal, four digits each: 240 is 00f0 and 5 is
    // 0005. The empty .flo beside the request is expected as well.
    EXPECT_EQ(readWholeFile((outbound / "00f00005.req").string()), "GONE.ZIP\r\n");
    EXPECT_EQ(readWholeFile((outbound / "00f00005.flo").string()), "");
    // Asking again appends a new record and leaves the old one as it was, so GONE.ZIP stands in
    // the history twice, at 2 and 3.
    const std::vector<RequestRecord> records = application->requestHistory.load();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].state, RequestRecord::State::NotArrived) << "the record given up stays";
    EXPECT_EQ(records[3].fileName, "GONE.ZIP");
    EXPECT_EQ(records[3].state, RequestRecord::State::Written);
    EXPECT_EQ(history().rows.count(), 4u) << "the new record is shown at once";
    EXPECT_EQ(historyRowText(3, 45).substr(0, 13), "geschrieben  ");
    EXPECT_NE(statusText().find("GONE.ZIP ist erneut bei 2:240/5 angefordert."), std::string::npos) << statusText();
}

TEST_F(HistoryWindowTest, EnterShowsTheLineInItsListsViewOpenOrNot)
{
    const std::string list = "Neue Dateien\r\n"
                             "FILES.ZIP   1000  01-02-95  Die Liste\r\n"
                             "TOOLS.ARJ   2048  03-04-96  Werkzeuge\r\n";
    // Must be written before the record is made, which takes the file's size. The catalogue entry
    // below carries the same file name as the record.
    directory.write("NODE5.LST", list);
    application->config.fileLists.append(
        new FileListDef("2:240/5", "Eine Box", "NODE5.LST", "", "GX[[*]", "*Area: *", ""));
    // Where the TOOLS.ARJ line begins in bytes, line ends counted: 14 for the first line and 39
    // for the second. Changing the text above changes this too.
    constexpr uint32_t toolsOffset = 14 + 39;
    addRecord(record("TOOLS.ARJ", RequestRecord::State::Arrived, "NODE5.LST", toolsOffset));
    addRecord(record("MANUAL.ZIP"));
    openHistoryWindow();

    type('\r');
    ASSERT_TRUE(eventually([this] { return readyView() != nullptr; })) << "a view of the catalogue's entry opened";
    settle();
    FileListView* view = readyView();
    EXPECT_EQ(view->cursor.offsetOf(view->cursor.top()), toolsOffset);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), view->frame.load());

    // With the view open, its page moves back to the line.
    WinPostMsg(view->client, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 0), MPFROM2SHORT(0, VK_HOME));
    settle();
    ASSERT_EQ(view->cursor.top(), 0u);
    openHistoryWindow();
    type('\r');
    {
        // The list of open views is read under its lock, and the block lets go of it again before
        // the next checks. A count of 1 shows that the open view was used and no second one was
        // made.
        std::lock_guard<std::mutex> hold(application->openViews.lock);
        EXPECT_EQ(application->openViews.count(), 1u);
    }
    EXPECT_EQ(view->cursor.offsetOf(view->cursor.top()), toolsOffset);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), view->frame.load());

    openHistoryWindow();
    // The second record was made without a list file, so there is no line to show and the status
    // line says so.
    press(Key::Down);
    type('\r');
    EXPECT_NE(statusText().find("Dieser Request stammt aus keiner FileListe."), std::string::npos) << statusText();
}

TEST_F(HistoryWindowTest, AChangedHistoryIsShownAsItIsNow)
{
    addNumbered(3);
    openHistoryWindow();
    press(Key::Down);
    // The watch moves a record on, another writer takes one out and adds one.
    application->requestHistory.update([](std::vector<RequestRecord>& records) {
        records[1].state = RequestRecord::State::PickedUp;
        records.pop_back();
        return true;
    });
    addRecord(record("NEW.ZIP"));
    // The test changed the file itself, so it also sends the message that tells the window.
    WinPostMsg(history().clientWindow, WMU_HISTORY_CHANGED, 0, 0);
    settle();
    EXPECT_EQ(history().rows.count(), 3u);
    EXPECT_EQ(historyPosition(), (Position{0, 1}));
    EXPECT_EQ(historyRowText(1, 45), "abgeholt         2:240/5        F1.ZIP       ");
    EXPECT_EQ(historyRowText(2, 45).substr(32, 13), "NEW.ZIP      ");
    EXPECT_TRUE(historyHighlighted(1));
    EXPECT_NE(statusText().find("Vom Mailer abgeholt aus /out/00f00005.req"), std::string::npos) << statusText();
}

TEST_F(HistoryWindowTest, TheWindowFollowsTheTerminalsSize)
{
    addNumbered(60);
    openHistoryWindow();
    press(Key::End);
    EXPECT_EQ(historyPosition(), (Position{42, 17}));
    // 36 rows now, seven less than the screen's lines. The top stays at 42 although rows below the
    // last record remain blank; only Home and End lead to the new greatest top, 60 - 36 = 24.
    device.resize(132, 43);
    settle();
    EXPECT_EQ(historyRows(), 36u);
    EXPECT_EQ(historyPosition(), (Position{42, 17}));
    EXPECT_EQ(historyRowText(17, 45).substr(32, 13), "F59.ZIP      ");
    press(Key::Home);
    press(Key::End);
    EXPECT_EQ(historyPosition(), (Position{24, 35}));
    device.resize(80, 25);
    settle();
    EXPECT_EQ(historyRows(), 18u);
    // Row 35 no longer exists, so the cursor moves up to the last row. The top stays, which puts
    // the cursor on record 24 + 17 = 41 instead of 59.
    EXPECT_EQ(historyPosition(), (Position{24, 17})) << "the cursor stays inside the rows";
    EXPECT_TRUE(historyHighlighted(17));
    EXPECT_EQ(historyRowText(17, 45).substr(32, 13), "F41.ZIP      ");
}

} // namespace
