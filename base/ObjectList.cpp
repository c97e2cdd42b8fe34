/*
 * Links nodes into and out of the list by rewriting neighbour pointers, without allocating or
 * deleting.
 */
#include "base/ObjectList.h"

ObjectList& ObjectList::append(ListNode* node)
{
    node->next = nullptr;
    node->prev = lastMember;
    if (lastMember)
        lastMember->next = node;
    else
        firstMember = node;
    lastMember = node;
    ++memberCount;
    return *this;
}

// The member must be in this list; where a neighbour is missing, that end moves.
ObjectList& ObjectList::unlink(ListNode* member)
{
    if (member->prev)
        member->prev->next = member->next;
    else
        firstMember = member->next;
    if (member->next)
        member->next->prev = member->prev;
    else
        lastMember = member->prev;
    --memberCount;
    return *this;
}
