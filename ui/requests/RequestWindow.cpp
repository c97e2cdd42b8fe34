#include "ui/requests/RequestWindow.h"

#include "config/FontChoice.h"
#include "config/ShowMessage.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/StringTable.h"
#include "platform/pm/Win.h"
#include "requests/RequestEntry.h"
#include "resources/StringIds.h"
#include "resources/WindowIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"
#include "ui/WindowMessages.h"
#include "ui/view/FileListView.h"
#include "ui/view/RequestMark.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> registered{false};

constexpr uint32_t requestStackSize = 8192;
constexpr size_t lineCapacity = 255;

RequestWindow* objectOf(HWND window)
{
    return static_cast<RequestWindow*>(WinQueryWindowPtr(window, 0));
}

// "102400 Byte", "100 KB", "10 MB".
std::string sizeText(uint32_t size)
{
    char text[32];
    if (size <= 102400)
        std::snprintf(text, sizeof text, "%u Byte", size);
    else if (size <= 10485760)
        std::snprintf(text, sizeof text, "%u KB", size / 1024);
    else
        std::snprintf(text, sizeof text, "%u MB", size / 1048576);
    return text;
}

// Address, name and size in columns of 15, then the description's first line.
std::string lineOf(const RequestEntry& entry)
{
    const char* description = entry.description ? entry.description.get() : "";
    const size_t firstLine = std::strcspn(description, "\r");
    char line[lineCapacity + 1];
    std::snprintf(line, sizeof line, "%-15s%-15s%-15s%.*s", entry.address.text ? entry.address.text : "",
                  entry.fileName ? entry.fileName.get() : "", sizeText(entry.size).c_str(), int(firstLine),
                  description);
    return line;
}

} // namespace

RequestWindow::RequestWindow(Application& application)
    : WorkerThread(&application, nullptr, requestStackSize, false, false), application(application),
      frameFlags(Application::listFrameFlags), cursor(application.pendingRequests.entries())
{
    if (!registered && WinRegisterClass(NULLHANDLE, "RequestWindow", windowProcedure, CS_SIZEREDRAW, 4))
        registered = true;
}

RequestWindow::~RequestWindow() = default;

bool RequestWindow::classRegistered()
{
    return registered;
}

uint32_t RequestWindow::run()
{
    HAB anchorBlock = WinInitialize(0);
    messageQueue = WinCreateMsgQueue(anchorBlock, 0);
    if (createWindow(anchorBlock)) {
        QMSG message;
        while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
            WinDispatchMsg(anchorBlock, &message);
    }
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    textWindow.reset();
    WinDestroyMsgQueue(messageQueue);
    WinTerminate(anchorBlock);
    return 0;
}

bool RequestWindow::createWindow(HAB anchorBlock)
{
    char title[255 + 1];
    WinLoadString(anchorBlock, NULLHANDLE, requestWindowTitle, sizeof title, title);
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, "RequestWindow", title, CS_SIZEREDRAW, NULLHANDLE,
                                    requestMenu, &client);
    if (!frame)
        return false;
    frameWindow = frame;
    clientWindow = client;
    WinSetWindowPtr(client, 0, this);
    textWindow = std::make_unique<TextWindow>(anchorBlock, client, client, TextWindow::windowProcedure, 10, 30, 10, 10, 0);
    if (!TextWindow::classRegistered() || !textWindow->create(requestTextWindowId))
        return false;
    const Configuration& config = application.config;
    textWindow->selectFont(config.fontFace, config.fontHeight, 0, USHORT(config.fontCodePage), false);
    WinShowWindow(frame, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, frame);
    listViewsInWindowMenu(application, frame);
    return true;
}

void RequestWindow::openOrActivate(HWND errorOwner)
{
    if (HWND frame = frameWindow) {
        WinSetActiveWindow(HWND_DESKTOP, frame);
        return;
    }
    // A window that is closing has no frame any more but its thread still
    // runs; it cannot be opened again until that thread has ended.
    if (running)
        return;
    if (!registered || start() == startFailed)
        showMessage(errorOwner, messageError, threadErrorTitle, threadStartErrorText);
}

void RequestWindow::discardEntry(RequestEntry* entry)
{
    HWND viewClient = NULLHANDLE;
    uint32_t offset = 0;
    {
        PendingRequests& requests = application.pendingRequests;
        PendingRequests::Lock hold(requests);
        if (!requests.contains(entry))
            return;
        cursor.entryLeaving(entry);
        requests.entries().unlink(entry);
        cursor.followTopEntry(requests.entries());
        if (FileListView* view = entry->ownerView)
            if (RequestMark* mark = view->findMark(entry)) {
                view->marks.unlink(mark);
                offset = mark->offset;
                viewClient = view->client;
                delete mark;
            }
        delete entry;
    }
    if (viewClient)
        WinPostMsg(viewClient, WMU_REDRAW_OFFSET, MPFROMLONG(offset), 0);
    requestsChanged();
}

void RequestWindow::showNewRequests()
{
    {
        PendingRequests::Lock hold(application.pendingRequests);
        cursor.followTopEntry(application.pendingRequests.entries());
    }
    requestsChanged();
}

void RequestWindow::requestsChanged()
{
    if (HWND client = clientWindow)
        WinPostMsg(client, WMU_REQUESTS_CHANGED, 0, 0);
}

void RequestWindow::redrawAll()
{
    PendingRequests::Lock hold(application.pendingRequests);
    ObjectList& list = application.pendingRequests.entries();
    cursor.followTopEntry(list);
    uint32_t row = 0;
    for (ListNode* entry = cursor.topEntry(); entry && row < textWindow->rows; entry = entry->next, ++row)
        drawLine(*static_cast<RequestEntry*>(entry), row);
    drawSummary();
}

void RequestWindow::drawLine(const RequestEntry& entry, uint32_t row)
{
    HPS space = textWindow->presentationSpace;
    GpiSetBackColor(space, row == cursor.cursorRow() ? CLR_CYAN : CLR_WHITE);
    GpiSetColor(space, entry.isMarked() ? CLR_RED : CLR_DEFAULT);
    const std::string line = lineOf(entry);
    textWindow->drawText(0, row, cursor.columnOffset() < line.size() ? line.c_str() + cursor.columnOffset() : " ");
}

void RequestWindow::drawSummary()
{
    PendingRequests::Lock hold(application.pendingRequests);
    uint32_t count = 0, bytes = 0;
    for (const RequestEntry* entry = application.pendingRequests.first(); entry; entry = PendingRequests::following(entry))
        if (entry->isMarked()) {
            ++count;
            bytes += entry->size;
        }
    char summary[80];
    std::snprintf(summary, sizeof summary, "%10u Requests markiert mit insgesamt %15s", count, sizeText(bytes).c_str());
    GpiSetBackColor(textWindow->presentationSpace, CLR_WHITE);
    GpiSetColor(textWindow->presentationSpace, CLR_DEFAULT);
    textWindow->drawStatus(summary, 0);
}

void RequestWindow::close()
{
    if (HWND frame = frameWindow.exchange(NULLHANDLE))
        WinDestroyWindow(frame);
    clientWindow = NULLHANDLE;
    WinPostQueueMsg(messageQueue, WM_QUIT, 0, 0);
}

void RequestWindow::applyFont(const FontChoice& font)
{
    textWindow->selectFont(font.faceName, font.cellHeight, font.width, font.codePage, false);
    {
        PendingRequests::Lock hold(application.pendingRequests);
        cursor.fitRows(application.pendingRequests.entries(), textWindow->rows);
    }
    WinInvalidateRect(clientWindow, nullptr, FALSE);
}

MRESULT RequestWindow::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    RequestWindow* self = objectOf(window);
    if (!self || !self->textWindow || !self->textWindow->window)
        return WinDefWindowProc(window, message, mp1, mp2);
    switch (message) {
    case WM_SIZE: {
        self->textWindow->resize(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        PendingRequests::Lock hold(self->application.pendingRequests);
        self->cursor.fitRows(self->application.pendingRequests.entries(), self->textWindow->rows);
        return 0;
    }
    case WM_PAINT:
        self->textWindow->paint([self] { self->redrawAll(); });
        return 0;
    case WMU_REQUESTS_CHANGED:
        self->textWindow->clear();
        self->redrawAll();
        return 0;
    case WMU_APPLY_FONT:
        self->applyFont(*static_cast<const FontChoice*>(PVOIDFROMMP(mp1)));
        return 0;
    case WM_CLOSE:
        self->close();
        return 0;
    default:
        return WinDefWindowProc(window, message, mp1, mp2);
    }
}
