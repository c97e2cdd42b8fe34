/*
 * Drives window creation, drawing, scrolling, fonts and painting through the PM calls and reads
 * the outcome back from the device, cell by cell. The fixture's window is created inside a
 * separate window thread, while the test bodies draw into it through one presentation space
 * fetched in SetUp. Window coordinates count pixels upwards from the lower left, device rows count
 * downwards from the top, and a cell is 8 pixels wide and 10 high. Device contents are read after
 * settle, except where a window procedure is being held in the middle of its drawing.
 */
#include "platform/pm/Colours.h"
#include "platform/pm/Gpi.h"
#include "support/PmFixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

class PaintingTest : public PmFixture {
protected:
    // A window of 10 x 5 cells whose top left cell is column 0, row 5.
    void SetUp() override
    {
        PmFixture::SetUp();
        // The class must be registered before the thread below creates a window by that name.
        WinRegisterClass(NULLHANDLE, "Recorder", recordingProcedure, 0, 4);
        thread = std::make_unique<WindowThread>([this] {
            // Bottom edge 150 and height 50 cover y 150 to 199. Device row 24 holds y 0 to 9, so
            // the window's lowest row is 24 - 150 / 10 = 9 and its top row is 5.
            window = WinCreateWindow(HWND_DESKTOP, "Recorder", "", WS_VISIBLE, 0, 150, 80, 50, NULLHANDLE, HWND_TOP,
                                     1, nullptr, nullptr);
        });
        // The window handle is written by the other thread, so it is read only after settling.
        settle();
        space = WinGetPS(window);
        ASSERT_NE(space, NULLHANDLE);
    }
    void TearDown() override
    {
        // The space goes back before the thread stops, while its window is still there.
        WinReleasePS(space);
        EXPECT_TRUE(thread->stop());
        PmFixture::TearDown();
    }

    // Writes at a position in window pixels. With a height of 50, y 42 lies in 40 to 49, the top
    // row, which is device row 5; y 2 would be the bottom row, device row 9.
    void text(LONG x, LONG y, const char* bytes)
    {
        POINTL at{x, y};
        GpiCharStringAt(space, &at, LONG(std::strlen(bytes)), bytes);
    }

    std::unique_ptr<WindowThread> thread;
    HWND window = NULLHANDLE;
    HPS space = NULLHANDLE;
};

TEST_F(PaintingTest, TextFillsCellsInItsColours)
{
    RECTL whole{0, 0, 80, 50};
    WinFillRect(space, &whole, CLR_PALEGRAY);
    GpiSetColor(space, CLR_BLUE);
    GpiSetBackColor(space, CLR_YELLOW);
    text(0, 42, "ab"); // leave alone: the background stays
    GpiSetBackMix(space, BM_OVERPAINT);
    // GpiCharString takes no position: it starts where GpiCharStringAt left the current one, after
    // two cells of 8 pixels, so "cd" lands in columns 2 and 3. The mix was changed in between, so
    // only these two cells get the yellow background.
    GpiCharString(space, 2, "cd"); // goes on where "ab" ended
    // y 5 lies in the window's bottom row, device row 9, and x 0 to 79 crosses all ten cells,
    // hence ten line characters.
    POINTL from{0, 5}, to{79, 5};
    GpiMove(space, &from);
    GpiLine(space, &to);
    settle();

    EXPECT_EQ(device.text(0, 5, 4), "abcd");
    EXPECT_EQ(device.cell(1, 5).background, LightGray);
    EXPECT_EQ(device.cell(2, 5).background, Yellow);
    EXPECT_EQ(device.cell(2, 5).foreground, deviceColour(CLR_BLUE, false));
    EXPECT_EQ(device.text(0, 9, 10), "──────────");
    // Row 7 was only filled, so its cells hold blanks.
    EXPECT_EQ(device.text(0, 7, 10), "          ");
}

TEST_F(PaintingTest, ScrollingReturnsTheUncoveredStrip)
{
    const char* rows[] = {"0", "1", "2", "3", "4"};
    // Puts one digit at the left of each row: row 0 at y 42, row 4 at y 2.
    for (LONG row = 0; row < 5; ++row)
        text(0, 50 - (row + 1) * 10 + 2, rows[row]);
    // The top edge 40 keeps row 0 out of both the scrolled area and the clip, so the "0" has to
    // stay where it is.
    RECTL area{0, 0, 80, 40}; // rows 1 to 4
    RECTL update;
    // A positive dy moves up: "2", "3" and "4" climb one row, "1" is pushed out, and the strip
    // from 0 to 10 at the bottom is uncovered. Device rows 5 to 8 then read "0234".
    WinScrollWindow(window, 0, 10, &area, &area, NULLHANDLE, &update, 0);
    EXPECT_EQ(update.yBottom, 0);
    EXPECT_EQ(update.yTop, 10);
    settle();
    EXPECT_EQ(device.text(0, 5, 1) + device.text(0, 6, 1) + device.text(0, 7, 1) + device.text(0, 8, 1), "0234");

    // Earlier paint messages would spoil the count at the end.
    messageLog().clear();
    // Moving down by two rows brings "2" and "3" to device rows 8 and 9 and uncovers y 20 to 40.
    // With SW_INVALIDATERGN that strip also becomes invalid, which is where the one WM_PAINT comes
    // from.
    WinScrollWindow(window, 0, -20, &area, &area, NULLHANDLE, &update, SW_INVALIDATERGN);
    EXPECT_EQ(update.yBottom, 20);
    EXPECT_EQ(update.yTop, 40);
    settle();
    EXPECT_EQ(device.text(0, 8, 1) + device.text(0, 9, 1), "23");
    EXPECT_EQ(messageLog().of(window, WM_PAINT).size(), 1u);
}

TEST_F(PaintingTest, OneFontInSeveralCodePages)
{
    // A count of 0 fetches nothing and returns how many fonts are left, here 1. Asking again with
    // room for one leaves 0.
    LONG count = 0;
    EXPECT_EQ(GpiQueryFonts(space, QF_PUBLIC, nullptr, &count, sizeof(FONTMETRICS), nullptr), 1);
    FONTMETRICS font;
    count = 1;
    EXPECT_EQ(GpiQueryFonts(space, QF_PUBLIC, nullptr, &count, sizeof font, &font), 0);
    EXPECT_EQ(count, 1);
    EXPECT_STREQ(font.szFacename, "System Monospaced");
    EXPECT_EQ(font.lMaxBaselineExt, 10);
    EXPECT_EQ(font.lAveCharWidth, 8);
    EXPECT_TRUE(font.fsType & FM_TYPE_FIXED);

    FATTRS wanted{};
    std::strcpy(wanted.szFacename, "Helv");
    // An unknown face is no error: the call reports that the default font stands in for it.
    EXPECT_EQ(GpiCreateLogFont(space, nullptr, 1, &wanted), FONT_DEFAULT);
    std::strcpy(wanted.szFacename, "System Monospaced");
    wanted.usCodePage = 866;
    EXPECT_EQ(GpiCreateLogFont(space, nullptr, 2, &wanted), FONT_MATCH);
    EXPECT_TRUE(GpiSetCharSet(space, 2));
    // The space's character set decides how the byte is read, so selecting set 2 must come before
    // drawing. The expected letter is the Cyrillic one, which only looks like a Latin A.
    text(0, 42, "\x80"); // Cyrillic A in 866
    settle();
    EXPECT_EQ(device.text(0, 5, 1), "А");

    ULONG pages[8];
    ULONG available = WinQueryCpList(NULLHANDLE, 8, pages);
    ASSERT_EQ(available, 4u);
    EXPECT_EQ(pages[0], 437u);
    EXPECT_EQ(pages[3], 866u);
}

// Two threads: drawing into the other one's window fails, and nothing of
// it shows.
TEST_F(PaintingTest, AThreadDrawsOnlyIntoItsOwnWindows)
{
    GpiSetBackMix(space, BM_OVERPAINT);
    text(0, 42, "eigen");
    HPS foreign = space;
    HWND target = window;
    // Preset to the success values, so that a call which did not run would fail the expectations
    // as well.
    LONG drawnText = GPI_OK, colour = TRUE, filled = TRUE, scrolled = GPI_OK;
    WindowThread other([&] {
        POINTL at{0, 42};
        colour = GpiSetColor(foreign, CLR_RED);
        drawnText = GpiCharStringAt(foreign, &at, 5, "fremd");
        RECTL whole{0, 0, 80, 50};
        filled = WinFillRect(foreign, &whole, CLR_BLUE);
        scrolled = WinScrollWindow(target, 0, 10, nullptr, nullptr, NULLHANDLE, nullptr, 0);
    });
    // The other thread writes the results through references; they are read only after settling.
    settle();
    EXPECT_EQ(colour, FALSE);
    EXPECT_EQ(drawnText, GPI_ERROR);
    EXPECT_EQ(filled, FALSE);
    EXPECT_EQ(scrolled, GPI_ERROR);
    EXPECT_EQ(device.text(0, 5, 5), "eigen");
    // The refused GpiSetColor must not have leaked into the colour of the text already there.
    EXPECT_NE(device.cell(0, 5).foreground, deviceColour(CLR_RED, false));
    EXPECT_TRUE(other.stop());
}

// A window that draws a row in two halves, waiting between them until the
// test lets it go on.
struct HalfDrawing {
    // Guards both flags; changed is notified for either of them.
    std::mutex lock;
    std::condition_variable changed;
    bool firstHalfDrawn = false;
    bool goOn = false;

    // Returns the flag's value when the wait ends: true at once if the half was drawn before the
    // call, false if the watchdog time runs out first.
    bool waitForFirstHalf()
    {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, watchdog, [this] { return firstHalfDrawn; });
    }
    void letGoOn()
    {
        std::lock_guard<std::mutex> hold(lock);
        goOn = true;
        changed.notify_all();
    }
};
// Global because the window procedure gets no pointer to the test.
HalfDrawing halves;

// Paints on WM_USER in the thread that owns the window and stops halfway, with the space still
// held.
MRESULT halvesProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_USER)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    HPS space = WinGetPS(hwnd);
    POINTL at{0, 2};
    GpiCharStringAt(space, &at, 4, "Name");
    {
        std::unique_lock<std::mutex> hold(halves.lock);
        halves.firstHalfDrawn = true;
        halves.changed.notify_all();
        // Waiting gives up the lock, so the test can take it in waitForFirstHalf and letGoOn. The
        // time limit lets this thread go on even if the test ended early.
        halves.changed.wait_for(hold, watchdog, [] { return halves.goOn; });
    }
    GpiCharString(space, 5, " Rest");
    WinReleasePS(space);
    return 0;
}

TEST_F(PaintingTest, AHalfDrawnRowNeverReachesTheScreen)
{
    WinRegisterClass(NULLHANDLE, "Halves", halvesProcedure, 0, 4);
    HWND row = NULLHANDLE;
    WindowThread drawing([&] {
        // Twenty columns by one row at the bottom of the screen, device row 24, clear of the
        // fixture's window.
        row = WinCreateWindow(HWND_DESKTOP, "Halves", "", WS_VISIBLE, 0, 0, 160, 10, NULLHANDLE, HWND_TOP, 2, nullptr,
                              nullptr);
    });
    settle();
    WinPostMsg(row, WM_USER, 0, 0);
    ASSERT_TRUE(halves.waitForFirstHalf());
    // This thread's drawing shows at once: once it is on the screen, the
    // screen has been put together after the first half was drawn.
    text(0, 42, "Marke");
    auto until = std::chrono::steady_clock::now() + watchdog;
    while (device.text(0, 5, 5) != "Marke" && std::chrono::steady_clock::now() < until)
        DosSleep(1);
    EXPECT_EQ(device.text(0, 5, 5), "Marke");
    // The mark is visible but "Name" is not: the row is held back until the procedure has finished
    // it.
    EXPECT_EQ(device.text(0, 24, 4), "    ");
    halves.letGoOn();
    settle();
    EXPECT_EQ(device.text(0, 24, 9), "Name Rest");
    EXPECT_TRUE(drawing.stop());
}

// A window that fills its row across its width and is made wider by
// another thread while it paints for the first time.
std::atomic<bool> widenWhilePainting{false};

// The rectangle is read before the widening, so the first paint draws for the old width: 80 / 8 =
// 10 characters. Only a second paint can fill 160 / 8 = 20.
MRESULT widthProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_PAINT)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    RECTL update, whole;
    HPS space = WinBeginPaint(hwnd, NULLHANDLE, &update);
    WinQueryWindowRect(hwnd, &whole);
    // The exchange reads and clears the flag in one step, so just one paint does the widening.
    // Joining makes sure the new size is set before the row is drawn.
    if (widenWhilePainting.exchange(false))
        std::thread([hwnd] { WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 160, 10, SWP_SIZE); }).join();
    std::string row(size_t(whole.xRight / 8), '#');
    POINTL at{0, 2};
    GpiCharStringAt(space, &at, LONG(row.size()), row.data());
    WinEndPaint(space);
    return 0;
}

// The size it painted at is gone: it paints again at the new one.
TEST_F(PaintingTest, AWindowMadeLargerWhileItPaintsIsPaintedAgain)
{
    WinRegisterClass(NULLHANDLE, "Width", widthProcedure, 0, 4);
    // Has to be set before the thread starts, or the first paint could miss it.
    widenWhilePainting = true;
    WindowThread painting([] {
        WinCreateWindow(HWND_DESKTOP, "Width", "", WS_VISIBLE, 0, 0, 80, 10, NULLHANDLE, HWND_TOP, 2, nullptr, nullptr);
    });
    settle();
    EXPECT_FALSE(widenWhilePainting);
    // The 21st column lies outside the widened window and must be blank.
    EXPECT_EQ(device.text(0, 24, 21), std::string(20, '#') + " ");
    EXPECT_TRUE(painting.stop());
}

} // namespace
