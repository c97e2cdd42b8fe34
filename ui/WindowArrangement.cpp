#include "ui/WindowArrangement.h"

#include "platform/pm/Win.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <algorithm>
#include <vector>

namespace {

// Room that every list window needs besides its rows and columns: the
// margins of its text window (the request window's and the views' are the
// largest) and, below, the frame's parts.
constexpr LONG listMarginsX = 10 + 10;
constexpr LONG listMarginsY = 10 + 30;
constexpr LONG fewestColumns = 20;

LONG sysValue(LONG value)
{
    return WinQuerySysValue(HWND_DESKTOP, value);
}

struct ScreenMetrics {
    explicit ScreenMetrics(const TextWindow* mainText)
    {
        if (mainText && mainText->charWidth > 0 && mainText->cellHeight > 0) {
            cellWidth = mainText->charWidth;
            cellHeight = mainText->cellHeight;
        }
    }

    LONG width = sysValue(SV_CXSCREEN);
    LONG height = sysValue(SV_CYSCREEN);
    LONG titleBar = sysValue(SV_CYTITLEBAR);
    LONG borderX = sysValue(SV_CXSIZEBORDER);
    LONG borderY = sysValue(SV_CYSIZEBORDER);
    LONG verticalScrollBar = sysValue(SV_CXVSCROLL);
    LONG minMaxButton = sysValue(SV_CXMINMAXBUTTON);
    // The grid the sizes keep to: the font's cell of the main window.
    LONG cellWidth = 1;
    LONG cellHeight = 1;

    // A window lower than three title bars and a border is no use, and
    // neither is one that cannot show a row of its list, with the summary
    // line, or twenty characters of it: on a small screen (a terminal of
    // 80 x 25 cells) the second rules, on a large one the first.
    bool tooSmall(LONG windowWidth, LONG windowHeight) const
    {
        const LONG lowest = std::max(3 * titleBar + borderY, 2 * borderY + titleBar + sysValue(SV_CYMENU) +
                                                                  sysValue(SV_CYHSCROLL) + listMarginsY + cellHeight);
        const LONG narrowest = 2 * borderX + verticalScrollBar + listMarginsX + fewestColumns * cellWidth;
        return windowHeight < lowest || windowWidth < narrowest;
    }
    LONG wholeColumns(LONG pixels) const { return pixels - pixels % cellWidth; }
    LONG wholeRows(LONG pixels) const { return pixels - pixels % cellHeight; }
};

struct Arrangement {
    std::vector<HWND> frames; // main, request and history windows when open, the views in list order
    HWND lastView = NULLHANDLE;
};

// The frames are copied under the lock and placed after it: placing sends
// WM_SIZE to each window's own thread.
Arrangement windowsOf(Application& application)
{
    Arrangement arrangement;
    if (HWND main = application.frameWindow)
        arrangement.frames.push_back(main);
    if (application.requestWindow)
        if (HWND requests = application.requestWindow->frameWindow)
            arrangement.frames.push_back(requests);
    if (application.historyWindow)
        if (HWND history = application.historyWindow->frameWindow)
            arrangement.frames.push_back(history);
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    for (const auto& view : application.openViews)
        if (HWND frame = view->frame) {
            arrangement.frames.push_back(frame);
            arrangement.lastView = frame;
        }
    return arrangement;
}

void place(HWND frame, LONG x, LONG y, LONG width, LONG height)
{
    WinSetWindowPos(frame, HWND_TOP, x, y, width, height, SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW);
}

} // namespace

// Each window is as wide as 80 characters of the main window's font, or
// narrower where the screen has not the room for that and the steps to
// the right: the last window then ends at the screen's right edge.
void cascadeWindows(Application& application)
{
    Arrangement windows = windowsOf(application);
    const LONG n = LONG(windows.frames.size());
    if (n < 2 || !application.mainText)
        return;
    ScreenMetrics screen(application.mainText.get());
    const TextWindow& text = *application.mainText;
    const LONG stepDown = screen.titleBar + screen.borderY;
    const LONG stepRight = screen.minMaxButton / 2 + screen.borderX;
    const LONG height = screen.height - (n - 1) * stepDown;
    const LONG width = std::min(80 * text.charWidth + 2 * screen.borderX + screen.verticalScrollBar + text.leftMargin,
                                screen.width - (n - 1) * stepRight);
    if (screen.tooSmall(width, height))
        return;
    for (LONG k = 0; k < n; ++k)
        place(windows.frames[size_t(k)], k * stepRight, screen.height - height - k * stepDown, width, height);
    // The last view comes out on top; without views the last of the others.
    WinSetActiveWindow(HWND_DESKTOP, windows.lastView ? windows.lastView : windows.frames.back());
}

// Two columns, from the top row down. Sizes keep to whole cells; the right
// column and the bottom row take what the division leaves, so the windows
// cover the screen without a gap.
void tileWindows(Application& application)
{
    Arrangement windows = windowsOf(application);
    const LONG n = LONG(windows.frames.size());
    if (n < 2)
        return;
    ScreenMetrics screen(application.mainText.get());
    const LONG rows = (n + 1) / 2;
    const LONG height = screen.wholeRows(screen.height / rows);
    const LONG width = screen.wholeColumns(screen.width / 2);
    if (screen.tooSmall(width, height))
        return;
    for (LONG i = 1; i <= n; ++i) {
        const LONG row = (i - 1) / 2;
        const bool left = i % 2 == 1;
        const bool fullWidth = n % 2 == 1 && i == n;
        const LONG x = left ? 0 : width;
        const LONG y = row == rows - 1 ? 0 : screen.height - (row + 1) * height;
        const LONG cx = fullWidth ? screen.width : left ? width : screen.width - width;
        place(windows.frames[size_t(i - 1)], x, y, cx, screen.height - row * height - y);
    }
}
