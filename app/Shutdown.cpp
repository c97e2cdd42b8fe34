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

// Waits until the first view can be closed (idle and with its window) and
// gives its client and thread, or until there is no view. A view busy
// saving its list or searching, or showing a box, tells the list when it
// is idle again; every view leaves the list when its thread ends.
bool nextClosableView(Application& application, HWND& client, TID& thread)
{
    OwnedThreads<FileListView>& views = application.openViews;
    std::unique_lock<std::mutex> hold(views.lock);
    views.waitUntil(hold, [&] {
        const FileListView* view = views.first();
        return !view || (view->isIdle() && view->client);
    });
    const FileListView* view = views.first();
    if (!view)
        return false;
    client = view->client;
    thread = view->threadId;
    return true;
}

void endViews(Application& application)
{
    HWND client;
    TID thread;
    while (nextClosableView(application, client, thread)) {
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
