/*
 * Runs one save from start to end on its own thread: the file dialog gives a path, a path that
 * would hit the shown files is refused, the list is copied, and a search result's index follows
 * under the matching name. Each step runs only if the one before it succeeded, and a failed step
 * has already shown its own error box. Both copies go through the same block loop, which watches
 * the cancel flag the view's thread may set.
 */
#include "ui/view/ListSaveThread.h"

#include "base/StringHelpers.h"
#include "dialogs/ListFileChoice.h"
#include "dialogs/ShowMessage.h"
#include "filelists/FileListDocument.h"
#include "platform/dos/FileReplacement.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/HostPath.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/FileDialog.h"
#include "platform/pm/Win.h"
#include "resources/StringIds.h"
#include "ui/view/FileListView.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace {

constexpr uint32_t saveStackSize = 8192;
constexpr size_t copyBlockSize = 32768;

// An error, such as a path that does not exist yet, counts as "not the same", so a new file name
// passes.
bool sameFile(const char* first, const char* second)
{
    std::error_code error;
    return std::filesystem::equivalent(mapPath(first), mapPath(second), error);
}

} // namespace

ListSaveThread::ListSaveThread(FileListView& view) : WorkerThread(saveStackSize), view(view)
{
}

uint32_t ListSaveThread::run()
{
    // The dialog and the message boxes run on this thread, which needs a message queue of its own
    // for them.
    HAB anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    // The same object is started again for each save; a flag left set by a cancelled one would end
    // the next copy before its first block.
    cancel = false;
    const std::string path = askForPath();
    if (!path.empty() && !refuseShownFiles(path) && saveList(path)) {
        // A failed index copy does not undo the list copy, and the directory is still remembered.
        if (view.document.isResult)
            saveIndex(path);
        keepListDialogDirectory(path.substr(0, FileListDocument::PathCapacity));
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
    copyBounded(dialog.szFullFile, listDialogDirectory().c_str(), CCHMAXPATH - 1);
    FileListView::Modal shown(view);
    if (!WinFileDlg(HWND_DESKTOP, view.frame, &dialog) || dialog.lReturn != DID_OK)
        return {};
    return dialog.szFullFile;
}

bool ListSaveThread::refuseShownFiles(const std::string& path)
{
    const char* shown = view.document.path;
    const char* refused = sameFile(shown, path.c_str()) ? path.c_str() : nullptr;
    char shownIndex[FileListDocument::PathCapacity + 1];
    char index[FileListDocument::PathCapacity + 1];
    FileListDocument::resultIndexPath(shown, shownIndex);
    FileListDocument::resultIndexPath(path.c_str(), index);
    // Even when the list paths differ, the index paths derived from them may meet, so they are
    // compared too.
    if (!refused && view.document.isResult && sameFile(shownIndex, index))
        refused = index;
    if (refused)
        showError(shownListText, refused);
    return refused != nullptr;
}

bool ListSaveThread::saveList(const std::string& path)
{
    std::FILE* source = view.document.reopen();
    if (!source) {
        showError(cannotOpenText, view.document.path);
        return false;
    }
    return copyFile(source, view.document.openedSize, path.c_str());
}

// The index goes beside the copy under the copy's name.
bool ListSaveThread::saveIndex(const std::string& path)
{
    char source[FileListDocument::PathCapacity + 1];
    char target[FileListDocument::PathCapacity + 1];
    FileListDocument::resultIndexPath(view.document.path, source);
    FileListDocument::resultIndexPath(path.c_str(), target);
    std::FILE* index = openFile(source, "rb");
    if (!index) {
        showError(cannotOpenText, source);
        return false;
    }
    return copyFile(index, std::numeric_limits<uint64_t>::max(), target);
}

// The copy takes the place of a file standing at `to` only once it is
// whole; a copy that cannot be finished (a full disk) or is given up
// leaves nothing.
bool ListSaveThread::copyFile(std::FILE* source, uint64_t limit, const char* to)
{
    FileReplacement replacement;
    std::FILE* target = replacement.begin(to);
    if (!target) {
        std::fclose(source);
        showError(cannotOpenText, to);
        return false;
    }
    std::vector<char> block(copyBlockSize);
    bool copied = true;
    // With a limit of 40000 the loop reads 32768 bytes, then 7232, and stops at 0; the index has
    // no real limit and ends when nothing more is read.
    for (size_t got; copied && limit > 0 && !cancel &&
                     (got = std::fread(block.data(), 1, size_t(std::min<uint64_t>(block.size(), limit)), source)) > 0;
         limit -= got)
        copied = std::fwrite(block.data(), 1, got, target) == got;
    // A read of 0 bytes means either the end or an error; only the stream tells which, so it is
    // asked before it is closed.
    copied = copied && !std::ferror(source);
    std::fclose(source);
    // Giving up needs no error box, and without a commit the target stays untouched.
    if (cancel)
        return false;
    if (copied && replacement.commit())
        return true;
    showError(cannotWriteText, to);
    return false;
}

void ListSaveThread::showError(unsigned long text, const char* path)
{
    FileListView::Modal box(view);
    showMessage(view.frame, messageError, fileErrorTitle, ULONG(text), path);
}
