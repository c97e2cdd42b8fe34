/*
 * Saves a copy of the view's list under a path the user picks, on a thread with its own message
 * queue for the dialog and the boxes. run() asks for the path, copies the list and, for a search
 * result, then its index. Both copies pass the same check against the file being read and the same
 * block copy, and each reports its own failure in a box. Dialog and boxes are held under the
 * view's Modal guard, so the view does not end while one is up.
 */
#include "ui/view/ListSaveThread.h"

#include "base/StringHelpers.h"
#include "config/Configuration.h"
#include "config/ShowMessage.h"
#include "filelists/FileListDocument.h"
#include "platform/dos/FileReplacement.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/HostPath.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/FileDialog.h"
#include "platform/pm/Win.h"
#include "resources/StringIds.h"
#include "ui/view/FileListView.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr uint32_t saveStackSize = 8192;
constexpr size_t copyBlockSize = 32768;

bool sameFile(const char* first, const char* second)
{
    // On an error, such as a target that does not exist yet, equivalent() gives false, so a new
    // file counts as a different one.
    std::error_code error;
    return std::filesystem::equivalent(mapPath(first), mapPath(second), error);
}

} // namespace

ListSaveThread::ListSaveThread(FileListView& view) : WorkerThread(&view, nullptr, saveStackSize, false, false), view(view)
{
}

uint32_t ListSaveThread::run()
{
    HAB anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    const std::string path = askForPath();
    if (!path.empty() && saveList(path)) {
        // The index is tried only after the list itself was copied, and its failure does not keep
        // the path from being remembered.
        if (view.document.isResult)
            saveIndex(path);
        // Holds the full path with the file name, which askForPath() offers the next time.
        copyBounded(view.config.currentListDirectory, path.c_str(), sizeof view.config.currentListDirectory - 1);
    }
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    return 0;
}

std::string ListSaveThread::askForPath()
{
    FILEDLG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    dialog.pszTitle = "Liste speichern unter...";
    dialog.pszOKButton = "Speichern";
    copyBounded(dialog.szFullFile, view.config.currentListDirectory, CCHMAXPATH - 1);
    // The guard ends with this method, so the copying itself does not count as modal; during it
    // the thread's running flag keeps the view from being idle.
    FileListView::Modal shown(view);
    if (!WinFileDlg(HWND_DESKTOP, view.frame, &dialog) || dialog.lReturn != DID_OK)
        return {};
    return dialog.szFullFile;
}

bool ListSaveThread::saveList(const std::string& path)
{
    // The check has to come first, because copyFile() would put the copy in the place of the file
    // being read.
    return !refuseShownFile(view.document.path, path.c_str()) && copyFile(view.document.path, path.c_str());
}

// The index goes beside the copy under the copy's name.
bool ListSaveThread::saveIndex(const std::string& path)
{
    char source[FileListDocument::PathCapacity + 1];
    char target[FileListDocument::PathCapacity + 1];
    // Both index names are derived by the same rule from their list paths, so the saved pair
    // belongs together like the shown one.
    FileListDocument::resultIndexPath(view.document.path, source);
    FileListDocument::resultIndexPath(path.c_str(), target);
    return !refuseShownFile(source, target) && copyFile(source, target);
}

bool ListSaveThread::refuseShownFile(const char* shown, const char* target)
{
    if (!sameFile(shown, target))
        return false;
    FileListView::Modal box(view);
    showMessage(view.frame, messageError, fileErrorTitle, cannotWriteText, target);
    return true;
}

// The copy takes the place of a file standing at `to` only once it is
// whole; a copy that cannot be finished (a full disk) leaves nothing.
bool ListSaveThread::copyFile(const char* from, const char* to)
{
    std::FILE* source = openFile(from, "rb");
    FileReplacement replacement;
    // The target is begun only when the source is open, so a missing source leaves the target
    // alone; the box below names whichever of the two failed.
    std::FILE* target = source ? replacement.begin(to) : nullptr;
    if (!target) {
        if (source)
            std::fclose(source);
        FileListView::Modal box(view);
        showMessage(view.frame, messageError, fileErrorTitle, cannotOpenText, source ? to : from);
        return false;
    }
    // On the heap, because the block of 32768 bytes is larger than this thread's stack of 8192.
    std::vector<char> block(copyBlockSize);
    bool copied = true;
    // A list of 70000 bytes goes in blocks of 32768, 32768 and 4464; the next read gives 0 and
    // ends the loop. A short write ends it too.
    for (size_t got; copied && (got = std::fread(block.data(), 1, block.size(), source)) > 0;)
        copied = std::fwrite(block.data(), 1, got, target) == got;
    // A read of 0 bytes can mean the end or an error, and only ferror() tells them apart. Without
    // it a list cut short would be committed as whole.
    copied = copied && !std::ferror(source);
    std::fclose(source);
    if (copied && replacement.commit())
        return true;
    FileListView::Modal box(view);
    showMessage(view.frame, messageError, fileErrorTitle, cannotWriteText, to);
    return false;
}
