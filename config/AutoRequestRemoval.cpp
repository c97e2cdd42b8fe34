/*
 * Deletes the auto-requests of one node, each only after its own question was agreed to.
 * removeAutoRequestsOfNode walks the configuration's list and has removalQuestion build the
 * question from the entry's values.
 */
#include "config/AutoRequestRemoval.h"

#include "base/StringHelpers.h"
#include "base/UserQuestions.h"
#include "config/AutoRequestDef.h"
#include "config/Configuration.h"
#include "config/MessageText.h"
#include "resources/StringIds.h"

namespace {

Question removalQuestion(const AutoRequestDef& entry)
{
    return {removeAutoRequestTitle, formatMessage(removeAutoRequestText, entry.nodeAddress.c_str(),
                                        entry.referenceFile.c_str(), entry.requestName.c_str(),
                                        int(entry.dayDifference))};
}

} // namespace

int removeAutoRequestsOfNode(Configuration& config, const char* nodeAddress, UserQuestions& questions)
{
    int removed = 0;
    AutoRequestDef* entry = config.autoRequests.first();
    while (entry) {
        // Taken first, so deleting the entry does not lose the way on.
        AutoRequestDef* following = entry->next;
        // The address, compared without regard to case, is checked first, so nobody is asked about
        // another node's entries. A refusal keeps the entry and the walk goes on.
        if (compareNoCase(entry->nodeAddress.c_str(), nodeAddress) == 0 && questions.agrees(removalQuestion(*entry))) {
            config.autoRequests.remove(entry);
            config.modified = 1;
            ++removed;
        }
        entry = following;
    }
    return removed;
}
