#include "config/dialogs/FileListEditDialog.h"

#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "config/ListFileNames.h"
#include "config/dialogs/DialogControls.h"
#include "config/dialogs/ListFileChoice.h"
#include "config/dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

#include <string>

namespace {

void setFlag(FileListDef& list, uint8_t flag, bool on)
{
    // Touches `flag` alone, so Marked survives the edit: flags 5 with UseUnsecureInbound switched
    // on give 7, and ScanAreas switched off then gives 3.
    list.flags = uint8_t(on ? list.flags | flag : list.flags & ~flag);
}

void fill(HWND dialog, DialogParams& params)
{
    const FileListDef& list = *params.entryAs<FileListDef>();
    fillEntryField(dialog, nodeAddressField, list.nodeAddress);
    fillEntryField(dialog, listFileField, list.listFile);
    fillEntryField(dialog, descriptionField, list.description);
    fillEntryField(dialog, archiveMemberField, list.archiveMember);
    fillEntryField(dialog, formatStringField, list.formatString);
    fillEntryField(dialog, areaStartMaskField, list.areaStartMask);
    fillEntryField(dialog, areaEndMaskField, list.areaEndMask);
    setCheck(dialog, useUnsecureInboundCheckBox, list.flags & FileListDef::UseUnsecureInbound);
    setCheck(dialog, scanAreasCheckBox, list.flags & FileListDef::ScanAreas);
}

bool accept(HWND dialog, DialogParams& params)
{
    FileListDef& list = *params.entryAs<FileListDef>();
    takeEntryField(dialog, nodeAddressField, list.nodeAddress);
    takeEntryField(dialog, listFileField, list.listFile);
    takeEntryField(dialog, descriptionField, list.description);
    takeEntryField(dialog, archiveMemberField, list.archiveMember);
    takeEntryField(dialog, formatStringField, list.formatString);
    takeEntryField(dialog, areaStartMaskField, list.areaStartMask);
    takeEntryField(dialog, areaEndMaskField, list.areaEndMask);
    setFlag(list, FileListDef::UseUnsecureInbound, isChecked(dialog, useUnsecureInboundCheckBox));
    setFlag(list, FileListDef::ScanAreas, isChecked(dialog, scanAreasCheckBox));
    return true;
}

// "Durchsuchen": the chosen file's name (or its path, outside the list
// directory) and the address its name suggests; the dialog stays open.
void browse(HWND dialog, const Configuration& config)
{
    std::string chosen;
    // Without a choice both fields keep what they show.
    if (!chooseListFile(dialog, config, chosen))
        return;
    std::string listFile = listFileText(chosen.c_str(), config.listDirectory);
    fillEntryField(dialog, listFileField, listFile.c_str(), sizeof FileListDef::listFile - 1);
    // At most 11 characters result, as in "2:NODE/LIST", so the field's 20 suffice. A whole path
    // in `listFile` works as well, because the address is taken from its file name part.
    fillEntryField(dialog, nodeAddressField, addressFromListName(listFile.c_str()).c_str(),
                   sizeof FileListDef::nodeAddress - 1);
}

void command(HWND dialog, DialogParams& params, USHORT id)
{
    if (id == browseButton)
        browse(dialog, configurationOf(params));
}

const SettingsDialog behaviour{fill, accept, command};

} // namespace

ULONG runFileListEditDialog(HWND owner, Configuration& config, FileListDef& list)
{
    return runConfigurationDialog(fileListEditDialog, settingsProcedure<behaviour>, owner, config, &list);
}
