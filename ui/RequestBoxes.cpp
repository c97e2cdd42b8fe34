/*
 * Runs request operations that hand back their failures as values, shows these in boxes over the
 * owner window and reduces the outcome to an int.
 */
#include "ui/RequestBoxes.h"

#include "dialogs/ShowMessage.h"
#include "requests/AutoRequest.h"
#include "requests/RequestList.h"
#include "requests/RequestOutput.h"
#include "resources/StringIds.h"

#include <vector>

int writeRequestWithBox(const RequestOutput& output, RequestEntry& entry, uint32_t messageNumber, HWND owner)
{
    Failure failure;
    const int written = output.tryRequest(entry, messageNumber, failure);
    if (!written)
        showFailure(owner, failure);
    return written;
}

int saveRequestListWithBox(PendingRequests& requests, const char* path, bool markedOnly, HWND owner)
{
    const Failure failure = saveRequestList(requests, path, markedOnly);
    // Called after a success too; the result comes from failed(), not from the box.
    showFailure(owner, failure);
    return failure.failed() ? 0 : 1;
}

int loadRequestListWithBoxes(PendingRequests& requests, const char* path, HWND owner)
{
    const std::vector<Failure> failures = loadRequestList(requests, path);
    // Two failures give two boxes in turn, and still a single result of 0.
    for (const Failure& failure : failures)
        showFailure(owner, failure);
    return failures.empty() ? 1 : 0;
}

int runAutoRequestsWithBox(const Configuration& config, PendingRequests& requests, HWND owner,
    const std::function<void()>& showNewRequests)
{
    const int count = runAutoRequests(config, requests, showNewRequests);
    // Comes after the run has returned, since the box shows its final count.
    showMessage(owner, messageInformation, autoRequestResultTitle, autoRequestsQueuedText, count);
    return count;
}
