#include "resources/CommandIds.h"
#include "ui/WindowArrangement.h"

#include "requests/RequestWindowFixture.h"

#include <vector>

namespace {

struct Place {
    LONG x, y, cx, cy;
    bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& place)
{
    return out << "(" << place.x << "," << place.y << " " << place.cx << "x" << place.cy << ")";
}

// The main window, the request window and views on an 80 x 25 terminal:
// 640 x 250 pixels in cells of 8 x 10, title bar, menu and horizontal
// scroll bar one cell high, borders and the vertical scroll bar one cell.
class WindowArrangementTest : public RequestWindowFixture {
protected:
    void openWindows(int views, bool requestWindow = true)
    {
        openMainWindow();
        if (requestWindow)
            openRequestWindow();
        for (int i = 0; i < views; ++i)
            ASSERT_NE(openView("L" + std::to_string(i) + ".TXT", "2:240/5", "FILES.ZIP  1000  Die Liste\r\n"), nullptr);
    }

    // In arrangement order: main, request window when open, the views.
    std::vector<HWND> frames()
    {
        std::vector<HWND> found{application->frameWindow};
        if (window().isOpen())
            found.push_back(window().frameWindow);
        std::lock_guard<std::mutex> hold(application->openViews.lock);
        for (const auto& view : application->openViews)
            found.push_back(view->frame);
        return found;
    }
    std::vector<Place> places()
    {
        std::vector<Place> found;
        for (HWND frame : frames()) {
            SWP position{};
            WinQueryWindowPos(frame, &position);
            found.push_back({position.x, position.y, position.cx, position.cy});
        }
        return found;
    }

    // The arrangement runs on the thread of the window whose menu was used.
    void arrange(USHORT how)
    {
        command(how);
    }
};

TEST_F(WindowArrangementTest, TheMainWindowAloneStaysWhereItIs)
{
    openWindows(0, false);
    const std::vector<Place> before = places();
    cascadeWindows(*application);
    tileWindows(*application);
    settle();
    EXPECT_EQ(places(), before);
}

TEST_F(WindowArrangementTest, MainAndRequestWindowCascadeOneStepApartOrTileSideBySide)
{
    openWindows(0);
    WinSetActiveWindow(HWND_DESKTOP, application->frameWindow);
    arrange(cascadeWindowsCommand);
    // A step is a title bar and a border down, half a button and a border
    // right; 80 characters do not fit beside the step, so the windows
    // shrink to end at the screen's edge.
    EXPECT_EQ(places(), (std::vector<Place>{{0, 20, 624, 230}, {16, 0, 624, 230}}));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), window().frameWindow);

    arrange(tileWindowsCommand);
    EXPECT_EQ(places(), (std::vector<Place>{{0, 0, 320, 250}, {320, 0, 320, 250}}));
}

TEST_F(WindowArrangementTest, ThreeWindowsTileTwoAboveAndTheViewBelowInWholeRows)
{
    openWindows(1);
    arrange(tileWindowsCommand);
    // 250 pixels in two rows of windows: 12 rows above, the 13 left below.
    EXPECT_EQ(places(), (std::vector<Place>{{0, 130, 320, 120}, {320, 130, 320, 120}, {0, 0, 640, 130}}));
    EXPECT_GE(rows(), 1u) << "every window still shows a row of its list";
}

TEST_F(WindowArrangementTest, CascadeActivatesTheLastViewAndKeepsEveryTitleBarInSight)
{
    openWindows(3);
    arrange(cascadeWindowsCommand);
    EXPECT_EQ(places(), (std::vector<Place>{
                            {0, 80, 576, 170}, {16, 60, 576, 170}, {32, 40, 576, 170}, {48, 20, 576, 170}, {64, 0, 576, 170}}));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frames().back());
}

TEST_F(WindowArrangementTest, TooManyWindowsForTheScreenStayWhereTheyAre)
{
    // Cascade: eight windows are still 110 pixels high, nine would be 90,
    // less than a list window with one row needs (100).
    openWindows(6);
    arrange(cascadeWindowsCommand);
    std::vector<Place> cascaded = places();
    EXPECT_EQ(cascaded.back(), (Place{112, 0, 528, 110}));
    // Tile: eight windows need four rows of windows, 60 pixels high.
    arrange(tileWindowsCommand);
    EXPECT_EQ(places(), cascaded);

    ASSERT_NE(openView("LAST.TXT", "2:240/5", "FILES.ZIP  1000  Die Liste\r\n"), nullptr);
    const std::vector<Place> before = places();
    arrange(cascadeWindowsCommand);
    EXPECT_EQ(places(), before);
}

TEST_F(WindowArrangementTest, OnALargeScreenTheWindowsKeepRoomFor80Characters)
{
    device.resize(200, 60);
    settle();
    openWindows(2);
    arrange(cascadeWindowsCommand);
    const std::vector<Place> cascaded = places();
    ASSERT_EQ(cascaded.size(), 4u);
    for (size_t k = 0; k < cascaded.size(); ++k)
        EXPECT_EQ(cascaded[k], (Place{LONG(k) * 16, 600 - 540 - LONG(k) * 20, 674, 540})) << k;
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frames().back());

    arrange(tileWindowsCommand);
    EXPECT_EQ(places(), (std::vector<Place>{{0, 300, 800, 300}, {800, 300, 800, 300}, {0, 0, 800, 300}, {800, 0, 800, 300}}));
}

} // namespace
