#include "ui/TextWindow.h"

#include "platform/pm/Colours.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/WindowManager.h"
#include "support/PmFixture.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

// A list window as the system builds them: a frame whose client holds the
// text window, repaints all its rows on WM_PAINT and keeps the text window
// as large as itself.
struct ListWindow {
    std::unique_ptr<TextWindow> text;
    std::vector<std::string> lines;
    std::string status;
    int paints = 0;
};
ListWindow list;

// Draws the rows again and again (mp1 times), outside a paint, as a list
// window redraws its cursor rows.
constexpr ULONG WM_REDRAWROWS = WM_USER;

bool isMouseMessage(ULONG msg)
{
    return msg >= WM_MOUSEMOVE && msg <= WM_BUTTON2DBLCLK;
}

// The mouse as a list window takes it: the mouse captured while button 1
// is down, every mouse message logged.
MRESULT listProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (isMouseMessage(msg))
        messageLog().add(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_REDRAWROWS:
        for (ULONG round = 0; round < LONGFROMMP(mp1); ++round)
            for (ULONG row = 0; row < list.lines.size(); ++row)
                list.text->drawText(0, row, list.lines[row].c_str());
        return 0;
    case WM_BUTTON1DOWN:
        WinSetCapture(HWND_DESKTOP, hwnd);
        return TRUE;
    case WM_BUTTON1UP:
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        return TRUE;
    case WM_PAINT:
        if (!list.text)
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        list.text->paint([] {
            for (ULONG row = 0; row < list.lines.size(); ++row)
                list.text->drawText(0, row, list.lines[row].c_str());
            if (!list.status.empty())
                list.text->drawStatus(list.status.c_str(), 1);
        });
        ++list.paints;
        return 0;
    case WM_SIZE:
        if (list.text && list.text->window)
            list.text->resize(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class TextWindowTest : public PmFixture {
protected:
    // A frame with a border and a title: its client is 20 pixels lower than
    // the frame. The main window's margins.
    void openListWindow(LONG clientHeight)
    {
        list = ListWindow{};
        thread = std::make_unique<WindowThread>([this, clientHeight] {
            HAB anchorBlock = WinInitialize(0);
            WinRegisterClass(anchorBlock, "ListClient", listProcedure, CS_SIZEREDRAW, 4);
            ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
            frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "ListClient", "Liste", 0, NULLHANDLE, 0, &client);
            WinSetWindowPos(frame, HWND_TOP, 0, 0, 80 * 8, clientHeight + 20, SWP_MOVE | SWP_SIZE | SWP_SHOW);
            list.text = std::make_unique<TextWindow>(anchorBlock, client, client, TextWindow::windowProcedure, 10, 20,
                                                     10, 10, 0);
            created = list.text->create(5001);
            fontSelected = list.text->selectFont("system monospaced", 10, 0, 0, false);
        });
        settle();
        ASSERT_TRUE(TextWindow::classRegistered());
        ASSERT_TRUE(created);
        ASSERT_TRUE(fontSelected);
    }

    void TearDown() override
    {
        if (thread) {
            EXPECT_TRUE(thread->stop());
        }
        list.text.reset();
        PmFixture::TearDown();
    }

    void showLines(int count)
    {
        list.lines.clear();
        for (int i = 0; i < count; ++i)
            list.lines.push_back("Zeile " + std::to_string(i));
        WinInvalidateRect(client, nullptr, FALSE);
        settle();
    }

    // The screen row of a text row: the frame's top edge is the title row.
    int screenRow(int row) const { return frameTopRow + 2 + row; }
    std::string shown(int row) const { return device.text(2, screenRow(row), 8); }

    std::unique_ptr<WindowThread> thread;
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    bool created = false;
    bool fontSelected = false;
    int frameTopRow = 0;
};

TEST_F(TextWindowTest, RowsFollowTheHeightBetweenTheMargins)
{
    struct Case {
        LONG height;
        uint32_t rows;
    } cases[] = {{130, 10}, {129, 9}, {31, 0}, {30, 0}, {20, 0}};
    openListWindow(130);
    for (const Case& c : cases) {
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 80 * 8, c.height + 20, SWP_SIZE);
        settle();
        EXPECT_EQ(list.text->rows, c.rows) << "client height " << c.height;
    }
    EXPECT_EQ(list.text->rowAt(0, 60), -1); // 0 rows: no row anywhere
}

TEST_F(TextWindowTest, RowAtAnswersOnlyForTheRowArea)
{
    openListWindow(130);
    struct Case {
        LONG y;
        LONG row;
    } cases[] = {{125, -1}, {121, -1}, {120, 0}, {111, 0}, {110, 1}, {21, 9}, {20, -1}, {19, -1}, {5, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(list.text->rowAt(40, c.y), c.row) << "y " << c.y;
}

TEST_F(TextWindowTest, ClearDrawsTheSeparatorAndRowsBeyondTheWindowDrawNothing)
{
    frameTopRow = 10;
    openListWindow(130);
    showLines(10);
    EXPECT_EQ(shown(0), "Zeile 0 ");
    EXPECT_EQ(shown(9), "Zeile 9 ");
    // Separator one row below the text, from the left to the right margin.
    EXPECT_EQ(device.text(0, screenRow(10), 3), "║ ─");
    EXPECT_EQ(device.text(76, screenRow(10), 4), "── ║"); // up to the pixel width - rightMargin
    Cell text = device.cell(2, screenRow(0));
    EXPECT_EQ(text.foreground, Black);
    EXPECT_EQ(text.background, White);

    GpiSetColor(list.text->presentationSpace, CLR_RED);
    GpiSetBackColor(list.text->presentationSpace, CLR_CYAN);
    list.text->drawText(2, 3, "XY");
    list.text->drawText(0, 10, "nie");
    settle();
    Cell marked = device.cell(4, screenRow(3));
    EXPECT_EQ(marked.character, 'X');
    EXPECT_EQ(marked.foreground, deviceColour(CLR_RED, false));
    EXPECT_EQ(marked.background, deviceColour(CLR_CYAN, true));
    EXPECT_EQ(device.rowText(screenRow(10)).find("nie"), std::string::npos);

    // The status line is drawn by the owner's paint; the strip it
    // invalidates while painting does not ask for another paint.
    int paints = list.paints;
    list.status = "Status";
    WinInvalidateRect(client, nullptr, FALSE);
    settle();
    EXPECT_EQ(device.text(3, screenRow(11), 6), "Status");
    EXPECT_EQ(list.paints, paints + 1);
}

TEST_F(TextWindowTest, LineScrollsFillTheUncoveredRowWhileTheFrameIsOnScreen)
{
    frameTopRow = 10;
    openListWindow(130);
    showLines(10);
    int paints = list.paints;

    list.text->scrollContentUp();
    settle();
    EXPECT_EQ(shown(0), "Zeile 1 ");
    EXPECT_EQ(shown(8), "Zeile 9 ");
    EXPECT_EQ(shown(9), "        ");
    list.text->scrollContentDown();
    settle();
    EXPECT_EQ(shown(0), "        ");
    EXPECT_EQ(shown(1), "Zeile 1 ");

    showLines(10);
    paints = list.paints;
    list.text->scrollContentUpFrom(3);
    settle();
    EXPECT_EQ(shown(2), "Zeile 2 ");
    EXPECT_EQ(shown(3), "Zeile 4 ");
    EXPECT_EQ(shown(8), "Zeile 9 ");
    EXPECT_EQ(shown(9), "        ");
    EXPECT_EQ(list.paints, paints);
    EXPECT_EQ(list.text->scrollPending, 0u);
}

TEST_F(TextWindowTest, LineScrollAsksForARepaintWhenTheFrameLeavesTheScreen)
{
    openListWindow(130);
    showLines(10);
    // A frame whose bottom edge lies below the screen: the window layer
    // can place one there, though a shrinking terminal shrinks the frame.
    SWP placed;
    WinQueryWindowPos(frame, &placed);
    placeWindow(frame, HWND_TOP, placed.x, -30, placed.cx, placed.cy, SWP_MOVE);
    settle();
    int paints = list.paints;
    list.text->scrollContentUp();
    settle();
    // The owner's repaint has cleared the flag again.
    EXPECT_EQ(list.paints, paints + 1);
    EXPECT_EQ(list.text->scrollPending, 0u);

    // Its top edge cannot leave the screen: a place above it is fitted, so
    // scrolling down fills the uncovered row at once.
    device.resize(80, 25);
    WinSetWindowPos(frame, HWND_TOP, 0, 250 - 150 + 10, 0, 0, SWP_MOVE);
    settle();
    SWP position;
    WinQueryWindowPos(frame, &position);
    EXPECT_EQ(position.y + position.cy, 250);
    paints = list.paints;
    list.text->scrollContentDown();
    settle();
    EXPECT_EQ(list.paints, paints);
}

TEST_F(TextWindowTest, MouseTheTextWindowLeavesReachesItsOwner)
{
    frameTopRow = 10;
    openListWindow(130);
    showLines(10);
    messageLog().clear();
    device.click(5, screenRow(2));
    device.advanceTime(1000);
    device.mousePress(5, screenRow(3));
    device.mouseMove(5, screenRow(5));
    device.mouseRelease(5, screenRow(5));
    device.advanceTime(1000);
    device.doubleClick(5, screenRow(4));
    device.advanceTime(1000);
    device.click(5, screenRow(6), MouseButton::Right);
    settle();

    std::vector<ULONG> received;
    for (ULONG msg : messageLog().messagesOf(client))
        if (msg != WM_MOUSEMOVE)
            received.push_back(msg);
    std::vector<ULONG> expected{WM_BUTTON1DOWN, WM_BUTTON1UP,     WM_BUTTON1DOWN,   WM_BUTTON1UP, WM_BUTTON1DOWN,
                                WM_BUTTON1UP,   WM_BUTTON1DBLCLK, WM_BUTTON1UP,     WM_BUTTON2DOWN, WM_BUTTON2UP};
    EXPECT_EQ(received, expected);
    // The positions are the client's: the text window's rows.
    std::vector<LoggedMessage> presses = messageLog().of(client, WM_BUTTON1DOWN);
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(list.text->rowAt(pointOf(presses[0].mp1).x, pointOf(presses[0].mp1).y), 2);
    EXPECT_EQ(list.text->rowAt(pointOf(presses[1].mp1).x, pointOf(presses[1].mp1).y), 3);
    std::vector<LoggedMessage> doubles = messageLog().of(client, WM_BUTTON1DBLCLK);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(list.text->rowAt(pointOf(doubles[0].mp1).x, pointOf(doubles[0].mp1).y), 4);
}

TEST_F(TextWindowTest, AButtonGoingDownIsFollowedByAMoveWhereItWent)
{
    frameTopRow = 10;
    openListWindow(130);
    showLines(10);
    messageLog().clear();
    // A click without any movement: the list window marks on the first
    // move after button 1 went down.
    device.click(5, screenRow(7));
    settle();
    std::vector<ULONG> order = messageLog().messagesOf(client);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], WM_BUTTON1DOWN);
    EXPECT_EQ(order[1], WM_MOUSEMOVE);
    std::vector<LoggedMessage> moves = messageLog().of(client, WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(list.text->rowAt(pointOf(moves[0].mp1).x, pointOf(moves[0].mp1).y), 7);
}

// The font dialog runs on the main thread and sets the font of every list
// window while their threads draw with its metrics.
TEST_F(TextWindowTest, AFontChosenOnAnotherThreadIsSetOnTheWindowsOwn)
{
    frameTopRow = 10;
    openListWindow(130);
    showLines(10);
    list.lines[0] = "\xD5"; // a dotless i in 850, a box corner in 437
    constexpr int rounds = 100;
    std::atomic<int> chosen{0};
    WindowThread chooser([&] {
        WinPostMsg(client, WM_REDRAWROWS, MPFROMLONG(rounds), 0);
        for (int round = 0; round < rounds; ++round)
            chosen += list.text->selectFont("System Monospaced", 10, 0, round % 2 ? 850 : 437, false) ? 1 : 0;
        WinInvalidateRect(client, nullptr, FALSE);
    });
    settle();
    EXPECT_EQ(chosen, rounds);
    EXPECT_EQ(list.text->charWidth, 8);
    EXPECT_EQ(device.text(2, screenRow(0), 1), "ı");
    EXPECT_TRUE(chooser.stop());
}

TEST_F(TextWindowTest, FontIsChosenByFaceCellHeightAndCodePage)
{
    frameTopRow = 10;
    openListWindow(130);
    EXPECT_FALSE(list.text->selectFont("System Monospaced", 11, 0, 437, false));
    EXPECT_FALSE(list.text->selectFont("Courier", 10, 0, 437, false));
    EXPECT_EQ(list.text->rows, 10u); // the default font has the same cell
    EXPECT_TRUE(list.text->selectFont("SYSTEM MONOSPACED", 10, 8, 850, true));
    EXPECT_EQ(list.text->cellHeight, 10);
    EXPECT_EQ(list.text->charWidth, 8);
    EXPECT_EQ(list.text->descender, 2);

    FONTMETRICS metrics;
    ASSERT_TRUE(GpiQueryFontMetrics(list.text->presentationSpace, sizeof metrics, &metrics));
    EXPECT_EQ(metrics.usCodePage, 850);
    list.text->drawText(0, 0, "\xD5"); // a dotless i in 850, a box corner in 437
    settle();
    Cell drawn = device.cell(2, screenRow(0));
    EXPECT_EQ(drawn.codePage, 850);
    EXPECT_EQ(device.text(2, screenRow(0), 1), "ı");
}

} // namespace
