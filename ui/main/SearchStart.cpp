// The main window's commands that start a search over the marked lists.

#include "ui/main/MainWindowCommands.h"

#include "config/SearchQuery.h"
#include "dialogs/RequestSearchDialog.h"
#include "dialogs/SearchDialog.h"
#include "dialogs/ShowMessage.h"
#include "platform/pm/Dialog.h"
#include "resources/StringIds.h"
#include "search/SearchJob.h"
#include "search/SearchRun.h"
#include "ui/Application.h"
#include "ui/main/MainWindow.h"
#include "ui/search/SearchProgressDialog.h"

#include <memory>

namespace {

// Why a search cannot start now, as the text of an information box; 0 when
// it can.
ULONG refusal(MainWindow& window, SearchRun::Mode mode)
{
    // The first reason that applies is the one shown, so a running search hides the complaints
    // about missing marks. Marked requests are asked for only in a request search.
    if (window.searchRunning())
        return searchRunningText;
    if (window.countMarked() == 0)
        return noListMarkedText;
    if (mode == SearchRun::RequestSearch && window.application.pendingRequests.markedCount() == 0)
        return noRequestMarkedText;
    return 0;
}

// Each step that fails or is cancelled ends the start, so the thread is prepared only after the
// checks, the settings dialog and the progress dialog have succeeded.
void startSearch(MainWindow& window, SearchRun::Mode mode)
{
    Application& application = window.application;
    const HWND client = application.clientWindow;
    if (ULONG why = refusal(window, mode)) {
        showMessage(client, messageInformation, informationTitle, why);
        return;
    }
    // The dialog works on a copy: cancelling leaves the session's query as it was.
    SearchQuery query = application.session.searchQuery();
    ULONG answer = mode == SearchRun::TextSearch ? runSearchDialog(client, query) : runRequestSearchDialog(client, query);
    if (answer != DID_OK)
        return;
    // Kept before anything else can fail, so the input is there again even if the progress dialog
    // or the thread does not start.
    application.session.keepSearchQuery(query);
    auto job = std::make_unique<SearchJob>(application.settings.current(), query, application.config.fileLists);
    SearchProgressDialog* progress = SearchProgressDialog::open();
    // Returning here destroys the job through its unique_ptr; the thread has not been prepared
    // yet.
    if (!progress)
        return;
    // Set before the thread starts, so that it is in place from the thread's first step.
    application.searchProgress = progress;
    application.searchThread.prepare(std::move(job), mode);
    if (application.searchThread.start() == WorkerThread::startFailed) {
        showMessage(client, messageError, threadErrorTitle, threadStartErrorText);
        // Cleared before the dialog is closed, so that the application does not keep a pointer to
        // a closed dialog.
        application.searchProgress = nullptr;
        SearchProgressDialog::close(progress);
    }
}

} // namespace

void MainWindowCommands::startTextSearch()
{
    startSearch(window, SearchRun::TextSearch);
}

void MainWindowCommands::startRequestSearch()
{
    startSearch(window, SearchRun::RequestSearch);
}
