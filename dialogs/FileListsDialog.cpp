/*
 * Edits the catalogue of file lists by giving ListEditing its hooks: the text of a line, the edit
 * dialog, a new entry and a step before removal. listEditingDialog turns them into the dialog's
 * behaviour. The copies reach the configuration on OK, whereas the removal step works on the
 * configuration itself.
 */
#include "dialogs/FileListsDialog.h"

#include "config/AutoRequestRemoval.h"
#include "config/FileListDef.h"
#include "dialogs/FileListEditDialog.h"
#include "dialogs/ListEditing.h"
#include "dialogs/ShowMessage.h"

namespace {

std::string lineOf(const FileListDef& list)
{
    return list.displayLine(FileListDef::NodeColumn | FileListDef::DescriptionColumn);
}

FileListDef* newEntry(const Configuration&)
{
    return FileListDef::newDefaultEntry();
}

// The node's auto-requests are offered for deletion at once: they stay
// deleted even when the dialog is cancelled.
void removing(HWND dialog, Configuration& config, const FileListDef& list)
{
    // ListEditing calls this before it drops the entry, whose node address is still needed here.
    // The entry leaves the working list whatever the user answers.
    QuestionBoxes boxes(dialog);
    removeAutoRequestsOfNode(config, list.nodeAddress.c_str(), boxes);
}

const ListEditing<FileListDef> editing{&Configuration::fileLists, fileListsListBox, lineOf, runFileListEditDialog,
                                       newEntry, removing};

} // namespace

ULONG runFileListsDialog(HWND owner, Configuration& config)
{
    WorkingListParams<FileListDef> params;
    return runConfigurationDialog(params, fileListsDialog, settingsProcedure<listEditingDialog<FileListDef, editing>>, owner, config);
}
