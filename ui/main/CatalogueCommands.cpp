// The main window's commands that change the catalogue.

#include "ui/main/MainWindowCommands.h"

#include "base/PathHelpers.h"
#include "config/AutoRequestRemoval.h"
#include "config/FileListDef.h"
#include "config/ListFileNames.h"
#include "dialogs/FileListEditDialog.h"
#include "dialogs/ListFileChoice.h"
#include "dialogs/ShowMessage.h"
#include "platform/dos/FileSystem.h"
#include "platform/pm/Dialog.h"
#include "resources/StringIds.h"
#include "ui/Application.h"
#include "ui/main/MainWindow.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// A list that has a result index beside it is a search result: its name
// cut at the first dot, with ".rsl". Only the name is cut, so a dot in a
// directory name does not mislead.
bool isSearchResult(const std::string& chosen)
{
    // The name is cut in place, so the path goes into a writable copy with its own closing zero.
    // For C:\LISTS.OLD\FOUND.TXT the index looked for is C:\LISTS.OLD\FOUND.rsl.
    std::vector<char> path(chosen.begin(), chosen.end());
    path.push_back('\0');
    stripExtension(fileNamePart(path.data()));
    std::string index = std::string(path.data()) + ".rsl";
    FileInfo info;
    return queryFileInfo(index.c_str(), info);
}

// A new catalogue entry for the chosen list, edited by the user and, when
// they agree, taken into the catalogue; none when they cancelled.
std::unique_ptr<FileListDef> newCatalogueEntry(MainWindow& window, const std::string& listFile, bool& taken)
{
    Application& application = window.application;
    std::unique_ptr<FileListDef> entry(new (std::nothrow) FileListDef(
        addressFromListName(listFile.c_str()).c_str(), "Neue Box", listFile.c_str(), "", "GX[[*]", "*Area: *", ""));
    if (!entry || runFileListEditDialog(application.frameWindow, application.config, *entry) != DID_OK)
        return nullptr;
    // Answering No does not discard the entry: it is still returned and the list is shown, just
    // without joining the catalogue.
    taken = showMessage(application.frameWindow, messageYesNoQuery, addListTitle, addListText) == MBID_YES;
    if (taken) {
        // The release hands the entry to the catalogue and leaves the pointer null, so the caller
        // gets null together with taken set and has to fetch the entry from the list.
        application.config.fileLists.append(entry.release());
        application.config.modified = 1;
        window.refresh();
    }
    return entry;
}

} // namespace

void MainWindowCommands::loadList()
{
    Configuration& config = window.application.config;
    std::string chosen;
    if (!chooseListFile(window.application.frameWindow, chosen))
        return;
    std::string listFile = listFileText(chosen.c_str(), config.listDirectory.c_str());
    bool taken = false;
    std::unique_ptr<FileListDef> entry;
    // A search result gets a bare definition holding just the file: no edit dialog, no question,
    // and no place in the catalogue.
    if (isSearchResult(chosen)) {
        entry.reset(new (std::nothrow) FileListDef);
        if (entry)
            entry->listFile = listFile;
    } else {
        entry = newCatalogueEntry(window, listFile, taken);
    }
    // Null alone does not mean failure. With taken set the catalogue owns the entry, which is the
    // one appended last; without it the user cancelled or memory ran out.
    if (!entry && !taken)
        return;
    const FileListDef& shown = taken ? *config.fileLists.last() : *entry;
    window.openView(shown, window.application.frameWindow);
    keepListDialogDirectory(chosen);
}

void MainWindowCommands::editEntry()
{
    Application& application = window.application;
    FileListDef* entry = window.popupEntry();
    if (!entry)
        return;
    // The dialog works on a copy, so a cancel leaves the catalogue's entry as it was. On OK the
    // copy takes the entry's place in the list and must not be deleted here.
    auto* copy = new (std::nothrow) FileListDef(*entry);
    if (!copy)
        return;
    if (runFileListEditDialog(application.clientWindow, application.config, *copy) == DID_OK) {
        application.config.fileLists.replace(entry, copy);
        application.config.modified = 1;
    } else {
        delete copy;
    }
    window.refresh();
}

void MainWindowCommands::insertEntry()
{
    Application& application = window.application;
    FileListDef* entry = window.popupEntry();
    FileListDef* added = FileListDef::newDefaultEntry();
    if (!added)
        return;
    if (runFileListEditDialog(application.clientWindow, application.config, *added) == DID_OK) {
        OwnedList<FileListDef>& lists = application.config.fileLists;
        // The new entry goes directly behind the clicked one, expressed as before its successor.
        // With A, B, C and a click on B it lands between B and C; behind C, or in an empty
        // catalogue, it is appended.
        if (entry && entry->next)
            lists.insertBefore(added, entry->next);
        else
            lists.append(added);
        application.config.modified = 1;
    } else {
        delete added;
    }
    window.refresh();
}

void MainWindowCommands::removeEntry()
{
    Application& application = window.application;
    FileListDef* entry = window.popupEntry();
    if (!entry)
        return;
    const HWND client = application.clientWindow;
    if (showMessage(client, messageOkCancelQuery, removeListTitle, removeListText) == MBID_OK) {
        QuestionBoxes boxes(client);
        // The auto-requests go first because the node address is read out of the entry, which must
        // not be touched once the list has removed it.
        removeAutoRequestsOfNode(application.config, entry->nodeAddress.c_str(), boxes);
        application.config.fileLists.remove(entry);
        application.config.modified = 1;
    }
    window.refresh();
}
