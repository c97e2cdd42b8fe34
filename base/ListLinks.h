#pragma once

// Base of every entry of an OwnedList<Entry>: the links to its neighbours,
// typed, so a walk needs no cast. The links belong to the list the entry is
// in; a copy of an entry starts unlinked.
template <class Entry>
class ListLinks {
public:
    ListLinks() = default;
    ListLinks(const ListLinks&) {}
    ListLinks& operator=(const ListLinks&) { return *this; }

    Entry* next = nullptr;
    Entry* prev = nullptr;

protected:
    ~ListLinks() = default;
};

// Follows `next` up to `steps` times; stops at the last entry.
template <class Entry>
Entry* advance(Entry* entry, unsigned steps)
{
    while (entry && entry->next && steps--)
        entry = entry->next;
    return entry;
}
