/*
 * Queues the auto-requests that are due in a PendingRequests local to this call, then either
 * prints that queue or hands it to the outbound writer, whose count of failures decides the exit
 * status.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/OutboundWriting.h"
#include "cli/Settings.h"
#include "config/Configuration.h"
#include "requests/AutoRequest.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"

int runAuto(const Invocation& call)
{
    Configuration config;
    if (!loadSettings(call.configPath, config))
        return exitError;
    PendingRequests requests;
    // The lines below say what was queued.
    runAutoRequests(config, requests);
    if (call.has("dry-run")) {
        // The loop steps from entry to entry inside the queue, so the lock is held until the last
        // one is printed.
        PendingRequests::Lock hold(requests);
        for (const RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
            printWrittenRequest(*entry);
        return exitSuccess;
    }
    const int failures = writePendingRequests(config, call, requests, printWrittenRequest);
    return failures == 0 ? exitSuccess : exitError;
}
