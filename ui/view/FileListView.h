#pragma once

#include "base/OwnedList.h"
#include "base/SignalledFlag.h"
#include "base/WorkerThread.h"
#include "filelists/FileListDocument.h"
#include "platform/pm/PmTypes.h"
#include "requests/ArrivedFiles.h"
#include "ui/ListScrollBars.h"
#include "ui/view/BlockRange.h"
#include "ui/view/ListSaveThread.h"
#include "ui/view/ViewCursor.h"
#include "ui/view/ViewMarks.h"
#include "ui/view/ViewSearchThread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class Application;
class AreaMark;
class Configuration;
class FileListDef;
class RequestEntry;
class ResultSection;
class TextWindow;
struct FontChoice;

// A window that shows one file list or search result, on a thread of its
// own. The Application's openViews owns the object: it starts the thread,
// the thread leaves the running views as it ends, and the list releases
// the object once the thread has ended. The view owns its search and list
// saving threads and waits for them before it ends.
//
// The view's thread alone reads the document's buffer and draws the
// window; its search and its list saving read the list through their own
// handles. The view's request marks are its own thread's alone: a request
// names its view by number, and whoever takes a request away posts
// WMU_REQUEST_GONE to that view.
class FileListView : public WorkerThread {
public:
    // The view shows its own copy of `list`; a search result's view is told
    // to delete the result files when it closes (document.deleteOnClose).
    FileListView(Application& application, const FileListDef& list);
    ~FileListView() override;

    // True once the "ViewFileListWindow" class is registered in this process.
    static bool classRegistered();
    // Hands the view to the Application's open views and starts its thread;
    // false after the box 6017/6018 owned by `errorOwner` when it cannot
    // run (the view is released then).
    static bool open(std::unique_ptr<FileListView> view, HWND errorOwner);

    uint32_t run() override;

    // From any thread: posts the message with the request id in mp1 to the
    // open view numbered `viewId`; nothing when it is gone.
    static void tellView(Application& application, uint32_t viewId, ULONG message, uint32_t requestId);
    // For the shutdown, under openViews.lock: no list save and no search in
    // the view runs, and it shows no box or file dialog. Whoever waits for
    // it under that lock is told when it changes.
    bool isIdle() const;

    // A box or a file dialog of the view is shown from its thread or an
    // inner one: notModal is clear until the last of them is gone. A view
    // whose window was closed meanwhile is then woken to end.
    class Modal {
    public:
        explicit Modal(FileListView& view);
        ~Modal();
        Modal(const Modal&) = delete;
        Modal& operator=(const Modal&) = delete;

    private:
        FileListView& view;
    };

    static MRESULT windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

    // Navigation (the keys, the scroll bars, the mouse); nothing moves while
    // the view's search runs.
    void cursorDown();
    void cursorUp();
    void pageDown();
    void pageUp();
    void home();
    void toEnd();
    void scrollColumns(int32_t by);
    void nextMark();
    void previousMark();
    void nextSection();
    void previousSection();
    void jumpToSlider(uint32_t position);
    void moveCursorTo(uint32_t row);

    // The commands of the menu and the accelerator table.
    void markRequest(uint32_t row);
    void markRequestAndGoOn();
    void discardRequest(uint32_t row);
    void discardRequestAtCursor();
    void writeRequest();
    void saveDescription();
    void saveMarkedDescriptions();
    void manualRequest();
    void beginBlock();
    void endBlock();
    void copyBlock();
    void search();
    void repeatSearch();
    void areaSearch();
    void repeatAreaSearch();
    void saveList();
    void showRequestWindow();
    void showHistoryWindow();

    // The settings as they are now: each job of the view takes them when it
    // starts and keeps them to its end.
    std::shared_ptr<const Configuration> settings() const;

    Application& application;
    // The view's number in the requests it marks; never 0.
    const uint32_t id;
    FileListDocument document;
    ViewSearchThread searchThread;
    ListSaveThread saveThread;
    HMQ messageQueue = NULLHANDLE;
    // The view's window; 0 before it exists and once it is closed.
    std::atomic<HWND> client{NULLHANDLE};
    std::atomic<HWND> frame{NULLHANDLE};
    ListScrollBars scrollBars{ViewCursor::sliderRange};
    ULONG frameFlags;
    std::unique_ptr<TextWindow> textWindow;
    char title[50 + 1] = "";
    // The page: the top line, the first column and the cursor row.
    ViewCursor cursor;
    // Clear while the view shows a message box or a file dialog; a change
    // tells whoever waits for the open views (the shutdown).
    SignalledFlag notModal;
    // The view's thread alone.
    ViewMarks marks;
    // Set while the thread creates the window: other windows do not list it.
    std::atomic<bool> initializing{true};
    // Set before the start: the line the view shows first when its list's
    // text still has that size (the history window's Enter).
    struct LineAtOpen {
        uint32_t offset = 0;
        uint64_t listSize = 0;
    };
    std::optional<LineAtOpen> lineAtOpen;
    BlockRange block;

private:
    bool createWindow();
    bool openDocument();
    bool readFirstWindow();
    void makeTitle();
    void placeWindow();
    void close();
    void waitForInnerThreads();

    // Drawing (on the view's thread).
    void paintPage();
    void drawLine(uint32_t row);
    void drawStatus();
    // A short word about what a command did, in the status line until the
    // cursor moves (code page 437).
    void tellInStatus(const std::string& note);
    void redrawRow(uint32_t row);
    void redrawOffset(uint32_t offset);
    // WMU_REQUEST_GONE; nothing for a request the view does not mark.
    void dropMark(uint32_t requestId);
    void redrawPage();
    void show(const ViewCursor::Move& move);
    void updateSliderPositions();
    // The files of the history that have arrived; read again when the
    // history changes (on the view's thread).
    bool hasArrived(uint32_t offset, const char* name, uint32_t nameLength) const;
    ArrivedFiles arrivedFiles;

    // Messages of the window.
    void onSize(LONG width, LONG height);
    void onPaint();
    void showOffset(uint32_t offset);
    void showFoundEntry(uint32_t offset);
    void applyFont(const FontChoice& font);
    void onChar(MPARAM mp1, MPARAM mp2);
    void onMouseButton(ULONG message, POINTL point);
    void onVerticalScroll(USHORT code, USHORT slider);
    void onHorizontalScroll(USHORT code, USHORT slider);
    void onCommand(USHORT id);
    bool navigationLocked() const;

    // Commands.
    std::unique_ptr<RequestEntry> requestFromLine(uint32_t row);
    bool appendDescription(const FileListDef& list, const char* fileName, const char* description);
    void showJump(uint32_t offset, uint32_t firstLine = 0);
    void markBlockLine(void (BlockRange::*mark)(uint32_t offset, uint32_t end));
    void showArea(const AreaMark* area);
    void startSearch(bool repeated);
    bool inputText(const char* title, const char* label, std::string& text, ULONG capacity);
    void showError(ULONG title, ULONG text, const char* value = nullptr);
    void leaveModal();

    std::mutex modalLock;
    uint32_t modalDepth = 0;
    // The section the status line shows, or the word a command left there.
    const ResultSection* shownSection = nullptr;
    std::string statusNote;
    HAB anchorBlock = NULLHANDLE;
};
