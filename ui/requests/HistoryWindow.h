#pragma once

#include "base/ObjectList.h"
#include "base/WorkerThread.h"
#include "platform/pm/PmTypes.h"
#include "ui/ListCursor.h"
#include "ui/ListDragMarking.h"
#include "ui/ListScrollBars.h"
#include "ui/WindowCommands.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Application;
class TextWindow;
struct FontChoice;
struct HistoryRow;

// The window "Request-Verlauf": the history of written requests, one record
// a row, as the request window shows the pending ones. The object lives
// from the start-up to the shutdown; its thread and window only while the
// window is open, and the rows only there: they are read from the history
// when it opens and again when the watch (or another writer) changed the
// history (WMU_HISTORY_CHANGED), keeping the cursor on its record.
class HistoryWindow : public WorkerThread {
public:
    explicit HistoryWindow(Application& application);
    ~HistoryWindow() override;

    // True once the "HistoryWindow" class is registered in this process.
    static bool classRegistered();

    uint32_t run() override;

    // Ctrl+R of every window: activates the window when it is open, else
    // starts its thread; a failed start shows 6017/6018 owned by `errorOwner`.
    void openOrActivate(HWND errorOwner);
    bool isOpen() const { return frameWindow.load() != NULLHANDLE; }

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
    void showLine();
    void requestAgain();
    void removeCursorEntry();
    void removeMarkedEntries();
    // Reads the history again; the rows of records that went go, new ones
    // come at the end, the others are brought up to date.
    void reload();

    void redrawAll();
    void drawStatus();
    void updateSliderPositions();
    void updateSliderSizes();

    Application& application;
    std::atomic<HWND> clientWindow{NULLHANDLE};
    std::atomic<HWND> frameWindow{NULLHANDLE};
    HMQ messageQueue = NULLHANDLE;
    ULONG frameFlags;
    std::unique_ptr<TextWindow> textWindow;
    // HistoryRow, in the history's order; on the window's thread.
    ObjectList rows;
    EntryCursor<ObjectList> cursor;

private:
    static const WindowCommand<HistoryWindow> commands[];

    bool createWindow(HAB anchorBlock);
    void close();
    void onHistoryChanged();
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
    void toggleCursorMark();
    void markEveryEntry() { markAll(true); }
    void unmarkEveryEntry() { markAll(false); }
    void showRequestWindow();

    uint32_t rowCount() const;
    HistoryRow* rowAtCursor() const;
    void showMove(ListCursor::Move move);
    void drawRow(uint32_t row);
    void drawLine(const HistoryRow& entry, uint32_t row);
    void redrawPage();
    // Takes the records of `ids` out of the history file and their rows
    // out of the window.
    void removeRecords(const std::vector<std::string>& ids);
    // A word about what a command did, in the status line until the
    // cursor moves.
    void tellInStatus(const std::string& note);

    ListScrollBars scrollBars;
    std::mutex startLock;
    std::string note;
    // Window state, on the window's thread only.
    ListDragMarking drag;
};
