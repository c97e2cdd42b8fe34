/*
 * Edits the per-node settings and the stale-flag hours together. List changes are made on a
 * working list that lives in the dialog's parameters, with `editing` doing the filling and the
 * button commands. Only accept writes to the configuration, under nodeSettingsLock.
 */
#include "dialogs/NodeSettingsDialog.h"

#include "config/NodeSetting.h"
#include "config/NodeSettingsFile.h"
#include "dialogs/ListEditing.h"
#include "dialogs/NodeSettingEditDialog.h"
#include "dialogs/ShowMessage.h"
#include "resources/StringIds.h"

#include <string>

namespace {

constexpr USHORT hoursFieldLimit = 6;

std::string lineOf(const NodeSetting& entry)
{
    return entry.displayLine();
}

NodeSetting* newEntry(const Configuration&)
{
    // Gives a null pointer instead of an exception when there is no memory for the entry.
    return new (std::nothrow) NodeSetting("2:9999/999");
}

const ListEditing<NodeSetting> editing{&Configuration::nodeSettings, nodeSettingsListBox, lineOf,
                                       runNodeSettingEditDialog, newEntry};

void fill(HWND dialog, DialogParams& params)
{
    editing.fill(dialog, workingListOf<NodeSetting>(params));
    fillEntryField(dialog, staleFlagHoursField, std::to_string(configurationOf(params).staleFlagHours).c_str(),
                   hoursFieldLimit);
}

void command(HWND dialog, DialogParams& params, USHORT id)
{
    editing.command(dialog, workingListOf<NodeSetting>(params), id);
}

bool accept(HWND dialog, DialogParams& params)
{
    Configuration& config = configurationOf(params);
    uint32_t hours = 0;
    // Checked before the lock is taken, so the message box does not keep other threads waiting,
    // and a refusal changes neither the hours nor the entries.
    if (!readStaleFlagHours(entryFieldText(dialog, staleFlagHoursField), hours)) {
        showMessage(dialog, messageError, formatErrorTitle, badStaleHoursText);
        focusControl(dialog, staleFlagHoursField);
        return false;
    }
    // Hours and entries change under one hold of the lock, so a thread that takes it sees both old
    // or both new.
    std::lock_guard<std::mutex> hold(config.nodeSettingsLock);
    config.staleFlagHours = hours;
    replaceEntries(config.nodeSettings, workingListOf<NodeSetting>(params).working);
    return true;
}

const SettingsDialog behaviour{fill, accept, command};

} // namespace

ULONG runNodeSettingsDialog(HWND owner, Configuration& config)
{
    WorkingListParams<NodeSetting> params;
    return runConfigurationDialog(params, nodeSettingsDialog, settingsProcedure<behaviour>, owner, config);
}
