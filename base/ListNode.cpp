/*
 * Both walks stop at an end member instead of running off it; null gives null.
 */
#include "base/ListNode.h"

ListNode* advance(ListNode* member, unsigned steps)
{
    while (member && member->next && steps--)
        member = member->next;
    return member;
}

ListNode* back(ListNode* member, unsigned steps)
{
    while (member && member->prev && steps--)
        member = member->prev;
    return member;
}
