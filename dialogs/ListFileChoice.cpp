/*
 * Runs the system's open dialog to pick a list file and holds the directory in which such dialogs
 * start. That directory is one string shared between threads, reached only through a getter and a
 * setter that take the same lock. chooseListFile reads it and does not store the picked path
 * there.
 */
#include "dialogs/ListFileChoice.h"

#include "base/TextField.h"
#include "config/ListFileNames.h"
#include "dialogs/ShowMessage.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/FileDialog.h"
#include "platform/screen/CodePage.h"
#include "resources/StringIds.h"

#include <mutex>

namespace {

std::mutex directoryLock;
std::string directory;

} // namespace

std::string listDialogDirectory()
{
    std::lock_guard<std::mutex> hold(directoryLock);
    // The returned copy is made before the guard releases the lock.
    return directory;
}

void keepListDialogDirectory(const std::string& chosen)
{
    std::lock_guard<std::mutex> hold(directoryLock);
    directory = chosen;
}

bool chooseListFile(HWND owner, std::string& chosen)
{
    FILEDLG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_CENTER | FDS_OPEN_DIALOG | FDS_ENABLEFILELB;
    dialog.pszTitle = "Liste laden...";
    dialog.pszOKButton = "Laden";
    copyField(dialog.szFullFile, listDialogDirectory().c_str());
    // Both tests are needed, since the call can succeed and still report Cancel in lReturn.
    if (!WinFileDlg(HWND_DESKTOP, owner, &dialog) || dialog.lReturn != DID_OK)
        return false;
    if (catalogueTextOfPath(dialog.szFullFile, chosen))
        return true;
    std::string shown = utf8ToCp437(dialog.szFullFile);
    showMessage(owner, messageError, formatErrorTitle, badPathText, shown.c_str());
    return false;
}
