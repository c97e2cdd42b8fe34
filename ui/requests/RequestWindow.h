#pragma once

#include "base/ObjectList.h"
#include "base/WorkerThread.h"
#include "platform/pm/PmTypes.h"
#include "search/SearchProgress.h"
#include "ui/ListCursor.h"
#include "ui/ListDragMarking.h"
#include "ui/ListScrollBars.h"
#include "ui/WindowCommands.h"

#include <atomic>
#include <memory>
#include <mutex>

class Application;
class PendingRequests;
class RequestEntry;
class TextWindow;
struct FontChoice;
struct RequestRow;

// The window of the pending requests. The object lives from the start-up to
// the shutdown; its thread and window only while the window is open.
//
// Other threads never draw into it: they change the pending requests under
// their lock and post WMU_REQUESTS_CHANGED, and the window reads them again
// on its own thread. Its rows, cursor and marks shown are its own, outside
// the lock: a copy of the list read under the lock after each change, and
// a command names the request of a row by its id, so one that another
// thread took meanwhile is left alone. It never draws into other windows,
// nor touches their marks: the view of a request that went is posted
// WMU_REQUEST_GONE, the view of one to be shown WMU_SHOW_REQUEST, each with
// the request's id.
class RequestWindow : public WorkerThread, public RequestDiscarder {
public:
    explicit RequestWindow(Application& application);
    ~RequestWindow() override;

    // True once the "RequestWindow" class is registered in this process.
    static bool classRegistered();

    uint32_t run() override;

    // From any thread. The one way a request leaves the pending requests:
    // the request's view is told it lost its mark, the entry is destroyed,
    // and the window's rows follow. Nothing happens when another thread
    // discarded it first.
    void discardRequest(uint32_t requestId) override;
    // From any thread, after changing the pending requests: the window reads
    // them again (its top row becomes the first when it had none).
    void showNewRequests();
    // F11 of the main window and the views: activates the window when it is
    // open, else starts its thread; a failed start shows 6017/6018 owned by
    // `errorOwner`.
    void openOrActivate(HWND errorOwner);
    bool isOpen() const { return frameWindow.load() != NULLHANDLE; }
    // From any thread, once the program is ending: a batch of Ctrl+Insert
    // stops before its next request.
    void stopBatches() { ending = true; }

    static MRESULT windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

    // The operations of the keys, the mouse and the menu, on the window's
    // own thread.
    void cursorDown(bool scrollOnly = false);
    void cursorUp(bool scrollOnly = false);
    void pageDown();
    void pageUp();
    void home();
    void toEnd();
    void scrollColumns(int32_t by);
    void toggleMark(uint32_t row);
    void markAll(bool marked);
    void discardCursorEntry();
    void writeCursorEntry();
    void writeMarkedEntries();
    void discardMarkedEntries();
    void jumpToSource();
    void saveRequestList(bool markedOnly);
    void loadRequestList();

    void redrawAll();
    void drawSummary();
    void updateSliderPositions();
    void updateSliderSizes();

    Application& application;
    PendingRequests& requests;
    std::atomic<HWND> clientWindow{NULLHANDLE};
    std::atomic<HWND> frameWindow{NULLHANDLE};
    HMQ messageQueue = NULLHANDLE;
    ULONG frameFlags;
    std::unique_ptr<TextWindow> textWindow;
    // RequestRow, in the pending requests' order, and the top row, its
    // index, the cursor row and the column offset; on the window's thread.
    ObjectList rows;
    EntryCursor<ObjectList> cursor;

private:
    static const WindowCommand<RequestWindow> commands[];

    bool createWindow(HAB anchorBlock);
    void close();
    void onRequestsChanged();
    void applyFont(const FontChoice& font);

    // Window messages.
    void onSize(LONG width, LONG height);
    void onPaint();
    void onChar(MPARAM mp1, MPARAM mp2);
    void onCommand(USHORT command);
    void onMouseMove(POINTL point);
    void onButton2DoubleClick(POINTL point);
    void onVerticalScroll(USHORT code, USHORT slider);
    void onHorizontalScroll(USHORT code, USHORT slider);

    // Commands without their own operation above.
    void saveAllEntries() { saveRequestList(false); }
    void saveMarkedEntries() { saveRequestList(true); }
    void toggleCursorMark();
    void markEveryEntry() { markAll(true); }
    void unmarkEveryEntry() { markAll(false); }
    void showHistoryWindow();

    // The rows as the pending requests now are.
    void readRequests();
    uint32_t rowCount() const;
    RequestRow* rowAtCursor() const;
    // Under the lock: the entry leaves the list and its view is told.
    void removeEntry(RequestEntry* entry);
    // Takes the lock: the request leaves when it is still pending (and,
    // given `unchanged`, still equal to it).
    bool removeRequest(uint32_t requestId, const RequestEntry* unchanged = nullptr);
    void removeCursorRow();
    void showMove(ListCursor::Move move);
    void drawRow(uint32_t row);
    void drawLine(const RequestRow& entry, uint32_t row);
    void redrawPage();

    ListScrollBars scrollBars;
    std::atomic<bool> changePosted{false};
    std::atomic<bool> ending{false};
    std::mutex startLock;
    // Window state, on the window's thread only.
    ListDragMarking drag;
};
