#pragma once

#include "base/WorkerThread.h"
#include "platform/pm/PmTypes.h"
#include "search/SearchProgress.h"
#include "ui/ListCursor.h"

#include <atomic>
#include <memory>

class Application;
class RequestEntry;
class TextWindow;

// The window of the pending requests. The object lives from the start-up to
// the shutdown; its thread and window only while the window is open. Other
// threads never draw into it: they change the pending requests under their
// lock and post WMU_REQUESTS_CHANGED, and the window redraws on its own
// thread.
class RequestWindow : public WorkerThread, public RequestDiscarder {
public:
    explicit RequestWindow(Application& application);
    ~RequestWindow() override;

    // True once the "RequestWindow" class is registered in this process.
    static bool classRegistered();

    uint32_t run() override;

    // From any thread. The one way an entry leaves the pending requests:
    // the window's top entry and cursor follow, the entry's view loses its
    // mark (and is told to redraw the line), the entry is destroyed. Nothing
    // happens when another thread discarded it first.
    void discardEntry(RequestEntry* entry) override;
    // From any thread, after appending entries: the window shows them (its
    // top entry becomes the first entry when it had none).
    void showNewRequests();
    // F11 of the main window and the views: activates the window when it is
    // open, else starts its thread; a failed start shows 6017/6018 owned by
    // `errorOwner`.
    void openOrActivate(HWND errorOwner);
    bool isOpen() const { return frameWindow.load() != NULLHANDLE; }

    static MRESULT windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

    // Rows and the summary, in the text window (on the window's thread).
    void redrawAll();
    void drawLine(const RequestEntry& entry, uint32_t row);
    void drawSummary();

    Application& application;
    std::atomic<HWND> clientWindow{NULLHANDLE};
    std::atomic<HWND> frameWindow{NULLHANDLE};
    HMQ messageQueue = NULLHANDLE;
    ULONG frameFlags;
    std::unique_ptr<TextWindow> textWindow;
    // The top entry, its index, the cursor row and the column offset; under
    // the pending requests' lock, since other threads discard entries.
    ListCursor cursor;

private:
    bool createWindow(HAB anchorBlock);
    void close();
    void requestsChanged();
    void applyFont(const struct FontChoice& font);
};
