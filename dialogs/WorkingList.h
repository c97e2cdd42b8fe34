#pragma once

#include "base/OwnedList.h"
#include "dialogs/DialogParams.h"

// The params of a dialog that edits one of the configuration's lists on
// copies: the copies, made when the dialog opens, and whether the user
// changed them. Whatever is left of the copies goes with the params.
template <class Entry>
struct WorkingListParams : DialogParams {
    WorkingListParams() = default;
    WorkingListParams(const WorkingListParams&) = delete;
    WorkingListParams& operator=(const WorkingListParams&) = delete;

    OwnedList<Entry> working;
    bool changed = false;
};

// The handlers of such a dialog get its params as DialogParams.
template <class Entry>
WorkingListParams<Entry>& workingListOf(DialogParams& params)
{
    return static_cast<WorkingListParams<Entry>&>(params);
}

// The list's entries are deleted and the working entries take their place,
// in their order; `working` is left empty.
template <class Entry>
void replaceEntries(OwnedList<Entry>& list, OwnedList<Entry>& working)
{
    list.clear();
    list.appendAll(working);
}
