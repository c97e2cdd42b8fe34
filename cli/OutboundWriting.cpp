#include "cli/OutboundWriting.h"

#include "base/UserQuestions.h"
#include "cli/Console.h"
#include "cli/Invocation.h"
#include "config/Configuration.h"
#include "config/MessageText.h"
#include "fido/StoredMessage.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"
#include "requests/RequestHistory.h"
#include "requests/RequestOutput.h"
#include "resources/StringIds.h"

#include <string>
#include <vector>

namespace {

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// A failure without a box is a stale flag left standing: nobody was asked.
void reportFailure(const RequestEntry& entry, const Failure& failure)
{
    if (failure.failed()) {
        complain(failureText(failure));
        return;
    }
    complain(formatMessage(nodeBusyText, orEmpty(entry.fileName.get()), orEmpty(entry.address.text)));
    complainUtf8("Das Busy-Flag ist veraltet; --take-stale entfernt es.");
}

} // namespace

void printWrittenRequest(const RequestEntry& entry)
{
    printLine(utf8FromCp437(std::string(orEmpty(entry.address.text)) + "\t" + orEmpty(entry.fileName.get())));
}

int writePendingRequests(const Configuration& config, const Invocation& call, PendingRequests& requests,
    const std::function<void(const RequestEntry&)>& written)
{
    // Nobody can be asked: a stale flag is taken over only when the call says so.
    FixedAnswer takeStale(call.has("take-stale"));
    RequestOutput output(config, takeStale);
    const RequestHistory history(RequestHistory::pathFor(call.configPath.c_str()));
    output.recordIn(&history);
    uint32_t messageNumber = highestMessageNumber(config.outboundPath.c_str()) + 1;
    // Each written request leaves the list at once: a journal that keeps
    // the list is replaced after every one.
    std::vector<RequestEntry*> entries;
    {
        PendingRequests::Lock hold(requests);
        for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
            entries.push_back(entry);
    }
    int failures = 0;
    int writes = 0;
    for (RequestEntry* entry : entries) {
        Failure failure;
        if (output.tryRequest(*entry, messageNumber++, failure)) {
            written(*entry);
            requests.discard(entry);
            ++writes;
        } else {
            reportFailure(*entry, failure);
            ++failures;
        }
    }
    if (writes > 0 && config.useRescanSemaphore)
        output.touchRescanSemaphore();
    return failures;
}
