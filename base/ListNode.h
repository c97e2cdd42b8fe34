#pragma once

// Base of every object that lives in an ObjectList (the running threads).
// The links belong to the list the node is in; a copy of a node starts
// unlinked.
class ListNode {
public:
    explicit ListNode(ListNode* next = nullptr, ListNode* prev = nullptr) : next(next), prev(prev) {}
    ListNode(const ListNode&) : ListNode() {}
    ListNode& operator=(const ListNode&) { return *this; }
    virtual ~ListNode() = default;

    ListNode* next;
    ListNode* prev;
};
