#pragma once

#include "base/ListNode.h"

#include <cstdint>

// An intrusive doubly linked list of members of any type, each a ListNode:
// they leave it by unlink followed by delete, or all at once by deleteAll.
// There is no lock; a list shared between threads is guarded by its owner.
// What still uses it is the list of running threads and the rows of the
// request and history windows; every other list is an OwnedList.
class ObjectList {
public:
    explicit ObjectList(ListNode* first = nullptr, ListNode* last = nullptr, uint32_t count = 0)
        : firstMember(first), lastMember(last), memberCount(count)
    {
    }

    ObjectList& append(ListNode* node);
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

