// The commands of a view's menu and accelerator table: the block and the
// clipboard, the searches, saving the list, and the other windows.

#include "ui/view/FileListView.h"

#include "base/StringHelpers.h"
#include "config/SearchQuery.h"
#include "dialogs/DialogParams.h"
#include "dialogs/SearchDialog.h"
#include "dialogs/ShowMessage.h"
#include "platform/dos/SharedMemory.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Win.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "resources/dialogs/DialogIds.h"
#include "search/InListSearch.h"
#include "ui/Application.h"
#include "ui/WindowCommands.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestLineText.h"
#include "ui/requests/RequestWindow.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr WindowCommand<FileListView> viewCommands[] = {
    {saveListCommand, &FileListView::saveList},
    {manualRequestCommand, &FileListView::manualRequest},
    {markRequestCommand, &FileListView::markRequestAndGoOn},
    {discardRequestCommand, &FileListView::discardRequestAtCursor},
    {writeRequestCommand, &FileListView::writeRequest},
    {saveDescriptionCommand, &FileListView::saveDescription},
    {saveMarkedDescriptionsCommand, &FileListView::saveMarkedDescriptions},
    {blockBeginCommand, &FileListView::beginBlock},
    {blockEndCommand, &FileListView::endBlock},
    {copyBlockCommand, &FileListView::copyBlock},
    {searchCommand, &FileListView::search},
    {repeatSearchCommand, &FileListView::repeatSearch},
    {areaSearchCommand, &FileListView::areaSearch},
    {repeatAreaSearchCommand, &FileListView::repeatAreaSearch},
    {showRequestWindowCommand, &FileListView::showRequestWindow},
    {showHistoryWindowCommand, &FileListView::showHistoryWindow},
};

} // namespace

void FileListView::onCommand(USHORT id)
{
    if (!runSharedWindowCommand(application, id))
        runWindowCommand(*this, viewCommands, id);
}

void FileListView::markRequestAndGoOn()
{
    markRequest(cursor.cursorRow());
    cursorDown();
}

void FileListView::discardRequestAtCursor()
{
    discardRequest(cursor.cursorRow());
}

void FileListView::beginBlock()
{
    markBlockLine(&BlockRange::begin);
}

void FileListView::endBlock()
{
    markBlockLine(&BlockRange::finish);
}

void FileListView::markBlockLine(void (BlockRange::*mark)(uint32_t offset, uint32_t end))
{
    // In an empty view the cursor stands on no line, and there is nothing to mark.
    if (!cursor.hasRow(cursor.cursorRow()))
        return;
    const uint32_t line = cursor.cursorLine();
    (block.*mark)(cursor.offsetOf(line), cursor.endOf(line));
    // The whole page, since a block can cover many rows and a new beginning clears the old one.
    redrawPage();
}

// The block's bytes exactly as the list file holds them, line ends
// included, as text on the clipboard. The status line says how much was
// copied; a block that cannot be read or held has its error box.
void FileListView::copyBlock()
{
    if (block.length == 0) {
        tellInStatus("Es ist kein Block markiert.");
        return;
    }
    if (!WinOpenClipbrd(anchorBlock)) {
        tellInStatus("Die Zwischenablage ist belegt, nichts kopiert.");
        return;
    }
    void* memory = nullptr;
    const bool allocated =
        DosAllocSharedMem(&memory, nullptr, block.length + 1, OBJ_GIVEABLE | PAG_COMMIT | PAG_WRITE) == NO_ERROR;
    std::FILE* file = allocated ? document.reopen() : nullptr;
    const bool read = file && std::fseek(file, long(block.start), SEEK_SET) == 0 &&
                      std::fread(memory, 1, block.length, file) == block.length;
    if (file)
        std::fclose(file);
    if (read) {
        static_cast<char*>(memory)[block.length] = '\0';
        WinEmptyClipbrd(anchorBlock);
        WinSetClipbrdData(anchorBlock, reinterpret_cast<uintptr_t>(memory), CF_TEXT, CFI_POINTER);
    } else if (memory) {
        DosFreeMem(memory);
    }
    WinCloseClipbrd(anchorBlock);
    if (read)
        tellInStatus("Block (" + requestSizeText(block.length) + ") in die Zwischenablage kopiert.");
    else if (!allocated)
        showError(memoryErrorTitle, outOfMemoryText);
    else
        showError(fileErrorTitle, readErrorText, document.path);
}

// Dialog 7014 asks for the expression, the area mask and the case switch.
void FileListView::search()
{
    if (searchThread.running)
        return;
    SearchQuery query = application.session.searchQuery();
    ULONG answer;
    {
        Modal dialog(*this);
        answer = runSearchDialog(frame, query);
    }
    if (answer != DID_OK)
        return;
    application.session.keepSearchQuery(query);
    startSearch(false);
}

void FileListView::repeatSearch()
{
    if (!searchThread.running)
        startSearch(true);
}

// A new search starts at the beginning of the list, a repeated one after
// the top line.
void FileListView::startSearch(bool repeated)
{
    const uint32_t from = repeated && cursor.hasRow(0) ? cursor.endOf(cursor.top()) : 0;
    searchThread.prepare(application.session.searchQuery(), from);
    if (searchThread.start() == WorkerThread::startFailed) {
        Modal box(*this);
        showMessage(client, messageError, threadErrorTitle, threadStartErrorText);
    }
}

void FileListView::areaSearch()
{
    if (navigationLocked() || !document.areas.first())
        return;
    std::string mask = application.session.searchQuery().areaMask;
    if (!inputText("Goto Area...", "Area Maske:", mask, SearchQuery::textCapacity))
        return;
    application.session.keepAreaMask(mask);
    showArea(document.areas.first());
}

// From the first area after the top line on.
void FileListView::repeatAreaSearch()
{
    if (navigationLocked() || !cursor.hasRow(0))
        return;
    const uint32_t topOffset = cursor.offsetOf(cursor.top());
    const AreaMark* area = document.areas.first();
    while (area && area->offset <= topOffset)
        area = area->next;
    if (area)
        showArea(area);
}

// The first area from `area` on whose name the area mask matches.
void FileListView::showArea(const AreaMark* area)
{
    if (const AreaMark* found = findArea(area, application.session.searchQuery().areaMask)) {
        showJump(found->offset);
        return;
    }
    Modal box(*this);
    showMessage(frame, messageInformation, searchResultTitle, noMatchesText);
}

// A second F2 while a copy is under way offers to give it up.
void FileListView::saveList()
{
    if (saveThread.running) {
        Modal box(*this);
        if (showMessage(frame, messageYesNoQuery, informationTitle, saveRunningText) == MBID_YES)
            saveThread.cancel = true;
    } else if (saveThread.start() == WorkerThread::startFailed) {
        Modal box(*this);
        showMessage(client, messageError, threadErrorTitle, threadStartErrorText);
    }
}

void FileListView::showRequestWindow()
{
    application.requestWindow->openOrActivate(client);
}

void FileListView::showHistoryWindow()
{
    if (HistoryWindow* history = application.historyWindow.get())
        history->openOrActivate(client);
}

// The text-input dialog 7008 over the view; true when it was left with OK.
bool FileListView::inputText(const char* title, const char* label, std::string& text, ULONG capacity)
{
    std::vector<char> field(capacity + 1);
    copyBounded(field.data(), text.c_str(), capacity);
    DialogParams params;
    textInputParams(params, textInputDialog, frame, field.data(), capacity, title, label);
    Modal dialog(*this);
    if (runDialog(params) != DID_OK)
        return false;
    text = field.data();
    return true;
}

void FileListView::showError(ULONG title, ULONG text, const char* value)
{
    Modal box(*this);
    showMessage(frame, messageError, title, text, value);
}
