#pragma once

#include "base/ObjectList.h"
#include "config/DialogParams.h"


// The params of a dialog that edits one of the configuration's lists on
// copies: the copies, made when the dialog opens, and whether the user
// changed them. Whatever is left of the copies goes with the params.
struct WorkingListParams : DialogParams {
    WorkingListParams() = default;
    WorkingListParams(const WorkingListParams&) = delete;
    WorkingListParams& operator=(const WorkingListParams&) = delete;
    ~WorkingListParams() { working.deleteAll(); }

    ObjectList working;
    bool changed = false;
};

// The handlers of such a dialog get its params as DialogParams.
inline WorkingListParams& workingListOf(DialogParams& params)
{
    return static_cast<WorkingListParams&>(params);
}

// The list's members are deleted and the working entries take their place,
// in their order; `working` is left empty.
void replaceEntries(ObjectList& list, ObjectList& working);

// Puts `replacement` in the place of `entry`, which is deleted.
void replaceEntry(ObjectList& list, ListNode* entry, ListNode* replacement);
