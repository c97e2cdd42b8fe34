#include "ui/WindowArrangement.h"

#include "platform/pm/Win.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <vector>

namespace {

struct ScreenMetrics {
    LONG width = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    LONG titleBar = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    LONG borderX = WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER);
    LONG borderY = WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER);
    LONG verticalScrollBar = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
    LONG minMaxButton = WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);

    // A window lower than three title bars and a border is no use.
    bool tooLow(LONG windowHeight) const { return 3 * titleBar + borderY > windowHeight; }
};

struct Arrangement {
    std::vector<HWND> frames; // main, request window when open, the views in list order
    HWND lastView = NULLHANDLE;
    bool requestWindowOpen = false;
};

Arrangement windowsOf(Application& application)
{
    Arrangement arrangement;
    if (HWND main = application.frameWindow)
        arrangement.frames.push_back(main);
    if (application.requestWindow)
        if (HWND requests = application.requestWindow->frameWindow) {
            arrangement.frames.push_back(requests);
            arrangement.requestWindowOpen = true;
        }
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    for (ListNode* member = application.openViews.first(); member; member = member->next)
        if (HWND frame = static_cast<FileListView*>(member)->frame) {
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

void cascadeWindows(Application& application)
{
    Arrangement windows = windowsOf(application);
    const LONG n = LONG(windows.frames.size());
    if (n < 2 || !application.mainText)
        return;
    ScreenMetrics screen;
    const LONG stepDown = screen.titleBar + screen.borderY;
    const LONG stepRight = screen.minMaxButton / 2 + screen.borderX;
    const LONG height = screen.height - (n - 1) * stepDown;
    const TextWindow& text = *application.mainText;
    const LONG width = 80 * text.charWidth + 2 * screen.borderX + screen.verticalScrollBar + text.leftMargin;
    if (screen.tooLow(height))
        return;
    for (LONG k = 0; k < n; ++k)
        place(windows.frames[size_t(k)], k * stepRight, screen.height - height - k * stepDown, width, height);
    HWND active = n == 2 && windows.requestWindowOpen ? windows.frames[1] : windows.lastView;
    if (active)
        WinSetActiveWindow(HWND_DESKTOP, active);
}

void tileWindows(Application& application)
{
    Arrangement windows = windowsOf(application);
    const LONG n = LONG(windows.frames.size());
    if (n < 2)
        return;
    ScreenMetrics screen;
    const LONG rows = (n + 1) / 2;
    const LONG height = screen.height / rows;
    const LONG width = screen.width / 2;
    if (screen.tooLow(height))
        return;
    for (LONG i = 1; i <= n; ++i) {
        const LONG row = (i - 1) / 2;
        const bool lastOfOdd = n % 2 == 1 && i == n;
        place(windows.frames[size_t(i - 1)], i % 2 == 1 ? 0 : width, screen.height - (row + 1) * height,
              lastOfOdd ? screen.width : width, height);
    }
}
