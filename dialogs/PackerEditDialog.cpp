/*
 * Shows the program and options of one archiver and writes them back on OK. The PackerDef is
 * handed over as an untyped `entry` pointer, so the type the handlers ask entryAs for must match
 * what runPackerEditDialog passes.
 */
#include "dialogs/PackerEditDialog.h"

#include "config/FieldWidths.h"
#include "config/PackerDef.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

namespace {

void fill(HWND dialog, DialogParams& params)
{
    const PackerDef& packer = *params.entryAs<PackerDef>();
    fillEntryField(dialog, packerProgramField, packer.program, PackerWidths::program);
    fillEntryField(dialog, packerOptionsField, packer.options, PackerWidths::options);
}

bool accept(HWND dialog, DialogParams& params)
{
    PackerDef& packer = *params.entryAs<PackerDef>();
    packer.program = entryFieldText(dialog, packerProgramField);
    packer.options = entryFieldText(dialog, packerOptionsField);
    // Neither text is checked, so empty ones are stored too.
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runPackerEditDialog(HWND owner, Configuration& config, PackerDef& packer)
{
    return runConfigurationDialog(packerEditDialog, settingsProcedure<behaviour>, owner, config, &packer);
}
