// The requests of a view: entries marked, discarded and written at once,
// their descriptions saved into the inbound's FILES.BBS, manual requests.
// A line of a search result asks the list its section came from.

#include "ui/view/FileListView.h"

#include "config/Configuration.h"
#include "config/PublishedSettings.h"
#include "config/RequestName.h"
#include "dialogs/ShowMessage.h"
#include "fido/StoredMessage.h"
#include "platform/dos/Beep.h"
#include "requests/FilesBbs.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"
#include "requests/RequestOutput.h"
#include "resources/StringIds.h"
#include "ui/Application.h"
#include "ui/RequestBoxes.h"
#include "ui/requests/RequestWindow.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

// The entry that begins on the line of `row`, parsed by its list's format
// into name, size and description; none for another line, for a list
// without a node address (after the box) or when memory ran out. Gathering
// the entry may read on into the next window; the view then reads its
// window again.
std::unique_ptr<RequestEntry> FileListView::requestFromLine(uint32_t row)
{
    if (!cursor.hasRow(row))
        return nullptr;
    const uint32_t line = cursor.top() + row;
    if (FileListDocument::entryNameLength(document.buffer.lineText(line)) == 0)
        return nullptr;
    const FileListDef& list = document.listOf(cursor.offsetOf(line));
    if (list.nodeAddress.empty()) {
        showError(addressErrorTitle, listWithoutAddressText);
        return nullptr;
    }
    std::unique_ptr<char[]> text(new (std::nothrow) char[FileListDocument::EntryCapacity]);
    if (!text)
        return nullptr;
    const ViewCursor::Place place = cursor.place();
    const uint32_t windowStart = document.buffer.windowStart, length = document.buffer.length;
    uint32_t nextLine = 0, offset = 0;
    const uint32_t nameLength = document.nextEntry(line, text.get(), nextLine, offset);
    if (document.buffer.windowStart != windowStart || document.buffer.length != length)
        cursor.restore(place);
    if (nameLength == 0)
        return nullptr;
    char fileName[FileListDocument::FileNameCapacity + 1];
    uint32_t size = 0;
    const char* source = nullptr;
    FileListDocument::parseEntry(text.get(), nameLength, list.formatString.c_str(), fileName, size, source);
    const auto settings = this->settings();
    std::unique_ptr<char[]> description(FileListDocument::formatDescription(
        source, settings->filesBbsIndent, settings->filesBbsPrefix.c_str(), settings->filesBbsDescriptionLength));
    if (!description)
        return nullptr;
    return std::unique_ptr<RequestEntry>(
        new (std::nothrow) RequestEntry(list.nodeAddress.c_str(), fileName, description.get(), size, id));
}

// An entry already pending with the same node, name and size is not asked
// for twice.
void FileListView::markRequest(uint32_t row)
{
    std::unique_ptr<RequestEntry> entry = requestFromLine(row);
    if (!entry)
        return;
    const uint32_t offset = cursor.offsetOf(cursor.top() + row);
    // A result's line is not found again in its source list by its offset.
    if (!document.isResult)
        entry->origin = {document.def.listFile, offset, document.openedSize};
    PendingRequests& requests = application.pendingRequests;
    {
        PendingRequests::Lock hold(requests);
        if (requests.containsEqual(*entry) || !marks.add(offset, entry->id))
            return;
        requests.append(entry.release());
    }
    DosBeep(1380, 50);
    application.requestWindow->showNewRequests();
    redrawOffset(offset);
}

void FileListView::dropMark(uint32_t requestId)
{
    if (const std::optional<uint32_t> offset = marks.drop(requestId))
        redrawOffset(*offset);
}

// The request window takes the entry out of the pending requests; the
// view drops its mark at once rather than when the window's word arrives.
void FileListView::discardRequest(uint32_t row)
{
    if (!cursor.hasRow(row))
        return;
    const uint32_t offset = cursor.offsetOf(cursor.top() + row);
    const RequestMark* mark = marks.at(offset);
    if (!mark)
        return;
    const uint32_t requestId = mark->requestId;
    application.requestWindow->discardRequest(requestId);
    dropMark(requestId);
}

// The request of the cursor line goes into the outbound now. It is written
// from a copy, so no lock is held while an error box may be shown; another
// window may discard it meanwhile.
void FileListView::writeRequest()
{
    if (!cursor.hasRow(cursor.cursorRow()))
        return;
    const RequestMark* mark = marks.at(cursor.offsetOf(cursor.cursorLine()));
    if (!mark)
        return;
    const uint32_t requestId = mark->requestId;
    std::unique_ptr<RequestEntry> copy;
    {
        PendingRequests::Lock hold(application.pendingRequests);
        const RequestEntry* request = application.pendingRequests.find(requestId);
        if (!request)
            return;
        copy.reset(new (std::nothrow) RequestEntry(request->address.text, request->fileName.get(),
                                                   request->description.get(), request->size));
        if (copy)
            copy->origin = request->origin;
    }
    if (!copy)
        return;
    const auto settings = this->settings();
    QuestionBoxes questions(frame);
    RequestOutput output(*settings, questions);
    output.recordIn(&application.requestHistory);
    {
        Modal boxes(*this);
        if (!writeRequestWithBox(output, *copy, highestMessageNumber(settings->outboundPath.c_str()) + 1, frame))
            return;
    }
    if (settings->useRescanSemaphore)
        output.touchRescanSemaphore();
    application.requestWindow->discardRequest(requestId);
    dropMark(requestId);
}

// The status line says where the description went, or that the line
// names no file; a failure has its box.
void FileListView::saveDescription()
{
    const uint32_t row = cursor.cursorRow();
    if (!cursor.hasRow(row) || FileListDocument::entryNameLength(document.buffer.lineText(cursor.top() + row)) == 0) {
        tellInStatus("In dieser Zeile steht keine Datei.");
        return;
    }
    std::unique_ptr<RequestEntry> entry = requestFromLine(row);
    const FileListDef& list = document.listOf(cursor.offsetOf(cursor.cursorLine()));
    if (entry && appendDescription(list, entry->fileName.get(), entry->description.get()))
        tellInStatus(std::string("Filebeschreibung von ") + entry->fileName.get() + " gespeichert in " +
                     filesBbsPath(*settings(), list) + ".");
}

// The descriptions of every requested line of the view, in the order of
// the lines, until one cannot be written.
void FileListView::saveMarkedDescriptions()
{
    struct Description {
        const FileListDef* list;
        std::string fileName;
        std::string text;
    };
    std::vector<Description> descriptions;
    {
        PendingRequests::Lock hold(application.pendingRequests);
        for (const RequestMark& mark : marks) {
            const RequestEntry* found = application.pendingRequests.find(mark.requestId);
            if (!found)
                continue;
            const RequestEntry& request = *found;
            descriptions.push_back({&document.listOf(mark.offset), request.fileName ? request.fileName.get() : "",
                                    request.description ? request.description.get() : ""});
        }
    }
    if (descriptions.empty()) {
        tellInStatus("In dieser Liste sind keine Requests vorgemerkt.");
        return;
    }
    size_t saved = 0;
    while (saved < descriptions.size() && appendDescription(*descriptions[saved].list,
                                                           descriptions[saved].fileName.c_str(),
                                                           descriptions[saved].text.c_str()))
        ++saved;
    tellInStatus(std::to_string(saved) + " von " + std::to_string(descriptions.size()) +
                 " Filebeschreibungen gespeichert.");
}

// A description that cannot be written is reported with the file it was
// meant for.
bool FileListView::appendDescription(const FileListDef& list, const char* fileName, const char* description)
{
    const Failure failure = ::appendDescription(*settings(), list, fileName, description);
    if (!failure.failed())
        return true;
    Modal box(*this);
    showFailure(frame, failure);
    return false;
}

void FileListView::manualRequest()
{
    const FileListDef& list =
        cursor.hasRow(cursor.cursorRow()) ? document.listOf(cursor.offsetOf(cursor.cursorLine())) : document.def;
    if (list.nodeAddress.empty()) {
        showError(addressErrorTitle, listWithoutAddressText);
        return;
    }
    std::string name = application.session.manualRequestName();
    if (!inputText("Manueller Request...", "Request-File:", name, Session::requestNameCapacity))
        return;
    application.session.keepManualRequestName(name);
    const RequestNameProblem problem = requestNameProblem(name.c_str(), Session::requestNameCapacity);
    if (problem != RequestNameProblem::None) {
        Modal box(*this);
        showRefusedName(frame, name.c_str(), problem, Session::requestNameCapacity);
        return;
    }
    auto* entry = new (std::nothrow) RequestEntry(list.nodeAddress.c_str(), name.c_str(), "Manueller Request", 0);
    if (!entry)
        return;
    application.pendingRequests.append(entry);
    application.requestWindow->showNewRequests();
}
