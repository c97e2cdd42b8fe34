#pragma once

#include "base/OwnedList.h"
#include "requests/RequestEntry.h"

#include <cstdint>
#include <functional>
#include <mutex>

class RequestJournal;

// The pending requests of the program, in the order they were added. The
// main window, the auto-request, the views, the search and the request
// window change and walk them from their own threads; one lock guards the
// list and its entries, nothing else. The lock may be taken again by the
// thread that holds it, so an operation below can be called under a Lock.
// A journal, when one is kept, is replaced by the list once the outermost
// Lock of a change ends, so it never lags behind what the windows show.
class PendingRequests {
public:
    PendingRequests() = default;
    PendingRequests(const PendingRequests&) = delete;
    PendingRequests& operator=(const PendingRequests&) = delete;

    // Holds the lock for a walk or a change of several steps.
    class Lock {
    public:
        explicit Lock(PendingRequests& requests) : requests(requests), hold(requests.guard) { ++requests.depth; }
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        PendingRequests& requests;
        std::unique_lock<std::recursive_mutex> hold;
    };

    // Keeps the list in `journal` from now on (none: nowhere). `failed` is
    // called, under the lock, when a replace fails after one that worked.
    void keepIn(const RequestJournal* journal, std::function<void()> failed = {});
    // Under a Lock: the list was changed through entries().
    void noteChange() { changed = true; }
    // Under a Lock: only the marks of entries changed.
    void noteMarksChange() { marksChanged = true; }

    // Only under a Lock: the list itself.
    OwnedList<RequestEntry>& entries() { return list; }
    RequestEntry* first() const { return list.first(); }
    static RequestEntry* following(const RequestEntry* entry) { return entry->next; }

    // Each takes the lock itself.
    void append(RequestEntry* entry);
    // Moves every entry of `entries` to the end, in their order.
    void appendAll(OwnedList<RequestEntry>& entries);
    // Whether the entry is still in the list (another thread may have
    // discarded it since it was seen).
    bool contains(const RequestEntry* entry);
    // The entry of that id while it is pending; none once it went. Held
    // beyond the call only under a Lock.
    RequestEntry* find(uint32_t id);
    // Whether an equal entry is pending (the views refuse to add twice).
    bool containsEqual(const RequestEntry& entry);
    // Unlinks and destroys the entry if it is still in the list.
    bool discard(RequestEntry* entry);
    // The entries the view numbered `viewId` made stay pending and name no
    // view any more: that view has closed.
    void forgetView(uint32_t viewId);
    uint32_t count();
    uint32_t markedCount();

private:
    void keepChange();

    std::recursive_mutex guard;
    OwnedList<RequestEntry> list;
    // Under the lock.
    unsigned depth = 0;
    bool changed = false;
    bool marksChanged = false;
    bool journalFailing = false;
    const RequestJournal* journal = nullptr;
    std::function<void()> journalFailed;
};
