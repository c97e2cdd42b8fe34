/*
 * Shows two paths and the outbound style from the configuration and stores them on OK. Both
 * handlers work directly on the live Configuration without a working copy; Cancel changes nothing
 * because accept is the only one that writes.
 */
#include "dialogs/PathsDialog.h"

#include "config/Configuration.h"
#include "config/FieldWidths.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

namespace {

void fill(HWND dialog, DialogParams& params)
{
    const Configuration& config = configurationOf(params);
    fillEntryField(dialog, outboundPathField, config.outboundPath, ConfigurationWidths::outboundPath);
    fillEntryField(dialog, listDirectoryField, config.listDirectory, ConfigurationWidths::listDirectory);
    setCheck(dialog, binkleyOutboundCheckBox, config.binkleyOutbound);
}

bool accept(HWND dialog, DialogParams& params)
{
    Configuration& config = configurationOf(params);
    // The paths are stored as typed, without a check that they exist, and accept never keeps the
    // dialog open.
    config.outboundPath = entryFieldText(dialog, outboundPathField);
    config.listDirectory = entryFieldText(dialog, listDirectoryField);
    config.binkleyOutbound = isChecked(dialog, binkleyOutboundCheckBox);
    config.modified = 1;
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runPathsDialog(HWND owner, Configuration& config)
{
    return runConfigurationDialog(pathsDialog, settingsProcedure<behaviour>, owner, config);
}
