#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/OutboundWriting.h"
#include "cli/Settings.h"
#include "config/Configuration.h"
#include "requests/AutoRequest.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"

namespace {

void printRequest(const RequestEntry& entry)
{
    printLine(utf8FromCp437(std::string(entry.address.text ? entry.address.text : "") + "\t" +
                            (entry.fileName ? entry.fileName.get() : "")));
}

} // namespace

int runAuto(const Invocation& call)
{
    Configuration config;
    if (!loadSettings(call.configPath, config))
        return exitError;
    PendingRequests requests;
    // Its count box has nobody to be shown to; the lines below say it.
    runAutoRequests(config, requests, NULLHANDLE);
    if (call.has("dry-run")) {
        PendingRequests::Lock hold(requests);
        for (const RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
            printRequest(*entry);
        return exitSuccess;
    }
    const int failures = writePendingRequests(config, requests, call.has("take-stale"), printRequest);
    return failures == 0 ? exitSuccess : exitError;
}
