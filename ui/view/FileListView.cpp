#include "ui/view/FileListView.h"

#include "base/StringHelpers.h"
#include "config/FileListDef.h"
#include "config/FontChoice.h"
#include "config/ShowMessage.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/Win.h"
#include "requests/RequestEntry.h"
#include "resources/StringIds.h"
#include "resources/WindowIds.h"
#include "resources/menus/MenuIds.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"
#include "ui/WindowMessages.h"
#include "ui/view/RequestMark.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> registered{false};

constexpr uint32_t viewStackSize = 16384;
constexpr LONG topMargin = 10, bottomMargin = 30, leftMargin = 10, rightMargin = 10;
constexpr LONG pageRows = 25, pageColumns = 80;

FileListView* objectOf(HWND window)
{
    return static_cast<FileListView*>(WinQueryWindowPtr(window, 0));
}

LONG sysValue(LONG value)
{
    return WinQuerySysValue(HWND_DESKTOP, value);
}

} // namespace

FileListView::FileListView(Application& application, const FileListDef& list)
    : WorkerThread(this, &application.openViews, viewStackSize, true, true), application(application),
      document(list), frameFlags(Application::listFrameFlags)
{
    if (!registered && WinRegisterClass(NULLHANDLE, "ViewFileListWindow", windowProcedure, CS_SIZEREDRAW, 4))
        registered = true;
}

FileListView::~FileListView()
{
    textWindow.reset();
    marks.deleteAll();
    document.close();
}

bool FileListView::classRegistered()
{
    return registered;
}

RequestMark* FileListView::findMark(const RequestEntry* request) const
{
    for (ListNode* member = marks.first(); member; member = member->next)
        if (static_cast<RequestMark*>(member)->request == request)
            return static_cast<RequestMark*>(member);
    return nullptr;
}

bool FileListView::isIdle() const
{
    return notModal;
}

uint32_t FileListView::run()
{
    HAB anchorBlock = WinInitialize(0);
    messageQueue = WinCreateMsgQueue(anchorBlock, 0);
    initializing = true;
    if (createWindow(anchorBlock)) {
        // A quit that comes while a box or file dialog of the view is up, or
        // before the window is gone, does not end the view.
        QMSG message;
        for (;;) {
            if (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
                WinDispatchMsg(anchorBlock, &message);
            else if (notModal && !frame)
                break;
        }
    }
    if (HWND leftOver = frame.exchange(NULLHANDLE))
        WinDestroyWindow(leftOver);
    client = NULLHANDLE;
    detachRequests();
    textWindow.reset();
    WinDestroyMsgQueue(messageQueue);
    WinTerminate(anchorBlock);
    return 0;
}

// The requests made in the view stay pending; they only lose their way back.
void FileListView::detachRequests()
{
    PendingRequests::Lock hold(application.pendingRequests);
    for (ListNode* member = marks.first(); member; member = member->next)
        static_cast<RequestMark*>(member)->request->ownerView = nullptr;
}

bool FileListView::createWindow(HAB anchorBlock)
{
    if (!document.open(application.config))
        return false;
    document.buffer.updateFileSize();
    if (document.buffer.readForward(0) != 1) {
        showMessage(HWND_DESKTOP, messageError, fileErrorTitle, readErrorText, document.path);
        return false;
    }
    makeTitle();
    HWND clientWindow = NULLHANDLE;
    HWND frameWindow = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, "ViewFileListWindow", title, 0, NULLHANDLE,
                                          viewMenu, &clientWindow);
    if (!frameWindow)
        return false;
    frame = frameWindow;
    client = clientWindow;
    WinSetWindowPtr(clientWindow, 0, this);
    textWindow = std::make_unique<TextWindow>(anchorBlock, clientWindow, clientWindow, TextWindow::windowProcedure,
                                              topMargin, bottomMargin, leftMargin, rightMargin, 0);
    if (!TextWindow::classRegistered() || !textWindow->create(viewTextWindowId))
        return false;
    const Configuration& config = application.config;
    textWindow->selectFont(config.fontFace, config.fontHeight, 0, USHORT(config.fontCodePage), false);
    placeWindow();
    addViewToWindowMenus(application, *this);
    initializing = false;
    return true;
}

void FileListView::makeTitle()
{
    std::string text = document.isResult ? std::string("Suchergebnis: ") + document.path
                                         : document.def.displayLine(FileListDef::NodeColumn | FileListDef::DescriptionColumn);
    copyBounded(title, text.c_str(), sizeof title - 1);
}

// Room for 25 rows of 80 characters, below and right of the view opened
// last, or at the top left.
void FileListView::placeWindow()
{
    const LONG height = pageRows * textWindow->pitch() + 2 * sysValue(SV_CYTITLEBAR) + 2 * sysValue(SV_CYSIZEBORDER) +
                        topMargin + bottomMargin;
    const LONG width = pageColumns * textWindow->charWidth + 2 * sysValue(SV_CXSIZEBORDER) + sysValue(SV_CXVSCROLL) +
                       leftMargin;
    HWND previous = NULLHANDLE;
    {
        std::lock_guard<std::mutex> hold(application.openViews.lock);
        for (ListNode* member = application.openViews.last(); member && !previous; member = member->prev) {
            auto* view = static_cast<FileListView*>(member);
            if (view != this && !view->initializing && view->frame)
                previous = view->frame;
        }
    }
    SWP before{};
    LONG x = 0, y = sysValue(SV_CYSCREEN) - height;
    if (previous && WinQueryWindowPos(previous, &before)) {
        x = before.x + sysValue(SV_CXSIZEBORDER) + sysValue(SV_CXMINMAXBUTTON) / 2;
        y = before.y + before.cy - sysValue(SV_CYSIZEBORDER) - sysValue(SV_CYTITLEBAR) - height;
    }
    WinSetWindowPos(frame, HWND_TOP, x, y, width, height, SWP_SHOW | SWP_MOVE | SWP_SIZE);
    WinSetActiveWindow(HWND_DESKTOP, frame);
}

void FileListView::close()
{
    removeViewFromWindowMenus(application, *this);
    if (HWND frameWindow = frame.exchange(NULLHANDLE))
        WinDestroyWindow(frameWindow);
    client = NULLHANDLE;
    WinPostQueueMsg(messageQueue, WM_QUIT, 0, 0);
}

bool FileListView::hasMark(uint32_t offset)
{
    PendingRequests::Lock hold(application.pendingRequests);
    for (ListNode* member = marks.first(); member; member = member->next)
        if (static_cast<RequestMark*>(member)->offset == offset)
            return true;
    return false;
}

void FileListView::paintPage()
{
    const TextBuffer& buffer = document.buffer;
    for (uint32_t row = 0; row < textWindow->rows && top + row < buffer.lineCount; ++row)
        drawLine(top + row, row);
}

// Framing and area lines of a result red; an entry's name dark green, or
// pink when it is requested; the cursor row on cyan.
void FileListView::drawLine(uint32_t line, uint32_t row)
{
    const TextBuffer& buffer = document.buffer;
    const char* text = buffer.lineText(line);
    if (!*text)
        text = " ";
    const uint32_t length = uint32_t(std::strlen(text));
    HPS space = textWindow->presentationSpace;
    GpiSetBackColor(space, row == cursorRow ? CLR_CYAN : CLR_WHITE);
    if (length <= column)
        return;
    const uint32_t nameLength = FileListDocument::entryNameLength(text);
    if (static_cast<unsigned char>(text[0]) >= 127) {
        GpiSetColor(space, CLR_RED);
        textWindow->drawText(0, row, text + column);
    } else if (nameLength > column) {
        GpiSetColor(space, hasMark(buffer.lineOffset(line)) ? CLR_PINK : CLR_DARKGREEN);
        std::string name(text + column, nameLength - column);
        textWindow->drawText(0, row, name.c_str());
        // The rest goes on where the name ended.
        GpiSetColor(space, CLR_DEFAULT);
        GpiCharString(space, LONG(length - nameLength), text + nameLength);
    } else {
        GpiSetColor(space, CLR_DEFAULT);
        textWindow->drawText(0, row, text + column);
    }
}

void FileListView::redrawOffset(uint32_t offset)
{
    const TextBuffer& buffer = document.buffer;
    for (uint32_t row = 0; row < textWindow->rows && top + row < buffer.lineCount; ++row)
        if (buffer.lineOffset(top + row) == offset)
            drawLine(top + row, row);
}

void FileListView::showOffset(uint32_t offset)
{
    if (document.buffer.readForward(offset) == 1) {
        top = 0;
        if (cursorRow >= document.buffer.lineCount)
            cursorRow = document.buffer.lineCount ? document.buffer.lineCount - 1 : 0;
        WinInvalidateRect(client, nullptr, FALSE);
    }
    WinSetActiveWindow(HWND_DESKTOP, frame);
}

void FileListView::applyFont(const FontChoice& font)
{
    textWindow->selectFont(font.faceName, font.cellHeight, font.width, font.codePage, false);
    if (textWindow->rows > 0 && cursorRow >= textWindow->rows)
        cursorRow = textWindow->rows - 1;
    WinInvalidateRect(client, nullptr, FALSE);
}

MRESULT FileListView::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    FileListView* self = objectOf(window);
    if (!self || !self->textWindow || !self->textWindow->window)
        return WinDefWindowProc(window, message, mp1, mp2);
    switch (message) {
    case WM_SIZE:
        self->textWindow->resize(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        if (self->textWindow->rows > 0 && self->cursorRow >= self->textWindow->rows)
            self->cursorRow = self->textWindow->rows - 1;
        return 0;
    case WM_PAINT:
        self->textWindow->paint([self] { self->paintPage(); });
        return 0;
    case WMU_REDRAW_OFFSET:
        self->redrawOffset(LONGFROMMP(mp1));
        return 0;
    case WMU_SHOW_OFFSET:
        self->showOffset(LONGFROMMP(mp1));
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
