/*
 * Lists the archivers by name and opens the edit dialog for one of them. Filling, commands and
 * accepting all come from the shared listEditingDialog, set up by the `editing` constant.
 */
#include "dialogs/PackersDialog.h"

#include "config/PackerDef.h"
#include "dialogs/ListEditing.h"
#include "dialogs/PackerEditDialog.h"

namespace {

std::string lineOf(const PackerDef& packer)
{
    return packer.name;
}

// Archivers are only edited: the list is the built-in one.
const ListEditing<PackerDef> editing{&Configuration::packers, packersListBox, lineOf, runPackerEditDialog};

} // namespace

ULONG runPackersDialog(HWND owner, Configuration& config)
{
    WorkingListParams<PackerDef> params;
    return runConfigurationDialog(params, packersDialog, settingsProcedure<listEditingDialog<PackerDef, editing>>, owner, config);
}
