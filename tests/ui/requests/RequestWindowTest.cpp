/*
 * Drives the request window through keys, mouse and scroll bar messages and calls from other
 * threads, then compares the cursor state, the device's cells and the pending list. A test usually
 * fills the list first and opens the window after that, because the window reads the list when it
 * opens and later needs a notice of changes. The fixture's press, type and post let the window
 * come to rest before they return, so state may be read directly after them. Positions are pairs
 * of the first entry on the page and the cursor's row within it; their sum is the entry under the
 * cursor.
 */
#include "platform/pm/MessageBox.h"
#include "platform/screen/CodePage.h"
#include "resources/CommandIds.h"
#include "ui/WindowMessages.h"

#include "RequestWindowFixture.h"

#include <thread>

namespace {

class RequestWindowTest : public RequestWindowFixture {};

// The text columns are 15 characters wide: address at 0, name at 15, size at 30, description at
// 45. The sum is 200 KB plus twice 3 GB, 6442655744 bytes, and shows as 6144 MB with the remainder
// dropped. A sum kept in 32 bits would wrap and show far less. TOOLS.ARJ is unmarked and stays out
// of both count and sum.
TEST_F(RequestWindowTest, ShowsEachRequestAndTheSummaryOfTheMarkedOnes)
{
    add("FILES.ZIP", 204800, true, "2:240/5", "Die Liste\r\nzweite Zeile");
    add("TOOLS.ARJ", 100, false, "2:240/6", "Werkzeuge");
    add("BIG.ZIP", 3u << 30, true); // the sum passes 32 bits
    add("HUGE.ZIP", 3u << 30, true);
    openRequestWindow();

    EXPECT_EQ(rowText(0, 57), "2:240/5        FILES.ZIP      200 KB         Die Liste   ");
    EXPECT_EQ(rowText(1, 54), "2:240/6        TOOLS.ARJ      100 Byte       Werkzeuge");
    // The description's text after its line break must not reach the screen.
    EXPECT_EQ(rowOf("zweite"), -1);
    EXPECT_EQ(firstCell(0).foreground, deviceColour(CLR_RED, false));
    EXPECT_EQ(firstCell(1).foreground, deviceColour(CLR_DEFAULT, false));
    EXPECT_TRUE(highlighted(0));
    EXPECT_FALSE(highlighted(1));
    EXPECT_NE(summaryText().find("         3 Requests markiert mit insgesamt         6144 MB"), std::string::npos);
}

// With no entry under the cursor, neither a key nor a character may move the position off 0, 0,
// raise a message box or close the window. The position matters because an index computed as count
// minus one would wrap here, its type being unsigned.
TEST_F(RequestWindowTest, AnEmptyListShowsAZeroSummaryAndEveryCommandDoesNothing)
{
    openRequestWindow();
    EXPECT_NE(summaryText().find("         0 Requests markiert mit insgesamt          0 Byte"), std::string::npos);
    for (Key key : {Key::Insert, Key::Delete, Key::F11, Key::Space, Key::Up, Key::Down, Key::PageUp, Key::PageDown,
                    Key::Home, Key::End})
        press(key);
    press(Key::Insert, Ctrl);
    press(Key::Delete, Ctrl);
    type('+');
    EXPECT_EQ(position(), (Position{0, 0}));
    EXPECT_TRUE(recordedMessageBoxes().empty());
    EXPECT_TRUE(window().isOpen());
    EXPECT_NE(summaryText().find("         0 Requests markiert"), std::string::npos);
}

// With 18 rows and 30 entries the last full page starts at 30 - 18 = 12. PageDown first takes the
// cursor to row 17 and moves the page only from there: 0 + 18 is cut to 12. PageUp likewise goes
// to row 0 first, then back by a page: with 40 entries End gives top 22, and the second PageUp
// gives 22 - 18 = 4. A list shorter than the page never scrolls, so with 5 entries the cursor ends
// at row 4.
TEST_F(RequestWindowTest, CursorKeysMoveThePageAndTheCursorByTheRules)
{
    const struct {
        int entries;
        std::vector<Key> keys;
        Position expected;
    } cases[] = {
        {30, {Key::Down, Key::Down}, {0, 2}},
        {30, std::vector<Key>(17, Key::Down), {0, 17}},
        {30, std::vector<Key>(19, Key::Down), {2, 17}}, // the page moves under the cursor
        {30, {Key::PageDown}, {0, 17}},
        {30, {Key::PageDown, Key::PageDown}, {12, 17}}, // the last full page
        {30, {Key::PageDown, Key::PageDown, Key::PageDown}, {12, 17}},
        {30, {Key::End}, {12, 17}},
        {30, {Key::End, Key::PageUp}, {12, 0}},
        {30, {Key::End, Key::PageUp, Key::PageUp}, {0, 0}},
        {40, {Key::End, Key::PageUp, Key::PageUp}, {4, 0}},
        {30, {Key::End, Key::Home}, {0, 0}},
        {30, {Key::Down, Key::Home}, {0, 0}},
        {30, {Key::Up}, {0, 0}},
        {30, {Key::End, Key::Up}, {12, 16}},
        {30, {Key::End, Key::PageUp, Key::Up}, {11, 0}},
        {5, {Key::PageDown}, {0, 4}},
        {5, {Key::End, Key::Down, Key::PageDown}, {0, 4}},
    };
    for (const auto& c : cases) {
        // The window is closed before the list is refilled, so that each case starts from a newly
        // opened window at 0, 0 and not from the last case's position.
        closeEverything();
        clearRequests();
        addNumbered(c.entries);
        openRequestWindow();
        // The expected positions in the table hold only for a page of 18 rows, so another size
        // ends the test here and does not fail case by case.
        ASSERT_EQ(rows(), 18u) << "a maximised window on 80 x 25";
        for (Key key : c.keys)
            press(key);
        const Position now = position();
        EXPECT_EQ(now, c.expected) << c.entries << " entries, " << c.keys.size() << " keys";
        // The name is cut out of columns 15 to 29 and compared with its padding. For top 12 that
        // is F12.ZIP, seven characters, and 15 - 5 - 2 = 8 blanks, so remains of a longer name
        // drawn there before would show.
        EXPECT_EQ(rowText(0, 45).substr(15, 15), "F" + std::to_string(now.top) + ".ZIP" +
                                                     std::string(15 - 5 - std::to_string(now.top).size(), ' '));
        // All rows are checked, as a cursor bar left behind on its old row would otherwise go
        // unnoticed.
        for (uint32_t row = 0; row < rows(); ++row)
            EXPECT_EQ(highlighted(row), row == now.cursor) << "row " << row;
    }
}

TEST_F(RequestWindowTest, SpaceMarksAndMovesOnButStaysOnTheLastEntry)
{
    addNumbered(20);
    openRequestWindow();
    // Brings the cursor to the last row of the page, entry 17 of 20, where moving on has to
    // scroll.
    for (int i = 0; i < 17; ++i)
        press(Key::Down);
    // Marks F17.ZIP and goes on to entry 18. The page now starts at 1, so the marked entry is
    // found one row higher, at 16.
    press(Key::Space);
    EXPECT_EQ(position(), (Position{1, 17})) << "the list scrolled by one line";
    EXPECT_EQ(rowText(16, 30).substr(15), "F17.ZIP        ");
    EXPECT_EQ(firstCell(16).foreground, deviceColour(CLR_RED, false));
    EXPECT_TRUE(highlighted(17));

    // End leads to top 2 and row 17, which is entry 19, the last. Space has nowhere to go from
    // there, so a second Space meets the same entry and takes the mark off again.
    press(Key::End);
    press(Key::Space);
    EXPECT_EQ(position(), (Position{2, 17}));
    EXPECT_EQ(markedNames(), (std::vector<std::string>{"F17.ZIP", "F19.ZIP"}));
    press(Key::Space);
    EXPECT_EQ(markedNames(), (std::vector<std::string>{"F17.ZIP"}));
    EXPECT_NE(summaryText().find("         1 Requests markiert mit insgesamt       1000 Byte"), std::string::npos);

    // Plus marks the whole list, including the entry already marked, which must not be toggled
    // off: 20 entries of 1000 bytes give 20000.
    type('+');
    EXPECT_EQ(markedNames().size(), 20u);
    EXPECT_NE(summaryText().find("        20 Requests markiert mit insgesamt      20000 Byte"), std::string::npos);
    EXPECT_EQ(firstCell(0).foreground, deviceColour(CLR_RED, false));
    type('-');
    EXPECT_TRUE(markedNames().empty());
    EXPECT_EQ(firstCell(0).foreground, deviceColour(CLR_DEFAULT, false));
}

TEST_F(RequestWindowTest, DeleteMovesTheRowsBelowUpAndTheOnlyEntryLeavesAnEmptyWindow)
{
    addNumbered(30);
    openRequestWindow();
    for (int i = 0; i < 5; ++i)
        press(Key::Down);
    // Removes F5.ZIP. The rows from 5 on move up by one, so row 5 shows F6.ZIP and row 17 shows
    // entry 17 of the shortened list, F18.ZIP.
    press(Key::Delete);
    EXPECT_EQ(pendingNames().size(), 29u);
    EXPECT_EQ(rowText(5, 30).substr(15), "F6.ZIP         ");
    EXPECT_EQ(rowText(17, 30).substr(15), "F18.ZIP        ") << "the row that came into view";
    EXPECT_TRUE(highlighted(5));

    // At the end of the list the cursor follows the last entry up.
    press(Key::End);
    // With 29 entries End stands at top 11, row 17. After the deletion 28 are left and the page
    // keeps its top, so the cursor goes up to row 16, entry 27, and row 17 has no entry to show.
    press(Key::Delete);
    EXPECT_EQ(position(), (Position{11, 16}));
    EXPECT_EQ(rowText(17, 30), std::string(30, ' '));

    closeEverything();
    clearRequests();
    add("ONLY.ZIP");
    openRequestWindow();
    press(Key::Delete);
    EXPECT_TRUE(pendingNames().empty());
    EXPECT_EQ(position(), (Position{0, 0}));
    EXPECT_EQ(rowText(0, 30), std::string(30, ' '));
    EXPECT_NE(summaryText().find("         0 Requests markiert"), std::string::npos);
}

// One key press shifts by 10 columns, between 0 and 256. At offset 10 the name, which starts in
// column 15, appears after 5 blanks. Right and three times Left go 20, 10, 0 and again 0; 26 times
// Right would be 260 and stops at 256. There even the row with the long description has no text
// left.
TEST_F(RequestWindowTest, TheColumnOffsetShiftsEveryRowAndAtItsEndLeavesABlank)
{
    add("A.ZIP");
    add("B.ZIP", 5, false, "2:240/5", std::string(300, 'x').c_str()); // cut to 255 characters
    openRequestWindow();
    press(Key::Right);
    EXPECT_EQ(columnOffset(), 10);
    EXPECT_EQ(rowText(0, 10), "     A.ZIP");
    press(Key::Right, NoModifier);
    press(Key::Left);
    press(Key::Left);
    press(Key::Left);
    EXPECT_EQ(columnOffset(), 0);
    for (int i = 0; i < 26; ++i)
        press(Key::Right);
    EXPECT_EQ(columnOffset(), 256);
    for (uint32_t row : {0u, 1u}) {
        EXPECT_EQ(rowText(row, 3), "   ");
        EXPECT_TRUE(highlighted(row) == (row == 0)) << "the blank carries the row's colours";
    }
    // The horizontal bar works in percent of the largest offset, so 256 stands at 100.
    HWND horizontal = WinWindowFromID(window().frameWindow, FID_HORZSCROLL);
    EXPECT_EQ(SHORT1FROMMP(WinSendMsg(horizontal, SBM_QUERYPOS, 0, 0)), 100);
}

TEST_F(RequestWindowTest, ScrollBarsShowThePositionAndFollowTheSlider)
{
    addNumbered(30);
    application->config.scrollTracking = 1;
    openRequestWindow();
    HWND vertical = WinWindowFromID(window().frameWindow, FID_VERTSCROLL);
    auto range = [&] { return ULONG(WinSendMsg(vertical, SBM_QUERYRANGE, 0, 0)); };
    // The range is what the thumb leaves free, 100 - 60 = 40. Position 40 therefore belongs to the
    // last top, 12.
    EXPECT_EQ(SHORT2FROMMP(range()), 40) << "a thumb of 18 rows in 30 is 60 percent";
    press(Key::End);
    EXPECT_EQ(SHORT1FROMMP(WinSendMsg(vertical, SBM_QUERYPOS, 0, 0)), 40);

    // Slider positions are scaled to the tops 0 to 12: 10 of 40 gives top 3. The cursor keeps its
    // row on the page, so another entry comes under it.
    post(WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(10, SB_SLIDERPOSITION));
    EXPECT_EQ(position(), (Position{3, 17}));
    EXPECT_EQ(rowText(0, 30).substr(15), "F3.ZIP         ");

    // Tracking: the first message jumps, small steps then move line by line.
    post(WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(20, SB_SLIDERTRACK));
    EXPECT_EQ(position().top, 6u);
    post(WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(30, SB_SLIDERTRACK));
    EXPECT_EQ(position(), (Position{9, 17}));
    // After moving line by line the first and last rows and the cursor bar are checked, since rows
    // shifted on the screen without being redrawn properly would show there.
    EXPECT_EQ(rowText(0, 30).substr(15), "F9.ZIP         ");
    EXPECT_EQ(rowText(17, 30).substr(15), "F26.ZIP        ");
    EXPECT_TRUE(highlighted(17));
    EXPECT_FALSE(highlighted(16));

    post(WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEDOWN));
    EXPECT_EQ(position(), (Position{10, 17}));
    // Position 50 of 100 is half of 256, offset 128; a page to the right adds 10.
    post(WM_HSCROLL, MPFROMSHORT(FID_HORZSCROLL), MPFROM2SHORT(50, SB_SLIDERPOSITION));
    EXPECT_EQ(columnOffset(), 128);
    post(WM_HSCROLL, MPFROMSHORT(FID_HORZSCROLL), MPFROM2SHORT(0, SB_PAGERIGHT));
    EXPECT_EQ(columnOffset(), 138);
}

// 18 rows in 2000 entries are 0.9 percent, cut to 0, which leaves a range of 100. The last top is
// 1982. Measured against all 2000 entries it would give position 99, so both directions have to
// reckon with the last full page: End must reach 100, and 100 must lead back to 1982.
TEST_F(RequestWindowTest, TheSliderAtItsEndShowsTheLastFullPageAndEndPutsItThere)
{
    addNumbered(2000);
    openRequestWindow();
    HWND vertical = WinWindowFromID(window().frameWindow, FID_VERTSCROLL);
    EXPECT_EQ(SHORT2FROMMP(WinSendMsg(vertical, SBM_QUERYRANGE, 0, 0)), 100) << "a thumb of 0 percent";
    press(Key::End);
    EXPECT_EQ(SHORT1FROMMP(WinSendMsg(vertical, SBM_QUERYPOS, 0, 0)), 100) << "the thumb is not at the bottom";
    press(Key::Home);
    post(WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(100, SB_SLIDERPOSITION));
    EXPECT_EQ(position().top, 1982u);
    EXPECT_EQ(rowText(17, 30).substr(15), "F1999.ZIP      ") << "the last position does not show the last full page";
}

TEST_F(RequestWindowTest, DraggingMarksEachRowOnceAndARightDoubleClickDiscardsTheEntryClicked)
{
    addNumbered(10);
    openRequestWindow();
    // Packs a point in the middle of a row's height as the mouse messages carry it, x in the low
    // word and y in the high word.
    auto at = [&](uint32_t row) {
        POINTL point = clientPointOfRow(row);
        return MPFROM2SHORT(USHORT(point.x), USHORT(point.y));
    };
    post(WM_BUTTON1DOWN, at(2));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), window().clientWindow);
    // Repeated moves within row 2 must not toggle it again. Row 3 is entered, left for row 4 and
    // entered again, so its mark is set and then removed.
    for (uint32_t row : {2u, 2u, 3u, 4u, 3u})
        post(WM_MOUSEMOVE, at(row));
    post(WM_BUTTON1UP, at(3));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    EXPECT_EQ(markedNames(), (std::vector<std::string>{"F2.ZIP", "F4.ZIP"})) << "row 3 was entered twice";
    EXPECT_EQ(position(), (Position{0, 3}));
    EXPECT_NE(summaryText().find("         2 Requests markiert"), std::string::npos);
    post(WM_MOUSEMOVE, at(5));
    EXPECT_EQ(markedNames().size(), 2u) << "moves without the button change nothing";

    post(WM_BUTTON2DBLCLK, at(15));
    EXPECT_EQ(pendingNames().size(), 10u) << "no entry under the pointer";
    post(WM_BUTTON2DBLCLK, at(7));
    const std::vector<std::string> left = pendingNames();
    EXPECT_EQ(left, (std::vector<std::string>{"F0.ZIP", "F1.ZIP", "F2.ZIP", "F3.ZIP", "F4.ZIP", "F5.ZIP", "F6.ZIP",
                                              "F8.ZIP", "F9.ZIP"}))
        << "not the entry double-clicked went";
    EXPECT_EQ(rowText(7, 30).substr(15), "F8.ZIP         ");
    EXPECT_EQ(position(), (Position{0, 3})) << "the cursor moved";
}

// A request that another thread took shows until the window has read the
// list again; what the window does to its row meanwhile touches no other.
TEST_F(RequestWindowTest, ARowWhoseRequestWentMeanwhileTouchesNoOtherRequest)
{
    // The list is F0, F1, TAKEN, F0. The repeated name makes sure that entries are told apart by
    // id and not by file name.
    addNumbered(2);
    const uint32_t taken = add("TAKEN.ZIP")->id;
    addNumbered(1);
    openRequestWindow();
    press(Key::Down);
    press(Key::Down);
    {
        // As another thread discards, before its word reaches the window.
        PendingRequests::Lock hold(pending());
        // Goes to the list directly and gives the window no notice, so its row for the request is
        // now out of date.
        pending().discard(pending().find(taken));
    }
    EXPECT_EQ(rowText(2, 30).substr(15), "TAKEN.ZIP      ");
    // Marks nothing but still moves on to row 3, so the Up that follows returns to the outdated
    // row 2.
    press(Key::Space);
    EXPECT_TRUE(markedNames().empty());
    press(Key::Up);
    press(Key::Insert);
    EXPECT_TRUE(recordedMessageBoxes().empty()) << "nothing was written";
    // Takes away just the outdated row: the three remaining requests stay, and the last F0.ZIP
    // moves up under the cursor.
    press(Key::Delete);
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"F0.ZIP", "F1.ZIP", "F0.ZIP"}));
    EXPECT_EQ(rowText(2, 30).substr(15), "F0.ZIP         ");
    EXPECT_TRUE(highlighted(2));
}

TEST_F(RequestWindowTest, RequestsAddedOrDiscardedByOtherThreadsAreShown)
{
    openRequestWindow();
    RequestEntry* entry = nullptr;
    std::thread adder([&] {
        entry = add("LATER.ZIP");
        window().showNewRequests();
    });
    // The thread is joined before settling, so that its notice has been given by the time the
    // window is waited for.
    adder.join();
    settle();
    EXPECT_EQ(rowText(0, 30).substr(15), "LATER.ZIP      ");
    EXPECT_TRUE(highlighted(0));

    // The id is copied while the lambda is made, so the thread does not read the entry after
    // discarding it.
    std::thread discarder([&, id = entry->id] {
        window().discardRequest(id);
        window().discardRequest(id); // discarded already: nothing happens
    });
    discarder.join();
    settle();
    EXPECT_EQ(rowText(0, 30), std::string(30, ' '));
    EXPECT_TRUE(pendingNames().empty());

    // A change told to a window that was closing is not lost for the next one.
    WinPostMsg(window().clientWindow, WM_CLOSE, 0, 0);
    window().showNewRequests();
    ASSERT_TRUE(waitForThread(window().threadId));
    openRequestWindow();
    // The new window must still take notices after the one given during closing; if that one
    // blocked later ones, AGAIN.ZIP would not appear.
    std::thread later([&] {
        add("AGAIN.ZIP");
        window().showNewRequests();
    });
    later.join();
    settle();
    EXPECT_EQ(rowText(0, 30).substr(15), "AGAIN.ZIP      ");
}

TEST_F(RequestWindowTest, F12ShowsTheMainWindowAndAltXClosesIt)
{
    openMainWindow();
    openRequestWindow();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), window().frameWindow);
    press(Key::F12);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), application->frameWindow);

    openRequestWindow();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), window().frameWindow) << "F11 activates the open window";
    device.typeCharacter('x', Alt);
    settle();
    EXPECT_EQ(messageLog().of(application->clientWindow, WM_CLOSE).size(), 1u);
}

} // namespace
