#pragma once

#include "base/ListNode.h"

#include <cstdint>

// An intrusive doubly linked list of the nodes put into it: a node leaves
// it by unlink. There is no lock; a list shared between threads is guarded
// by its owner. What remains of it is the list of running threads
// (GuardedList); every other list is an OwnedList.
class ObjectList {
public:
    ObjectList& append(ListNode* node);
    ObjectList& unlink(ListNode* member);

    ListNode* first() const { return firstMember; }
    ListNode* last() const { return lastMember; }
    uint32_t count() const { return memberCount; }

private:
    ListNode* firstMember = nullptr;
    ListNode* lastMember = nullptr;
    uint32_t memberCount = 0;
};
