#pragma once

#include "base/ObjectList.h"
#include "base/WorkerThread.h"
#include "filelists/FileListDocument.h"
#include "platform/pm/PmTypes.h"

#include <atomic>

class Application;
class FileListDef;
class RequestEntry;
class RequestMark;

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
};
