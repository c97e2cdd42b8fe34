#pragma once

#include "search/SearchProgress.h"
#include "ui/RowListWindow.h"
#include "ui/WindowCommands.h"

#include <atomic>
#include <cstdint>
#include <string>

class Application;
class PendingRequests;
class RequestEntry;
struct RequestRow;

// The window of the pending requests.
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
class RequestWindow : public RowListWindow<RequestRow>, public RequestDiscarder {
public:
    explicit RequestWindow(Application& application);

    // From any thread. The one way a request leaves the pending requests:
    // the request's view is told it lost its mark, the entry is destroyed,
    // and the window's rows follow. Nothing happens when another thread
    // discarded it first.
    void discardRequest(uint32_t requestId) override;
    // From any thread, after changing the pending requests: the window reads
    // them again (its top row becomes the first when it had none).
    void showNewRequests();
    // From any thread, once the program is ending: a batch of Ctrl+Insert
    // stops before its next request.
    void stopBatches() { ending = true; }

    // The operations of the keys, the mouse and the menu, on the window's
    // own thread.
    void toggleMark(uint32_t row) override;
    void markAll(bool marked) override;
    void discardCursorEntry();
    void writeCursorEntry();
    void writeMarkedEntries();
    void discardMarkedEntries();
    void jumpToSource();
    void saveRequestList(bool markedOnly);
    void loadRequestList();

    PendingRequests& requests;

private:
    static const WindowCommand<RequestWindow> commands[];

    void opening() override;
    void listChanged() override;
    void onCommand(USHORT command) override;
    std::string rowText(const RequestRow& row) const override;
    LONG rowColour(const RequestRow& row) const override;
    std::string statusText() const override;
    void removeClicked(RequestRow& row) override;

    // Commands without their own operation above.
    void saveAllEntries() { saveRequestList(false); }
    void saveMarkedEntries() { saveRequestList(true); }
    void showHistoryWindow();

    // The rows as the pending requests now are.
    void readRequests();
    // After a change of many rows.
    void showReadRequests();
    // Under the lock: the entry leaves the list and its view is told.
    void removeEntry(RequestEntry* entry);
    // Takes the lock: the request leaves when it is still pending (and,
    // given `unchanged`, still equal to it).
    bool removeRequest(uint32_t requestId, const RequestEntry* unchanged = nullptr);
    void removeCursorRow();

    std::atomic<bool> changePosted{false};
    std::atomic<bool> ending{false};
};
