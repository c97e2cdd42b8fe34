/*
 * Writes file requests for one node straight from the command line: the first operand is the node,
 * each further one a file name. The entries are gathered in a local PendingRequests and handed to
 * writePendingRequests, whose failure count decides the exit status.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/OutboundWriting.h"
#include "cli/Settings.h"
#include "config/Configuration.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"

#include <new>

int runRequest(const Invocation& call)
{
    Configuration config;
    if (!loadSettings(call.configPath, config))
        return exitError;
    const std::string node = cp437FromArgument(call.operands[0]);
    PendingRequests requests;
    for (size_t i = 1; i < call.operands.size(); ++i) {
        const std::string name = cp437FromArgument(call.operands[i]);
        auto* entry = new (std::nothrow) RequestEntry(node.c_str(), name.c_str(), "");
        // A text that is null counts as lack of memory too. The return comes before anything is
        // written, so the names already appended are not requested either.
        if (!entry || !entry->address.text || !entry->fileName || !entry->description) {
            delete entry;
            complainUtf8("kein Speicher mehr");
            return exitError;
        }
        requests.append(entry);
    }
    const int failures = writePendingRequests(config, call, requests, [](const RequestEntry&) {});
    return failures == 0 ? exitSuccess : exitError;
}
