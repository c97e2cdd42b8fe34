/*
 * Edits the auto-request list on working copies, together with the switch for a run at start-up.
 * ListEditing does the list work; the handlers here pass it the params and add what concerns the
 * check box. The configuration's own list and switch change only in accept.
 */
#include "dialogs/AutoRequestsDialog.h"

#include "config/AutoRequestDef.h"
#include "dialogs/AutoRequestEditDialog.h"
#include "dialogs/ListEditing.h"

namespace {

std::string lineOf(const AutoRequestDef& entry)
{
    return entry.displayLine();
}

AutoRequestDef* newEntry(const Configuration& config)
{
    // The reference file starts as the list directory, so that a file name can be typed behind it.
    // When the allocation fails the result is null and ListEditing adds nothing.
    return new (std::nothrow) AutoRequestDef("2:9999/999", "FILES", config.listDirectory.c_str(), 30);
}

const ListEditing<AutoRequestDef> editing{&Configuration::autoRequests, autoRequestsListBox, lineOf,
                                          runAutoRequestEditDialog, newEntry};

void fill(HWND dialog, DialogParams& params)
{
    editing.fill(dialog, workingListOf<AutoRequestDef>(params));
    setCheck(dialog, autoRequestAtStartCheckBox, configurationOf(params).autoRequestAtStart);
}

void command(HWND dialog, DialogParams& params, USHORT id)
{
    editing.command(dialog, workingListOf<AutoRequestDef>(params), id);
}

bool accept(HWND dialog, DialogParams& params)
{
    WorkingListParams<AutoRequestDef>& list = workingListOf<AutoRequestDef>(params);
    Configuration& config = configurationOf(params);
    uint16_t atStart = isChecked(dialog, autoRequestAtStartCheckBox);
    // A changed switch counts as a changed list: editing.accept sets the configuration's
    // `modified` from list.changed, so this must come before that call.
    if (atStart != config.autoRequestAtStart) {
        config.autoRequestAtStart = atStart;
        list.changed = true;
    }
    editing.accept(list);
    return true;
}

void control(HWND dialog, DialogParams&, USHORT id, USHORT code)
{
    editing.control(dialog, id, code);
}

const SettingsDialog behaviour{fill, accept, command, control};

} // namespace

ULONG runAutoRequestsDialog(HWND owner, Configuration& config)
{
    WorkingListParams<AutoRequestDef> params;
    return runConfigurationDialog(params, autoRequestsDialog, settingsProcedure<behaviour>, owner, config);
}
