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

ObjectList& ObjectList::deleteAll()
{
    ListNode* node = firstMember;
    while (node) {
        ListNode* following = node->next;
        delete node;
        node = following;
    }
    firstMember = lastMember = nullptr;
    memberCount = 0;
    return *this;
}

ListNode* ObjectList::at(uint32_t index) const
{
    ListNode* node = firstMember;
    while (node && index--)
        node = node->next;
    return node;
}

uint32_t ObjectList::indexOf(const ListNode* node) const
{
    uint32_t position = 0;
    for (const ListNode* member = firstMember; member && member != node; member = member->next)
        ++position;
    return position;
}
