#include "ui/view/ViewSearchThread.h"

#include "config/ShowMessage.h"
#include "filelists/FileListDocument.h"
#include "platform/pm/Win.h"
#include "resources/StringIds.h"
#include "search/SearchExpression.h"
#include "ui/view/FileListView.h"
#include "ui/view/ViewMessages.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint32_t searchStackSize = 16384;

// An entry in an area whose name the area expression matches; any entry
// when the expression is empty, none in a list without areas.
bool inMatchingArea(const FileListDocument& document, const SearchExpression& areaExpression, uint32_t offset)
{
    if (areaExpression.childCount == 0)
        return true;
    const AreaMark* area = document.areaAt(offset);
    return area && areaExpression.matches(area->name, std::strlen(area->name), 0, false);
}

} // namespace

ViewSearchThread::ViewSearchThread(FileListView& view)
    : WorkerThread(&view, nullptr, searchStackSize, false, false), view(view)
{
}

void ViewSearchThread::prepare(const char* text, const char* mask, bool caseSensitiveSearch, uint32_t offset)
{
    searchText = text;
    areaMask = mask;
    caseSensitive = caseSensitiveSearch;
    startOffset = offset;
    stop = false;
}

uint32_t ViewSearchThread::run()
{
    HAB anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    uint32_t found = 0;
    Failure failure;
    if (find(found, failure)) {
        WinPostMsg(view.client, WMU_SEARCH_FOUND, MPFROMLONG(found), 0);
    } else if (!stop) {
        // A list that could not be read is no list without matches.
        FileListView::Modal box(view);
        if (failure.failed())
            showMessage(view.client, messageError, failure.captionId, failure.textId, failure.value.c_str());
        else
            showMessage(view.client, messageInformation, searchResultTitle, noMatchesText);
    }
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    return 0;
}

// The list is read through a document of the search's own on the file the
// view opened (a list replaced on the disk meanwhile is not the one shown);
// the view's areas, read when it opened, say where an entry lies.
bool ViewSearchThread::find(uint32_t& found, Failure& failure)
{
    std::unique_ptr<char[]> entry(new (std::nothrow) char[FileListDocument::EntryCapacity]);
    if (!entry) {
        FileListView::Modal box(view);
        showMessage(view.client, messageError, memoryErrorTitle, outOfMemoryText);
        return false;
    }
    SearchExpression expression, areaExpression;
    expression.compile(searchText.c_str());
    areaExpression.compile(areaMask.c_str());
    FileListDocument reader(view.document.def);
    reader.openFile = view.document.reopen();
    if (!reader.openFile) {
        failure = {fileErrorTitle, cannotOpenText, view.document.path};
        return false;
    }
    reader.buffer.file = reader.openFile;
    reader.buffer.updateFileSize();
    if (reader.buffer.readForward(startOffset) != 1) {
        if (std::ferror(reader.openFile))
            failure = {fileErrorTitle, listReadErrorText, view.document.path};
        return false;
    }
    uint32_t line = 0, offset = 0;
    while (!stop) {
        const uint32_t nameLength = reader.nextEntry(line, entry.get(), line, offset);
        if (nameLength == 0) {
            if (std::ferror(reader.openFile))
                failure = {fileErrorTitle, listReadErrorText, view.document.path};
            return false;
        }
        if (expression.matches(entry.get(), reader.entryLength, nameLength, caseSensitive) &&
            inMatchingArea(view.document, areaExpression, offset)) {
            found = offset;
            return true;
        }
    }
    return false;
}
