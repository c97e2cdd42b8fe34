#pragma once

#include "base/OwnedList.h"
#include "base/WorkerThread.h"
#include "platform/pm/PmTypes.h"
#include "ui/ListCursor.h"
#include "ui/ListDragMarking.h"
#include "ui/ListScrollBars.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class Application;
class TextWindow;
struct FontChoice;

// A list window that shows its own copy of a list another owner keeps, one
// row a record: the request window (the pending requests) and the history
// window (the history). The object lives from the start-up to the
// shutdown; its thread and window only while the window is open, the rows
// as long as the object. The window reads the list again when it opens and
// when `changedMessage` says it changed. Cursor, paging, scroll bars, the
// mouse (a drag marks, a right double click removes) and fonts are the
// same in both; what a row shows and what its commands do is each one's.
// A Row is an entry of an OwnedList; the two kinds are made in
// RowListWindow.cpp.
template <class Row>
class RowListWindow : public WorkerThread {
public:
    // What makes one window of the kind.
    struct Kind {
        const char* className;
        ULONG titleId;
        ULONG menuId;
        ULONG textWindowId;
        ULONG changedMessage;
    };

    RowListWindow(Application& application, const Kind& kind);
    ~RowListWindow() override;

    // Whether the window class could be registered.
    bool classRegistered() const { return registered; }

    uint32_t run() override;

    // Activates the window when it is open, else starts its thread; a
    // failed start shows 6017/6018 owned by `errorOwner`.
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
    virtual void toggleMark(uint32_t row) = 0;
    virtual void markAll(bool marked) = 0;
    void toggleCursorMark();
    void markEveryEntry() { markAll(true); }
    void unmarkEveryEntry() { markAll(false); }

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
    // The rows, in the list's order, and the top row, its index, the
    // cursor row and the column offset; on the window's thread.
    OwnedList<Row> rows;
    EntryCursor<Row> cursor;

protected:
    uint32_t rowCount() const;
    Row* rowAtCursor() const;
    void drawRow(uint32_t row);
    void showMove(ListCursor::Move move);
    // After a change of many rows: the page anew, and the thumb's size.
    void redrawChangedRows();

private:
    // Once the window exists, before it shows: the rows are read.
    virtual void opening() = 0;
    // As the window closes.
    virtual void closing() {}
    // `changedMessage` came.
    virtual void listChanged() = 0;
    virtual void onCommand(USHORT command) = 0;
    // What a row shows, in which colour.
    virtual std::string rowText(const Row& row) const = 0;
    virtual LONG rowColour(const Row& row) const = 0;
    // The line below the rows.
    virtual std::string statusText() const = 0;
    // The cursor went to another row.
    virtual void cursorMoved() {}
    // A right double click on the row.
    virtual void removeClicked(Row& row) = 0;

    bool createWindow(HAB anchorBlock);
    void close();
    void drawLine(const Row& entry, uint32_t row);
    void redrawPage();
    void applyFont(const FontChoice& font);

    // Window messages.
    void onSize(LONG width, LONG height);
    void onPaint();
    void onChar(MPARAM mp1, MPARAM mp2);
    void onMouseMove(POINTL point);
    void onButton2DoubleClick(POINTL point);
    void onVerticalScroll(USHORT code, USHORT slider);
    void onHorizontalScroll(USHORT code, USHORT slider);

    const Kind kind;
    bool registered;
    ListScrollBars scrollBars;
    std::mutex startLock;
    // Window state, on the window's thread only.
    ListDragMarking drag;
};
