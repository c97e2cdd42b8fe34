#pragma once

// Base of every object that lives in an ObjectList. The links belong to the
// list the node is in; a copy of a node starts unlinked.
class ListNode {
public:
    explicit ListNode(ListNode* next = nullptr, ListNode* prev = nullptr) : next(next), prev(prev) {}
    ListNode(const ListNode&) : ListNode() {}
    ListNode& operator=(const ListNode&) { return *this; }
    virtual ~ListNode() = default;

    ListNode* next;
    ListNode* prev;
};

// Follows `next` up to `steps` times; stops at the last member.
ListNode* advance(ListNode* member, unsigned steps);
// Follows `prev` up to `steps` times; stops at the first member.
ListNode* back(ListNode* member, unsigned steps);

template <class T>
T* advance(T* member, unsigned steps)
{
    return static_cast<T*>(advance(static_cast<ListNode*>(member), steps));
}

template <class T>
T* back(T* member, unsigned steps)
{
    return static_cast<T*>(back(static_cast<ListNode*>(member), steps));
}
