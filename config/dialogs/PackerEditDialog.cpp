/*
 * Edits the program and options of one PackerDef, passed as the dialog's entry object.
 */
#include "config/dialogs/PackerEditDialog.h"

#include "config/PackerDef.h"
#include "config/dialogs/DialogControls.h"
#include "config/dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

namespace {

void fill(HWND dialog, DialogParams& params)
{
    const PackerDef& packer = *params.entryAs<PackerDef>();
    fillEntryField(dialog, packerProgramField, packer.program);
    fillEntryField(dialog, packerOptionsField, packer.options);
}

bool accept(HWND dialog, DialogParams& params)
{
    // OK writes straight into the caller's object; a caller that wants to keep the old values must
    // pass a copy.
    PackerDef& packer = *params.entryAs<PackerDef>();
    takeEntryField(dialog, packerProgramField, packer.program);
    takeEntryField(dialog, packerOptionsField, packer.options);
    // Neither value is checked here, so OK always closes the dialog.
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runPackerEditDialog(HWND owner, Configuration& config, PackerDef& packer)
{
    return runConfigurationDialog(packerEditDialog, settingsProcedure<behaviour>, owner, config, &packer);
}
