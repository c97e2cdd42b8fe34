#pragma once

#include "base/OwnedList.h"
#include "platform/pm/PmTypes.h"
#include "ui/ListCursor.h"
#include "ui/ListDragMarking.h"
#include "ui/ListScrollBars.h"
#include "ui/main/MainWindowCommands.h"

#include <cstdint>

class Application;
class FileListDef;
class TextWindow;
struct FontChoice;

// The main window: the catalogue of file lists, one entry per row, on the
// main thread. The object belongs to the Application; its client window
// keeps the Application as its window pointer. The commands of its menus
// are its MainWindowCommands.
class MainWindow {
public:
    explicit MainWindow(Application& application);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Registers the class "MainWindow" once per process; true when it is.
    static bool registerClass();
    static bool classRegistered();
    static MRESULT windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

    // The frame, invisible, with menu and keys `resourceId`; then the
    // configuration is read and, when asked, the auto-requests run.
    bool create(ULONG resourceId);
    // The auto-requests run at this start whatever the configuration says
    // (the command line's -a).
    bool autoRequestAtStart = false;

    // The catalogue's display.
    void drawEntry(const FileListDef& entry, uint32_t row);
    void drawRow(uint32_t row);
    void drawAll();
    void redrawAll();
    void refresh();
    void toggleMark(uint32_t row);
    void markAll();
    void unmarkAll();
    uint32_t countMarked() const;

    // The cursor; each does nothing on an empty catalogue or a window
    // without rows.
    void cursorDown(bool scrollOnly = false);
    void cursorUp(bool scrollOnly = false);
    void pageDown();
    void pageUp();
    void home();
    void toEnd();
    void scrollColumns(int32_t by);
    void moveCursorTo(uint32_t row);

    void updateSliderPositions();

    // Opens the entry in `row` in a view; a failed thread start is told in
    // a box owned by `errorOwner`.
    void openList(uint32_t row);
    bool openView(const FileListDef& list, HWND errorOwner);
    // The entry at a row (none below the last), and the one a right click
    // designates (the last one below it).
    FileListDef* entryAt(uint32_t row) const;
    FileListDef* popupEntry() const;
    FileListDef* cursorEntry() const { return entryAt(cursor.cursorRow()); }

    // A font chosen in the font dialog, in this window's text.
    void applyFont(const FontChoice& font);

    bool searchRunning() const;
    TextWindow& text() const;

    Application& application;
    EntryCursor<FileListDef> cursor;
    ListScrollBars scrollBars;
    MainWindowCommands commands{*this};
    HWND popupMenu = NULLHANDLE;
    ListDragMarking drag;
    int16_t popupRow = 0;
    bool activationTimerRunning = false;

private:
    // The messages of the window procedure.
    void onCreate(HWND client);
    void onSize(LONG width, LONG height);
    MRESULT onPaint(HWND client, ULONG message, MPARAM mp1, MPARAM mp2);
    void onActivate(bool active);
    void onTimer(ULONG timer);
    void onButton1Down();
    void onMouseMove(POINTL point);
    void onButton1Up();
    void onDoubleClick(POINTL point);
    void onButton2Down(POINTL point);
    void onChar(MPARAM mp1, MPARAM mp2);
    void onVerticalScroll(USHORT code, USHORT slider);
    void onHorizontalScroll(USHORT code, USHORT slider);

    void loadConfiguration();
    void loadNodeSettings();
    void updateSliderSizes();
    void show(const ListCursor::Move& move);
    void dragSlider(uint32_t slider);
    LONG rowAt(POINTL point) const;
};
