#include "ui/view/ViewSearchThread.h"

#include "dialogs/ShowMessage.h"
#include "platform/pm/Win.h"
#include "resources/StringIds.h"
#include "search/InListSearch.h"
#include "ui/view/FileListView.h"
#include "ui/view/ViewMessages.h"

namespace {

constexpr uint32_t searchStackSize = 16384;

} // namespace

ViewSearchThread::ViewSearchThread(FileListView& view)
    : WorkerThread(searchStackSize), view(view)
{
}

void ViewSearchThread::prepare(const SearchQuery& searchQuery, uint32_t offset)
{
    query = searchQuery;
    startOffset = offset;
    stop = false;
}

uint32_t ViewSearchThread::run()
{
    HAB anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    Failure failure;
    if (const std::optional<uint32_t> found = findEntry(view.document, query, startOffset, stop, failure)) {
        WinPostMsg(view.client, WMU_SEARCH_FOUND, MPFROMLONG(*found), 0);
    } else if (!stop) {
        // A list that could not be read is no list without matches.
        FileListView::Modal box(view);
        if (failure.failed())
            showFailure(view.client, failure);
        else
            showMessage(view.client, messageInformation, searchResultTitle, noMatchesText);
    }
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    return 0;
}
