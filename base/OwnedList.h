#pragma once

#include "base/ListLinks.h"

#include <cstdint>
#include <new>

// A doubly linked list of the entries it owns, in their order. An entry
// keeps its address while it is in the list, so a cursor may hold it; it
// leaves by remove (deleted) or unlink (handed to the caller), or with all
// the others by clear. A copy holds a copy of every entry, in order (one
// that cannot be made is left out). There is no lock: a list shared
// between threads is guarded by its owner.
template <class Entry>
class OwnedList {
public:
    // A walk from the first entry to the last, for a range-for.
    template <class Value>
    class Walk {
    public:
        explicit Walk(Value* entry = nullptr) : entry(entry) {}
        Value& operator*() const { return *entry; }
        Value* operator->() const { return entry; }
        Walk& operator++()
        {
            entry = entry->next;
            return *this;
        }
        bool operator==(const Walk&) const = default;

    private:
        Value* entry;
    };

    OwnedList() = default;
    OwnedList(const OwnedList& other) { appendCopies(other); }
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() { clear(); }

    // The list takes `entry` and returns it.
    Entry* append(Entry* entry)
    {
        entry->next = nullptr;
        entry->prev = lastEntry;
        (lastEntry ? lastEntry->next : firstEntry) = entry;
        lastEntry = entry;
        ++entryCount;
        return entry;
    }
    // The list takes `entry` and puts it before `member`.
    void insertBefore(Entry* entry, Entry* member)
    {
        entry->next = member;
        entry->prev = member->prev;
        member->prev = entry;
        (entry->prev ? entry->prev->next : firstEntry) = entry;
        ++entryCount;
    }
    // `member` leaves the list and belongs to the caller.
    Entry* unlink(Entry* member)
    {
        (member->prev ? member->prev->next : firstEntry) = member->next;
        (member->next ? member->next->prev : lastEntry) = member->prev;
        member->next = member->prev = nullptr;
        --entryCount;
        return member;
    }
    void remove(Entry* member) { delete unlink(member); }
    // `replacement` takes the place of `member`, which is deleted.
    void replace(Entry* member, Entry* replacement)
    {
        insertBefore(replacement, member);
        remove(member);
    }
    // A copy of every entry of `other` is appended; one that cannot be made
    // is left out.
    void appendCopies(const OwnedList& other)
    {
        for (const Entry& entry : other)
            if (auto* copy = new (std::nothrow) Entry(entry))
                append(copy);
    }
    // Every entry of `other` moves to the end of this list, in its order.
    void appendAll(OwnedList& other)
    {
        while (Entry* entry = other.first())
            append(other.unlink(entry));
    }
    void clear()
    {
        while (firstEntry)
            remove(firstEntry);
    }

    Entry* first() const { return firstEntry; }
    Entry* last() const { return lastEntry; }
    uint32_t count() const { return entryCount; }
    bool empty() const { return entryCount == 0; }
    // The entry at `index` counted from the first; none past the last.
    Entry* at(uint32_t index) const
    {
        Entry* entry = firstEntry;
        while (entry && index--)
            entry = entry->next;
        return entry;
    }
    // The position of `entry`; count() when it is not in the list.
    uint32_t indexOf(const Entry* entry) const
    {
        uint32_t position = 0;
        for (const Entry* member = firstEntry; member && member != entry; member = member->next)
            ++position;
        return position;
    }

    Walk<Entry> begin() { return Walk<Entry>(firstEntry); }
    Walk<Entry> end() { return Walk<Entry>(); }
    Walk<const Entry> begin() const { return Walk<const Entry>(firstEntry); }
    Walk<const Entry> end() const { return Walk<const Entry>(); }

private:
    Entry* firstEntry = nullptr;
    Entry* lastEntry = nullptr;
    uint32_t entryCount = 0;
};
