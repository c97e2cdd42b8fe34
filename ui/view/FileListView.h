#pragma once

#include "base/ObjectList.h"
#include "base/WorkerThread.h"
#include "filelists/FileListDocument.h"
#include "platform/pm/PmTypes.h"

#include <atomic>
#include <memory>

class Application;
class FileListDef;
class RequestEntry;
class RequestMark;
class TextWindow;
struct FontChoice;

// A window that shows one file list or search result, on a thread of its
// own. The object stands in the Application's openViews while its thread
// runs and deletes itself at the end.
class FileListView : public WorkerThread {
public:
    // The view shows its own copy of `list`; a search result's view is told
    // to delete the result files when it closes (document.deleteOnClose).
    FileListView(Application& application, const FileListDef& list);
    ~FileListView() override;

    // True once the "ViewFileListWindow" class is registered in this process.
    static bool classRegistered();

    uint32_t run() override;

    // Under the pending requests' lock: the mark of a request made in this
    // view; none when it has none.
    RequestMark* findMark(const RequestEntry* request) const;
    // For the shutdown, under openViews.lock: no list save and no search in
    // the view runs, and it shows no box or file dialog.
    bool isIdle() const;

    Application& application;
    FileListDocument document;
    // The view's window; 0 before it exists and once it is closed.
    std::atomic<HWND> client{NULLHANDLE};
    std::atomic<HWND> frame{NULLHANDLE};
    char title[50 + 1] = "";
    // Set while the thread creates the window: other windows do not list it.
    std::atomic<bool> initializing{true};
    // Clear while the view shows a message box or a file dialog.
    std::atomic<bool> notModal{true};
    // RequestMark, in ascending offset; under the pending requests' lock.
    ObjectList marks;

    static MRESULT windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

    HMQ messageQueue = NULLHANDLE;
    ULONG frameFlags;
    std::unique_ptr<TextWindow> textWindow;
    uint32_t top = 0;       // line of the buffer's window shown in row 0
    uint32_t column = 0;    // first character shown of each line, 0 to 512
    uint32_t cursorRow = 0; // below the text window's rows

private:
    bool createWindow(HAB anchorBlock);
    void makeTitle();
    void placeWindow();
    void close();
    void paintPage();
    void drawLine(uint32_t line, uint32_t row);
    bool hasMark(uint32_t offset);
    void redrawOffset(uint32_t offset);
    void showOffset(uint32_t offset);
    void applyFont(const FontChoice& font);
    void detachRequests();
};
