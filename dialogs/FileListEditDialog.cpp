/*
 * Edits one catalogue entry through a table that pairs entry fields with the strings they show and
 * their widths. fill and accept both walk this table, while the two option bits go through check
 * boxes. accept tests the node address before it writes anything, so a refusal leaves the entry as
 * it was. browse changes only the fields; its values reach the entry with accept.
 */
#include "dialogs/FileListEditDialog.h"

#include "config/Configuration.h"
#include "config/FieldWidths.h"
#include "config/FileListDef.h"
#include "config/ListFileNames.h"
#include "dialogs/DialogControls.h"
#include "dialogs/ListFileChoice.h"
#include "dialogs/SettingsDialog.h"
#include "fido/FidoAddress.h"
#include "resources/dialogs/DialogIds.h"

#include <string>

namespace {

// Sets or clears one bit and keeps the others: with flags 3 and flag 1, switching off gives 3 & ~1
// = 2. The cast undoes the promotion to int.
void setFlag(FileListDef& list, uint8_t flag, bool on)
{
    list.flags = uint8_t(on ? list.flags | flag : list.flags & ~flag);
}

// The entry fields, the fields of the entry they edit and their widths.
const struct {
    // `text` points to a member, not into an object: list.*field.text picks the string from the
    // entry at hand. One line in the table is enough for a field to be filled, limited and read
    // back.
    USHORT id;
    std::string FileListDef::*text;
    size_t width;
} textFields[] = {
    {nodeAddressField, &FileListDef::nodeAddress, FileListWidths::nodeAddress},
    {listFileField, &FileListDef::listFile, FileListWidths::listFile},
    {descriptionField, &FileListDef::description, FileListWidths::description},
    {archiveMemberField, &FileListDef::archiveMember, FileListWidths::archiveMember},
    {formatStringField, &FileListDef::formatString, FileListWidths::formatString},
    {areaStartMaskField, &FileListDef::areaStartMask, FileListWidths::areaStartMask},
    {areaEndMaskField, &FileListDef::areaEndMask, FileListWidths::areaEndMask},
};

void fill(HWND dialog, DialogParams& params)
{
    FileListDef& list = *params.entryAs<FileListDef>();
    for (const auto& field : textFields)
        fillEntryField(dialog, field.id, list.*field.text, field.width);
    setCheck(dialog, useUnsecureInboundCheckBox, list.flags & FileListDef::UseUnsecureInbound);
    setCheck(dialog, scanAreasCheckBox, list.flags & FileListDef::ScanAreas);
}

// An address that names no node is refused; none at all is a list kept
// for reading only.
bool accept(HWND dialog, DialogParams& params)
{
    FileListDef& list = *params.entryAs<FileListDef>();
    std::string address = entryFieldText(dialog, nodeAddressField);
    if (!address.empty() && !FidoAddress::isWellFormed(address.c_str())) {
        refuseEntryField(dialog, nodeAddressField);
        return false;
    }
    for (const auto& field : textFields)
        list.*field.text = entryFieldText(dialog, field.id);
    setFlag(list, FileListDef::UseUnsecureInbound, isChecked(dialog, useUnsecureInboundCheckBox));
    setFlag(list, FileListDef::ScanAreas, isChecked(dialog, scanAreasCheckBox));
    return true;
}

// "Durchsuchen": the chosen file's name (or its path, outside the list
// directory) and the address its name suggests; the dialog stays open.
void browse(HWND dialog, const Configuration& config)
{
    std::string chosen;
    // Without a choice both fields keep their text.
    if (!chooseListFile(dialog, chosen))
        return;
    std::string listFile = listFileText(chosen.c_str(), config.listDirectory.c_str());
    fillEntryField(dialog, listFileField, listFile, FileListWidths::listFile);
    // The address is derived from the text just put in the list file field and replaces whatever
    // address stood there.
    fillEntryField(dialog, nodeAddressField, addressFromListName(listFile.c_str()), FileListWidths::nodeAddress);
}

void command(HWND dialog, DialogParams& params, USHORT id)
{
    if (id == browseButton)
        browse(dialog, configurationOf(params));
}

const SettingsDialog behaviour{fill, accept, command};

} // namespace

// `list` is written directly, so the list dialog passes a copy and puts it among the working
// entries only after DID_OK.
ULONG runFileListEditDialog(HWND owner, Configuration& config, FileListDef& list)
{
    return runConfigurationDialog(fileListEditDialog, settingsProcedure<behaviour>, owner, config, &list);
}
