/*
 * Carries pending requests over from one run to the next and ties them to the views again. At
 * start takeKeptRequests opens the journal, loads it, connects it to the pending requests and
 * merges in what was kept; from then on a failed write comes back as a posted message, which
 * reportJournalFailure answers with a box. When a view has opened a list, markKeptRequests looks
 * for requests without an owner that came from the same list and gives them their marks. Changes
 * to the pending requests are made under their lock, boxes are shown outside it.
 */
#include "ui/KeptRequests.h"

#include "base/StringHelpers.h"
#include "dialogs/ShowMessage.h"
#include "platform/pm/Win.h"
#include "requests/RequestJournal.h"
#include "resources/StringIds.h"
#include "ui/Application.h"
#include "ui/WindowMessages.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <new>

namespace {

void reportAccess(const RequestJournal& journal, HWND owner)
{
    const char* path = journal.path().c_str();
    switch (journal.access()) {
    case RequestJournal::Access::HeldElsewhere:
        showMessage(owner, messageInformation, keptRequestsTitle, journalHeldElsewhereText, path);
        break;
    case RequestJournal::Access::Unavailable:
        showMessage(owner, messageError, keptRequestsTitle, journalUnavailableText, path);
        break;
    default:
        break;
    }
}

// At most one box: a journal that could not be read at all is reported as that, whatever else was
// found.
void reportLoad(const RequestJournal& journal, const RequestJournal::Loaded& loaded, HWND owner)
{
    if (loaded.unreadable)
        showMessage(owner, messageError, fileErrorTitle, journalUnreadableText, journal.path().c_str());
    else if (loaded.damaged)
        showMessage(owner, messageError, fileErrorTitle, journalDamagedText, journal.path().c_str());
}

// The auto-requests of the start come before the journal is read: one that
// was kept from the last run and is due again is not queued twice.
void takeNotQueued(PendingRequests& requests, OwnedList<RequestEntry>& kept)
{
    // takeKeptRequests holds this lock already, so it has to be one that a thread can take twice.
    PendingRequests::Lock hold(requests);
    // Counted before anything is added, so a kept request is compared only with those queued
    // earlier. With 2 queued and 3 kept, each of the 3 is checked against the first 2; equal ones
    // among the kept all stay.
    const uint32_t queued = requests.count();
    while (RequestEntry* entry = kept.first()) {
        // Unlinked first, because the entry then either moves to the other list or is deleted
        // here.
        kept.unlink(entry);
        bool twice = false;
        const RequestEntry* member = requests.first();
        for (uint32_t index = 0; index < queued && !twice; ++index, member = PendingRequests::following(member))
            twice = member->isEqual(*entry);
        if (twice) {
            delete entry;
        } else {
            requests.entries().append(entry);
            requests.noteChange();
        }
    }
}

} // namespace

void takeKeptRequests(Application& application, HWND owner)
{
    RequestJournal& journal = application.requestJournal;
    if (journal.open(RequestJournal::pathFor(application.configPath.c_str())) != RequestJournal::Access::Kept) {
        reportAccess(journal, owner);
        return;
    }
    OwnedList<RequestEntry> kept;
    const RequestJournal::Loaded loaded = journal.load(kept);
    // A journal that cannot be read is never written over: what it holds
    // may still be had once it can be read again.
    if (!loaded.unreadable) {
        PendingRequests& requests = application.pendingRequests;
        PendingRequests::Lock hold(requests);
        // Connected only after the load, so that no change is written over requests not yet read.
        // The callback merely posts, which leaves the box to the main window's thread.
        requests.keepIn(&journal, [&application] { WinPostMsg(application.clientWindow, WMU_JOURNAL_FAILED, 0, 0); });
        takeNotQueued(requests, kept);
        // Written anew at once: a damaged journal is whole again.
        requests.noteChange();
    }
    // The lock is released by now, so an open box does not hold up other threads that need the
    // requests.
    reportLoad(journal, loaded, owner);
}

void reportJournalFailure(Application& application, HWND owner)
{
    showMessage(owner, messageError, fileErrorTitle, journalWriteFailedText, application.requestJournal.path().c_str());
}

void markKeptRequests(Application& application, FileListView& view)
{
    const FileListDocument& document = view.document;
    if (document.isResult)
        return;
    bool marked = false;
    {
        PendingRequests::Lock hold(application.pendingRequests);
        for (RequestEntry* entry = application.pendingRequests.first(); entry;
             entry = PendingRequests::following(entry)) {
            const RequestEntry::Origin& origin = entry->origin;
            // The offset of a request means something only in the same text: if the list had 5000
            // bytes then and has 5100 now, the offset may fall on another line, and the request
            // stays unmarked. Names and addresses are compared without regard to case, a null
            // address as an empty one.
            if (entry->ownerView || origin.listFile.empty() || origin.listSize != document.openedSize ||
                compareNoCase(origin.listFile.c_str(), document.def.listFile.c_str()) != 0 ||
                compareNoCase(entry->address.text ? entry->address.text : "", document.def.nodeAddress.c_str()) != 0)
                continue;
            // Refused when the line already has a mark, so of two requests for one line only the
            // first gets this view as its owner.
            if (view.marks.adopt(*entry, view.id))
                marked = true;
        }
    }
    // Told once for all the marks, after the lock is released.
    if (marked)
        application.requestWindow->showNewRequests();
}
