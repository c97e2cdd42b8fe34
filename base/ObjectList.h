#pragma once

#include "base/ListNode.h"

#include <cstdint>
#include <new>

// An intrusive doubly linked list that owns its members: they leave it by
// unlink followed by delete, or all at once by deleteAll. There is no lock;
// a list shared between threads is guarded by its owner.
class ObjectList {
public:
    explicit ObjectList(ListNode* first = nullptr, ListNode* last = nullptr, uint32_t count = 0)
        : firstMember(first), lastMember(last), memberCount(count)
    {
    }

    ObjectList& append(ListNode* node);
    ObjectList& insertBefore(ListNode* node, ListNode* member);
    ObjectList& unlink(ListNode* member);
    ObjectList& deleteAll();

    ListNode* at(uint32_t index) const;
    uint32_t indexOf(const ListNode* node) const;

    ListNode* first() const { return firstMember; }
    ListNode* last() const { return lastMember; }
    uint32_t count() const { return memberCount; }

private:
    ListNode* firstMember;
    ListNode* lastMember;
    uint32_t memberCount;
};

// Appends a copy of every member of `from` (all of type Entry) to `to`; a
// copy that cannot be made is left out.
template <class Entry>
void appendCopies(const ObjectList& from, ObjectList& to)
{
    for (const ListNode* entry = from.first(); entry; entry = entry->next)
        if (auto* copy = new (std::nothrow) Entry(*static_cast<const Entry*>(entry)))
            to.append(copy);
}
