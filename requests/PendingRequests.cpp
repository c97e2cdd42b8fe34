/*
 * Guards the shared list against concurrent use and passes its changes on to the journal. Each
 * operation takes a Lock, which counts its depth under a recursive mutex; a change only sets a
 * flag, and the Lock that brings the depth back to 0 hands the list to the journal once. An
 * operation called under an outer Lock therefore causes no write of its own.
 */
#include "requests/PendingRequests.h"

#include "requests/RequestJournal.h"

PendingRequests::Lock::~Lock()
{
    // The mutex is still held here, because `hold` is destroyed only after this body.
    if (--requests.depth == 0 && (requests.changed || requests.marksChanged))
        requests.keepChange();
}

void PendingRequests::keepIn(const RequestJournal* keeper, std::function<void()> failed)
{
    Lock hold(*this);
    journal = keeper;
    journalFailed = std::move(failed);
    journalFailing = false;
}

void PendingRequests::keepChange()
{
    const bool marksOnly = !changed;
    // Cleared first, so that a Lock the failure callback takes and releases does not by itself
    // lead back here.
    changed = marksChanged = false;
    if (!journal)
        return;
    if (marksOnly) {
        journal->replaceMarks(list);
        return;
    }
    const bool kept = journal->replace(list);
    // Told once per run of failures: with replaces that go well, fail, fail, go well, fail, the
    // callback runs at the second and the fifth.
    if (!kept && !journalFailing && journalFailed)
        journalFailed();
    journalFailing = !kept;
}

void PendingRequests::append(RequestEntry* entry)
{
    Lock hold(*this);
    list.append(entry);
    changed = true;
}

void PendingRequests::appendAll(OwnedList<RequestEntry>& entries)
{
    Lock hold(*this);
    // Asked before the move, which takes the entries out of `entries`.
    changed = changed || !entries.empty();
    list.appendAll(entries);
}

bool PendingRequests::contains(const RequestEntry* entry)
{
    Lock hold(*this);
    for (const RequestEntry* member = first(); member; member = following(member))
        if (member == entry)
            return true;
    return false;
}

RequestEntry* PendingRequests::find(uint32_t id)
{
    Lock hold(*this);
    for (RequestEntry* member = first(); member; member = following(member))
        if (member->id == id)
            return member;
    return nullptr;
}

bool PendingRequests::containsEqual(const RequestEntry& entry)
{
    Lock hold(*this);
    for (const RequestEntry* member = first(); member; member = following(member))
        if (member->isEqual(entry))
            return true;
    return false;
}

bool PendingRequests::discard(RequestEntry* entry)
{
    Lock hold(*this);
    // `entry` may have been destroyed by another thread, so it is only compared as a pointer until
    // the list is known to hold it.
    if (!contains(entry))
        return false;
    list.remove(entry);
    changed = true;
    return true;
}

void PendingRequests::forgetView(uint32_t viewId)
{
    Lock hold(*this);
    for (RequestEntry* entry = first(); entry; entry = following(entry))
        if (entry->ownerView == viewId)
            entry->ownerView = 0;
}

uint32_t PendingRequests::count()
{
    Lock hold(*this);
    return list.count();
}

uint32_t PendingRequests::markedCount()
{
    Lock hold(*this);
    uint32_t marked = 0;
    for (const RequestEntry* member = first(); member; member = following(member))
        marked += member->isMarked() ? 1 : 0;
    return marked;
}
