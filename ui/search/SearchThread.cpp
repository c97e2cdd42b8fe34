#include "ui/search/SearchThread.h"

#include "config/FileListDef.h"
#include "dialogs/ShowMessage.h"
#include "platform/dos/Beep.h"
#include "platform/pm/Win.h"
#include "resources/StringIds.h"
#include "ui/Application.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <new>

namespace {

constexpr uint32_t searchStackSize = 16384;

// Opens the result in a view that deletes the result files when it closes.
void showResult(Application& application, const SearchRun& run, HWND owner)
{
    FileListDef result;
    result.listFile = run.resultPath();
    std::unique_ptr<FileListView> view(new (std::nothrow) FileListView(application, result));
    if (!view) {
        run.deleteResultFiles();
        return;
    }
    view->document.deleteOnClose = true;
    if (!FileListView::open(std::move(view), owner))
        run.deleteResultFiles();
}

// The end of a run that was not aborted: the tone, then what was found. A
// result that could not be written has been reported and is gone. A
// program that began to end while the question was open opens no view.
void finish(Application& application, const SearchRun& run, SearchRun::Ending ending, HWND owner)
{
    DosBeep(1380, 500);
    if (ending == SearchRun::WriteFailed)
        return;
    if (run.totalMatches() == 0) {
        if (run.unreadLists() > 0)
            showMessage(owner, messageInformation, searchResultTitle, listsNotSearchedText, run.unreadLists());
        else
            showMessage(owner, messageInformation, searchResultTitle, noMatchesText);
        run.deleteResultFiles();
    } else if (showMessage(owner, messageOkCancelQuery, searchResultTitle, matchesFoundText, run.totalMatches()) ==
                   MBID_OK &&
               !application.searchThread.abort) {
        showResult(application, run, owner);
    } else {
        run.deleteResultFiles();
    }
}

} // namespace

SearchThread::SearchThread(Application& application)
    : WorkerThread(searchStackSize), application(application)
{
}

void SearchThread::prepare(std::unique_ptr<SearchJob> next, SearchRun::Mode nextMode)
{
    job = std::move(next);
    mode = nextMode;
}

uint32_t SearchThread::run()
{
    // Started without a job, it searches no list.
    std::unique_ptr<SearchJob> taken = std::move(job);
    if (!taken)
        taken = std::make_unique<SearchJob>(application.settings.current(), SearchQuery(), OwnedList<FileListDef>());
    HAB anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    const HWND owner = application.frameWindow.load();
    SearchProgressDialog* progress = application.searchProgress.load();
    // Without its dialog the run does nothing and ends as one that found
    // nothing.
    SearchProgressDialog absent;
    SearchProgressDialog& shown = progress ? *progress : absent;
    {
        SearchRun run(*taken, application.pendingRequests, shown, *application.requestWindow, abort);
        const SearchRun::Outcome outcome =
            shown.window() ? run.run(mode) : SearchRun::Outcome{SearchRun::CreateFailed, {}};
        if (abort) {
            // The program ends: nothing is shown, nothing kept, and the
            // shutdown, which waits for this thread, releases the dialog.
            if (outcome.ending != SearchRun::Aborted)
                run.deleteResultFiles();
        } else {
            if (const Failure& failure = outcome.failure; failure.failed())
                showMessage(owner, messageError, failure.captionId, failure.textId, failure.value.c_str());
            SearchProgressDialog::close(application.searchProgress.exchange(nullptr));
            finish(application, run, outcome.ending, owner);
        }
    }
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    return 0;
}
