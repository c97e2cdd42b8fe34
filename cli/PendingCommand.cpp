#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/OutboundWriting.h"
#include "cli/Settings.h"
#include "config/Configuration.h"
#include "config/MessageText.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"
#include "requests/RequestJournal.h"
#include "resources/StringIds.h"

#include <string>

namespace {

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// The windowed program's texts go on to say what its session does; a
// command only needs what happened.
std::string firstPart(const std::string& text)
{
    return text.substr(0, text.find(" \n"));
}

// The request window shows a description up to its first line break.
void printPending(const RequestEntry& entry)
{
    const std::string description = orEmpty(entry.description.get());
    printLine(utf8FromCp437(std::string(orEmpty(entry.address.text)) + "\t" + orEmpty(entry.fileName.get()) + "\t" +
                            std::to_string(entry.size) + "\t" + description.substr(0, description.find_first_of("\r\n"))));
}

// Read beside a zarvo2 that may keep the journal. The requests before a
// damage are shown, and the damage makes it an error.
int listPending(const std::string& journalPath)
{
    PendingRequests requests;
    PendingRequests::Lock hold(requests);
    const RequestJournal::Loaded loaded = RequestJournal::read(journalPath, requests.entries());
    if (loaded.unreadable) {
        complain(formatMessage(journalUnreadableText, journalPath.c_str()));
        return exitError;
    }
    for (const RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
        printPending(*entry);
    if (loaded.damaged)
        complain(formatMessage(journalDamagedText, journalPath.c_str()));
    return loaded.damaged ? exitError : exitSuccess;
}

// Only while no zarvo2 keeps the journal: each request written leaves it
// at once, those that fail stay for the next try.
int writePending(const Configuration& config, const Invocation& call, const std::string& journalPath)
{
    RequestJournal journal;
    switch (journal.open(journalPath)) {
    case RequestJournal::Access::Kept:
        break;
    case RequestJournal::Access::HeldElsewhere:
        complain(firstPart(formatMessage(journalHeldElsewhereText, journalPath.c_str())));
        return exitError;
    default:
        complain(firstPart(formatMessage(journalUnavailableText, journalPath.c_str())));
        return exitError;
    }
    PendingRequests requests;
    bool journalFailed = false;
    {
        PendingRequests::Lock hold(requests);
        const RequestJournal::Loaded loaded = journal.load(requests.entries());
        // One that cannot be read is never written over.
        if (loaded.unreadable) {
            complain(formatMessage(journalUnreadableText, journalPath.c_str()));
            return exitError;
        }
        if (loaded.damaged)
            complain(formatMessage(journalDamagedText, journalPath.c_str()));
        requests.keepIn(&journal, [&journalFailed] { journalFailed = true; });
        // Written whole again, a damaged journal too.
        requests.noteChange();
    }
    const int failures = writePendingRequests(config, call, requests, printWrittenRequest);
    if (journalFailed)
        complain(formatMessage(journalWriteFailedText, journalPath.c_str()));
    return failures == 0 && !journalFailed ? exitSuccess : exitError;
}

} // namespace

int runPending(const Invocation& call)
{
    Configuration config;
    if (!loadSettings(call.configPath, config))
        return exitError;
    const std::string journalPath = RequestJournal::pathFor(call.configPath.c_str());
    if (!call.has("write"))
        return listPending(journalPath);
    return writePending(config, call, journalPath);
}
