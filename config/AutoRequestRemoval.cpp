/*
 * Walks the auto-request list once and asks about each entry whose address equals the node's,
 * ignoring case. A confirmed entry is unlinked, freed and counted; a declined one stays and the
 * walk goes on.
 */
#include "config/AutoRequestRemoval.h"

#include "base/StringHelpers.h"
#include "config/AutoRequestDef.h"
#include "config/Configuration.h"
#include "config/ShowMessage.h"
#include "resources/StringIds.h"

int removeAutoRequestsOfNode(Configuration& config, const char* nodeAddress, HWND owner)
{
    int removed = 0;
    auto* entry = static_cast<AutoRequestDef*>(config.autoRequests.first());
    while (entry) {
        // Taken first, so deleting the entry does not lose the way on.
        AutoRequestDef* following = static_cast<AutoRequestDef*>(entry->next);
        if (compareNoCase(entry->nodeAddress, nodeAddress) == 0
            && showMessage(owner, messageYesNoQuery, removeAutoRequestTitle, removeAutoRequestText, entry->nodeAddress,
                   entry->referenceFile, entry->requestName, int(entry->dayDifference))
                == MBID_YES) {
            // Unlinked while the entry still exists, since the list must not keep a link to freed
            // memory.
            config.autoRequests.unlink(entry);
            delete entry;
            config.modified = 1;
            ++removed;
        }
        entry = following;
    }
    return removed;
}
