/*
 * Drives the catalogue's main window from outside: a test starts the program on a text screen of
 * chosen size, sends keys, mouse actions or scroll-bar messages, and waits with settle() before it
 * looks. It then compares the position the cursor object holds with what the screen cells and the
 * scroll bars show, so that a right position drawn wrongly is noticed too. The expected numbers
 * follow from the row count, which is six less than the screen's lines, and from the greatest top
 * index, entries minus rows.
 */
#include "support/ProgramFixture.h"

#include "platform/pm/Controls.h"
#include "resources/CommandIds.h"

#include <cstring>
#include <string>

namespace {

// The catalogue in a window of ten text rows (a screen of 16 lines).
class MainWindowTest : public ProgramFixture {
protected:
    // The screen gets its size before the program starts, so the window comes up with ten rows. A
    // failed ASSERT here leaves only this helper; the calling test still runs on.
    void startWith(int entries, uint16_t activationOnly = 0)
    {
        device.resize(80, 16);
        start([entries, activationOnly](Application& application) {
            fillCatalogue(application.config, entries);
            application.config.activationOnly = activationOnly;
        });
        ASSERT_EQ(rows(), 10u);
    }
    uint32_t topIndex() { return mainWindow().cursor.topIndex(); }
    uint32_t cursorRow() { return mainWindow().cursor.cursorRow(); }
    // The node shown in a row, "" for none.
    std::string nodeIn(uint32_t row)
    {
        std::string text = rowText(row, 20);
        return text.substr(0, text.find(' '));
    }
    // Waits after the one key, so the state can be read at once. Loops that call device.pressKey()
    // directly queue several keys and settle once at the end.
    void press(Key key, uint8_t modifiers = NoModifier)
    {
        device.pressKey(key, modifiers);
        settle();
    }
    bool marked(int index)
    {
        return config().fileLists.at(uint32_t(index))->flags & FileListDef::Marked;
    }
    std::vector<int> markedEntries()
    {
        std::vector<int> found;
        for (uint32_t i = 0; i < config().fileLists.count(); ++i)
            if (marked(int(i)))
                found.push_back(int(i));
        return found;
    }
    int screenRow(uint32_t row) { return firstTextRow + int(row); }
    // SBM_QUERYPOS answers with the position in the low word. SBM_QUERYRANGE puts the first
    // position in the low word and the last in the high one, hence SHORT2FROMMR below.
    SHORT scrollPosition(HWND bar) { return SHORT(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, 0, 0))); }
    SHORT scrollLast(HWND bar) { return SHORT(SHORT2FROMMR(WinSendMsg(bar, SBM_QUERYRANGE, 0, 0))); }
};

TEST_F(MainWindowTest, RowsShowAllColumnsWithCursorAndMarkColours)
{
    device.resize(80, 16);
    start([](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/5", "Nordlicht", "NORDLICH.LST"));
        FileListDef* marked = catalogueEntry("1:105/42", "Dragon", "C:\\LISTS\\DRAGON.ZIP");
        marked->archiveMember = "FILES.BBS";
        marked->flags = FileListDef::Marked;
        application.config.fileLists.append(marked);
    });
    // The columns start at 0, 21 and 72: 7 characters and 14 blanks, then 9 and 42. Only four
    // characters of the file name fit into the 76 read.
    EXPECT_EQ(rowText(0, 76), "2:240/5              Nordlicht" + std::string(42, ' ') + "NORD")
        << "cut at the window's right edge";
    EXPECT_EQ(rowCell(0).background, LightCyan) << "the cursor row";
    EXPECT_EQ(rowCell(0).foreground, Black);
    EXPECT_EQ(rowCell(1).background, White);
    EXPECT_EQ(rowCell(1).foreground, LightRed) << "a marked list";
    EXPECT_EQ(nodeIn(2), "") << "no third entry";

    press(Key::Right);
    EXPECT_EQ(mainWindow().cursor.columnOffset(), 10);
    EXPECT_EQ(rowText(0, 20), "           Nordlicht");
    // Six more steps of ten columns make the offset 70. The list file's column at 72 then begins
    // two cells in, and the archive member at 93 follows it.
    for (int i = 0; i < 6; ++i)
        press(Key::Right);
    EXPECT_EQ(rowText(1, 32), "  C:\\LISTS\\DRAGON.ZIP  FILES.BBS")
        << "list file and archive member, each in a column of 21";
}

TEST_F(MainWindowTest, RightArrowEndsAtColumn256WhereRowsShowOneBlank)
{
    startWith(3);
    // 26 steps of ten would reach 260; the offset stops at 256, which is position 100 on the
    // horizontal bar.
    for (int i = 0; i < 26; ++i)
        device.pressKey(Key::Right);
    settle();
    EXPECT_EQ(mainWindow().cursor.columnOffset(), 256);
    EXPECT_EQ(rowCell(0, 0).background, LightCyan) << "one blank cell in cyan on the cursor row";
    EXPECT_EQ(rowCell(0, 1).background, White);
    EXPECT_EQ(rowCell(1, 0).background, White);
    EXPECT_EQ(scrollPosition(mainWindow().scrollBars.horizontal), 100);
    // 30 steps are more than the 26 needed to get back from 256, so this also checks the stop at
    // 0.
    for (int i = 0; i < 30; ++i)
        device.pressKey(Key::Left);
    settle();
    EXPECT_EQ(mainWindow().cursor.columnOffset(), 0);
    EXPECT_EQ(nodeIn(0), "2:240/0");
}

TEST_F(MainWindowTest, PagingMovesTheCursorFirstThenThePage)
{
    startWith(25);
    struct Step {
        Key key;
        uint32_t top;
        uint32_t cursor;
    };
    // The steps build on each other, so their order matters. With 25 entries in 10 rows the
    // greatest top is 15: the first PageDown takes the cursor to row 9, the second moves the top
    // to 10, and the third is cut from 20 to 15. PageUp mirrors this: row 0 first, then tops 5 and
    // 0.
    const Step steps[] = {
        {Key::PageDown, 0, 9},  {Key::PageDown, 10, 9}, {Key::PageDown, 15, 9}, {Key::PageDown, 15, 9},
        {Key::PageUp, 15, 0},   {Key::PageUp, 5, 0},    {Key::PageUp, 0, 0},    {Key::PageUp, 0, 0},
        {Key::End, 15, 9},      {Key::Home, 0, 0},      {Key::End, 15, 9},      {Key::Up, 15, 8},
        {Key::Home, 0, 0},      {Key::Home, 0, 0},
    };
    int step = 0;
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(topIndex(), s.top) << "step " << step;
        EXPECT_EQ(cursorRow(), s.cursor) << "step " << step;
        EXPECT_EQ(nodeIn(0), "2:240/" + std::to_string(s.top)) << "step " << step;
        EXPECT_EQ(device.cell(10, screenRow(s.cursor)).background, LightCyan) << "step " << step;
        ++step;
    }
}

TEST_F(MainWindowTest, LineStepsScrollUnderTheCursorAndKeepTheColoursRight)
{
    startWith(25);
    // Nine of the twelve steps take the cursor from row 0 to row 9, and the other three scroll the
    // list to top 3.
    for (int i = 0; i < 12; ++i)
        device.pressKey(Key::Down);
    settle();
    EXPECT_EQ(topIndex(), 3u);
    EXPECT_EQ(cursorRow(), 9u);
    // Every row is checked, because a scroll that moves drawn lines could leave the cursor colour
    // behind on a row the cursor has left.
    for (uint32_t row = 0; row < 10; ++row) {
        EXPECT_EQ(nodeIn(row), "2:240/" + std::to_string(3 + row));
        EXPECT_EQ(rowCell(row).background, row == 9 ? LightCyan : White) << row;
    }
    for (int i = 0; i < 12; ++i)
        device.pressKey(Key::Up);
    settle();
    EXPECT_EQ(topIndex(), 0u);
    EXPECT_EQ(cursorRow(), 0u);
    for (uint32_t row = 0; row < 10; ++row) {
        EXPECT_EQ(nodeIn(row), "2:240/" + std::to_string(row));
        EXPECT_EQ(rowCell(row).background, row == 0 ? LightCyan : White) << row;
    }
    EXPECT_EQ(scrollPosition(mainWindow().scrollBars.vertical), 0);
}

// Clicks that follow each other as fast as a user clicks count as double
// clicks; on an arrow each of them is one more step.
TEST_F(MainWindowTest, EachQuickClickOnAScrollBarArrowStepsOneLine)
{
    startWith(25);
    const int barColumn = 79, upRow = screenRow(0) - 1;
    int downRow = upRow + 1;
    // The lower arrow's row depends on the window's height, so it is searched for on the screen.
    // The limit of 16 ends the loop when there is none.
    while (downRow < 16 && device.text(barColumn, downRow, 1) != "▼")
        ++downRow;
    ASSERT_EQ(device.text(barColumn, upRow, 1), "▲");
    ASSERT_LT(downRow, 16) << "no arrow at the bottom of the bar";
    for (int i = 0; i < 12; ++i)
        device.click(barColumn, downRow);
    settle();
    EXPECT_EQ(topIndex(), 3u);
    EXPECT_EQ(cursorRow(), 9u);
    EXPECT_EQ(nodeIn(0), "2:240/3");
    // Nine clicks bring the cursor up to row 0 and two scroll the top from 3 to 1. A click
    // swallowed as the second half of a double click would leave a higher top.
    for (int i = 0; i < 11; ++i)
        device.click(barColumn, upRow);
    settle();
    EXPECT_EQ(topIndex(), 1u);
    EXPECT_EQ(cursorRow(), 0u);
    EXPECT_EQ(nodeIn(0), "2:240/1");
}

// With no entries there is nothing for the cursor to stand on: it has to stay at row 0, and Space
// and Enter must find nothing to mark or open.
TEST_F(MainWindowTest, AnEmptyCatalogueShowsNothingAndIgnoresTheKeys)
{
    startWith(0);
    for (Key key : {Key::Down, Key::End, Key::PageDown, Key::Space, Key::Enter, Key::Up})
        press(key);
    EXPECT_EQ(rowText(0, 40), std::string(40, ' '));
    EXPECT_EQ(cursorRow(), 0u);
    EXPECT_EQ(scrollPosition(mainWindow().scrollBars.vertical), 0);
    EXPECT_EQ(scrollLast(mainWindow().scrollBars.vertical), 0) << "a full-size thumb leaves no range";
    EXPECT_EQ(openViewCount(program()), 0u);
}

TEST_F(MainWindowTest, ScrollBarsFollowTheCatalogue)
{
    startWith(40);
    HWND vertical = mainWindow().scrollBars.vertical;
    EXPECT_EQ(scrollLast(vertical), 75) << "10 rows of 40 entries: a thumb of 25";
    press(Key::End);
    EXPECT_EQ(scrollPosition(vertical), 75);
    // The bar's 75 positions stand for the tops 0 to 30, so 50 gives 50 * 30 / 75 = 20. The cursor
    // keeps row 9, where End had put it, and the line step below relies on that.
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(50, SB_SLIDERPOSITION));
    settle();
    EXPECT_EQ(topIndex(), 20u);
    EXPECT_EQ(nodeIn(0), "2:240/20");
    EXPECT_EQ(scrollPosition(vertical), 50);
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(0, SB_LINEDOWN));
    settle();
    EXPECT_EQ(topIndex(), 21u) << "the cursor stayed on the last row, so the list moved";
    // The first page step only takes the cursor from row 9 to row 0; the second moves the top from
    // 21 to 11. The position is then 11 * 75 / 30 = 27.5, cut to 27.
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(0, SB_PAGEUP));
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(0, SB_PAGEUP));
    settle();
    EXPECT_EQ(topIndex(), 11u);
    EXPECT_EQ(cursorRow(), 0u);
    EXPECT_EQ(scrollPosition(vertical), 27);
    WinPostMsg(client(), WM_HSCROLL, 0, MPFROM2SHORT(50, SB_SLIDERPOSITION));
    settle();
    EXPECT_EQ(mainWindow().cursor.columnOffset(), 128);
    EXPECT_EQ(scrollPosition(mainWindow().scrollBars.horizontal), 50);
}

// SB_SLIDERTRACK arrives while the slider is being dragged, SB_SLIDERPOSITION when it is let go.
// Only the first depends on scrollTracking, which is read anew for each message, as the switch in
// mid-test shows.
TEST_F(MainWindowTest, SliderTrackingFollowsOnlyWhenSwitchedOn)
{
    startWith(90);
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(50, SB_SLIDERTRACK));
    settle();
    EXPECT_EQ(topIndex(), 0u) << "tracking is off";
    config().scrollTracking = 1;
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(50, SB_SLIDERTRACK));
    settle();
    // 90 entries in 10 rows: the slider's 89 positions stand for the tops 0 to 80.
    EXPECT_EQ(topIndex(), 44u) << "the first track message jumps";
    // Tops are cut to whole numbers: 52 * 80 / 89 = 46.7 gives 46, and 80 below gives 71. Jumping
    // and line-by-line scrolling must end on the same rows.
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(52, SB_SLIDERTRACK));
    settle();
    EXPECT_EQ(topIndex(), 46u) << "a small step moves line by line";
    EXPECT_EQ(nodeIn(0), "2:240/46");
    EXPECT_EQ(nodeIn(9), "2:240/55");
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(80, SB_SLIDERTRACK));
    settle();
    EXPECT_EQ(topIndex(), 71u) << "a large one jumps";
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(10, SB_SLIDERPOSITION));
    settle();
    EXPECT_EQ(topIndex(), 8u);
    EXPECT_EQ(nodeIn(0), "2:240/8");
}

// With 2000 entries ten rows are half a percent, which the thumb's size rounds down to 0. Position
// 100 must still mean top 1990 and not 2000, in both directions.
TEST_F(MainWindowTest, TheSliderAtItsEndShowsTheLastFullPageAndEndPutsItThere)
{
    startWith(2000);
    HWND vertical = mainWindow().scrollBars.vertical;
    EXPECT_EQ(scrollLast(vertical), 100) << "a thumb of 0 percent";
    press(Key::End);
    EXPECT_EQ(scrollPosition(vertical), 100) << "the thumb is not at the bottom at the end";
    press(Key::Home);
    WinPostMsg(client(), WM_VSCROLL, 0, MPFROM2SHORT(100, SB_SLIDERPOSITION));
    settle();
    EXPECT_EQ(topIndex(), 1990u);
    EXPECT_EQ(nodeIn(9), "2:240/1999") << "the last position does not show the last full page";
    EXPECT_EQ(scrollPosition(vertical), 100);
}

TEST_F(MainWindowTest, SpaceMarksAndMovesOnButStaysOnTheLastEntry)
{
    startWith(3);
    press(Key::Space);
    press(Key::Space);
    EXPECT_EQ(markedEntries(), (std::vector<int>{0, 1}));
    EXPECT_EQ(cursorRow(), 2u);
    press(Key::Space);
    EXPECT_EQ(cursorRow(), 2u);
    // The cursor has not left the last entry, so this Space takes back the mark the previous one
    // set.
    press(Key::Space);
    EXPECT_EQ(markedEntries(), (std::vector<int>{0, 1})) << "the last one twice: marked and unmarked";
    EXPECT_EQ(rowCell(0).foreground, LightRed);
    // Plus marks every list and minus unmarks every list, wherever the cursor is; neither needs
    // the entries to be in the same state before.
    device.typeCharacter('+');
    settle();
    EXPECT_EQ(markedEntries(), (std::vector<int>{0, 1, 2}));
    device.typeCharacter('-');
    settle();
    EXPECT_TRUE(markedEntries().empty());
    EXPECT_EQ(rowCell(0).foreground, Black);
}

TEST_F(MainWindowTest, DraggingTogglesEachRowItCrosses)
{
    startWith(20);
    device.mousePress(10, screenRow(1));
    for (uint32_t row = 2; row <= 5; ++row)
        device.mouseMove(10, screenRow(row));
    // Another column of the same row: entering a row toggles it, moving about inside it does not.
    device.mouseMove(11, screenRow(5));
    device.mouseRelease(11, screenRow(5));
    settle();
    EXPECT_EQ(markedEntries(), (std::vector<int>{1, 2, 3, 4, 5})) << "five rows, each toggled once";
    EXPECT_EQ(cursorRow(), 5u);

    // The press marks 7, the move marks 8, and coming back to 7 unmarks it. Row 6 is left alone,
    // so the earlier drag does not run on into this one.
    device.mousePress(10, screenRow(7));
    device.mouseMove(10, screenRow(8));
    device.mouseMove(10, screenRow(7));
    device.mouseRelease(10, screenRow(7));
    settle();
    EXPECT_EQ(markedEntries(), (std::vector<int>{1, 2, 3, 4, 5, 8})) << "7 toggled twice, 8 once";
    device.mouseMove(10, screenRow(9), MouseButton::None);
    settle();
    EXPECT_EQ(cursorRow(), 7u) << "moving without the button does nothing";
}

TEST_F(MainWindowTest, ADoubleClickTogglesOnceMoreAndOpensTheList)
{
    // The entries name a file that really exists, so the double click has a list to open.
    const std::string list = directory.write("A.LST", "FILE.ZIP   1234  Eine Datei\r\n");
    device.resize(80, 16);
    start([&list](Application& application) {
        for (const char* node : {"2:240/0", "2:240/1", "2:240/2"})
            application.config.fileLists.append(catalogueEntry(node, "Box", list.c_str()));
        application.config.activationOnly = 0;
    });
    device.doubleClick(10, screenRow(1));
    settle();
    EXPECT_TRUE(markedEntries().empty()) << "the first click's toggle is undone";
    EXPECT_TRUE(eventually([&] { return openViewCount(program()) == 1; })) << "a view opens";
}

TEST_F(MainWindowTest, TheClickThatActivatesDoesNotMark)
{
    // The 1 switches activationOnly on; other tests here start with 0, so that a first click
    // already marks.
    startWith(3, 1);
    // A second window on a thread of its own takes the activation away from the program. The
    // ASSERT_NE below makes sure of it, since otherwise the next click would not be an activating
    // one.
    WindowThread other([] {
        ULONG flags = FCF_TITLEBAR;
        HWND ignored;
        HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "Anderes", 0, NULLHANDLE, 0,
                                        &ignored);
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 160, 40, SWP_MOVE | SWP_SIZE | SWP_ACTIVATE);
    });
    settle();
    ASSERT_NE(WinQueryActiveWindow(HWND_DESKTOP), program().frameWindow.load());
    device.click(30, screenRow(2));
    settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), program().frameWindow.load());
    EXPECT_TRUE(markedEntries().empty()) << "the activating click only activates";
    // Device time moves on between the two clicks on the same cell, which keeps them apart.
    device.advanceTime(100);
    settle();
    device.click(30, screenRow(2));
    settle();
    EXPECT_EQ(markedEntries(), std::vector<int>{2}) << "later clicks mark";
    other.stop();
}

TEST_F(MainWindowTest, ResizingKeepsTheCursorOnAVisibleEntry)
{
    startWith(12);
    press(Key::End);
    EXPECT_EQ(topIndex(), 2u);
    EXPECT_EQ(cursorRow(), 9u);
    device.resize(80, 12);
    settle();
    EXPECT_EQ(rows(), 6u);
    EXPECT_EQ(cursorRow(), 5u) << "onto the last visible row";
    // 19 rows hold all 12 entries, so the greatest top is 0 and the list must move back from top 2
    // rather than leave blank rows below its end.
    device.resize(80, 25);
    settle();
    EXPECT_EQ(rows(), 19u);
    EXPECT_EQ(topIndex(), 0u) << "every entry fits";
    EXPECT_EQ(nodeIn(0), "2:240/0");
    EXPECT_EQ(nodeIn(11), "2:240/11");
}

} // namespace
