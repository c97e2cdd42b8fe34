/*
 * Hands edited copies to a list by relinking the nodes themselves, so their ownership moves and no
 * entry is copied.
 */
#include "config/dialogs/WorkingList.h"

void replaceEntries(ObjectList& list, ObjectList& working)
{
    list.deleteAll();
    while (ListNode* entry = working.first()) {
        working.unlink(entry);
        list.append(entry);
    }
}

void replaceEntry(ObjectList& list, ListNode* entry, ListNode* replacement)
{
    list.insertBefore(replacement, entry);
    list.unlink(entry);
    delete entry;
}
