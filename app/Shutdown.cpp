#include "app/Shutdown.h"

#include "platform/dos/Threads.h"
#include "platform/pm/DialogFrame.h"
#include "platform/pm/ModalTurn.h"
#include "platform/screen/HeldResources.h"
#include "platform/pm/Win.h"
#include "ui/Application.h"
#include "ui/RequestFollowing.h"
#include "ui/TextWindow.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestWindow.h"
#include "ui/search/SearchProgressDialog.h"
#include "ui/view/FileListView.h"

namespace {

// A view busy saving its list or searching, or showing a box, is looked at
// again after this long.
constexpr ULONG busyViewPause = 100;

void destroyMainWindow(Application& application)
{
    if (HWND frame = application.frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    application.clientWindow = NULLHANDLE;
}

// The request window or the history window.
template <class Window>
void endWindow(Window* window)
{
    if (!window || !window->running)
        return;
    if (HWND client = window->clientWindow)
        WinPostMsg(client, WM_CLOSE, 0, 0);
    window->join();
}

void endSearch(Application& application)
{
    SearchThread& search = application.searchThread;
    search.abort = true;
    search.join();
    SearchProgressDialog::close(application.searchProgress.exchange(nullptr));
}

// The first view, when it can be closed now: idle and with its window.
// Every view leaves the list when its thread ends.
bool firstView(Application& application, bool& closable, HWND& client, TID& thread)
{
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    const FileListView* view = application.openViews.first();
    if (!view)
        return false;
    client = view->client;
    thread = view->threadId;
    closable = view->isIdle() && client;
    return true;
}

void endViews(Application& application)
{
    bool closable;
    HWND client;
    TID thread;
    while (firstView(application, closable, client, thread)) {
        if (!closable) {
            DosSleep(busyViewPause);
            continue;
        }
        WinPostMsg(client, WM_CLOSE, 0, 0);
        DosWaitThread(&thread, DCWW_WAIT);
    }
    application.openViews.releaseEnded();
}

} // namespace

void announceEnd(Application& application)
{
    reserveQuestionsForThisThread();
    application.searchThread.abort = true;
    if (application.requestWindow)
        application.requestWindow->stopBatches();
}

void shutDown(Application& application)
{
    announceEnd(application);
    destroyMainWindow(application);
    endWindow(application.requestWindow.get());
    endWindow(application.historyWindow.get());
    // An archiver would hold a view or the search until it has finished.
    if (nobodyAnswers())
        endHeldProcessGroups();
    endSearch(application);
    endViews(application);
    stopFollowingRequests(application);
    application.mainText.reset();
    application.requestWindow.reset();
    application.historyWindow.reset();
    // The pending requests stay in their journal for the next run; only
    // this run's copy of them goes.
    application.pendingRequests.keepIn(nullptr);
    PendingRequests::Lock hold(application.pendingRequests);
    application.pendingRequests.entries().clear();
}
