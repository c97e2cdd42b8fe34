// The main window's keys, mouse and scroll bars.

#include "ui/main/MainWindow.h"

#include "platform/pm/Win.h"
#include "resources/CommandIds.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"
#include "ui/main/MainWindowCommands.h"

namespace {

// After an activation, the click that made it only activates: for this
// long button 1 does not mark.
constexpr ULONG activationTimer = 0;
constexpr ULONG activationMilliseconds = 64;

constexpr int32_t columnStep = 10;

constexpr ULONG popupFlags =
    PU_POSITIONONITEM | PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD;

} // namespace

LONG MainWindow::rowAt(POINTL point) const
{
    return text().rowAt(point.x, point.y);
}

void MainWindow::onActivate(bool active)
{
    if (!application.config.activationOnly || !active)
        return;
    WinStartTimer(application.anchorBlock, application.clientWindow, activationTimer, activationMilliseconds);
    activationTimerRunning = true;
}

// The timer is stopped even when "Nur Aktivierung" was switched off since
// it started: a timer left running would keep every click from marking.
void MainWindow::onTimer(ULONG timer)
{
    if (timer != activationTimer)
        return;
    WinStopTimer(application.anchorBlock, application.clientWindow, activationTimer);
    activationTimerRunning = false;
}

void MainWindow::onButton1Down()
{
    drag.press(application.clientWindow, !activationTimerRunning);
}

void MainWindow::onMouseMove(POINTL point)
{
    if (!drag.marking())
        return;
    LONG row = rowAt(point);
    if (row >= 0)
        moveCursorTo(uint32_t(row));
    if (searchRunning())
        return;
    if (drag.entered(row))
        toggleMark(uint32_t(row));
}

void MainWindow::onButton1Up()
{
    drag.release();
}

void MainWindow::onDoubleClick(POINTL point)
{
    LONG row = rowAt(point);
    if (row < 0)
        return;
    if (!searchRunning())
        toggleMark(uint32_t(row));
    openList(uint32_t(row));
}

void MainWindow::onButton2Down(POINTL point)
{
    popupRow = int16_t(rowAt(point));
    if (popupRow < 0 || searchRunning())
        return;
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    HWND frame = application.frameWindow;
    WinMapWindowPoints(HWND_DESKTOP, frame, &pointer, 1);
    WinPopupMenu(frame, application.clientWindow, popupMenu, pointer.x, pointer.y, editEntryCommand, popupFlags);
}

void MainWindow::onChar(USHORT flags, USHORT character, USHORT virtualKey)
{
    if (!leavesVirtualKey(application, flags, character))
        return;
    switch (virtualKey) {
    case VK_PAGEUP:
        pageUp();
        break;
    case VK_PAGEDOWN:
        pageDown();
        break;
    case VK_END:
        end();
        break;
    case VK_HOME:
        home();
        break;
    case VK_LEFT:
        scrollColumns(-columnStep);
        break;
    case VK_RIGHT:
        scrollColumns(columnStep);
        break;
    case VK_UP:
        lineUp(false);
        break;
    case VK_DOWN:
        lineDown(false);
        break;
    default:
        return;
    }
    updatePositions();
}

void MainWindow::onVerticalScroll(USHORT position, USHORT code)
{
    switch (code) {
    case SB_LINEUP:
        lineUp(false);
        break;
    case SB_LINEDOWN:
        lineDown(false);
        break;
    case SB_PAGEUP:
        pageUp();
        break;
    case SB_PAGEDOWN:
        pageDown();
        break;
    case SB_SLIDERTRACK:
        if (!application.config.scrollTracking)
            return;
        dragSlider(position);
        break;
    case SB_SLIDERPOSITION:
        show(cursor.releaseSlider(application.config.fileLists, text().rows, position));
        break;
    default:
        return;
    }
    updatePositions();
}

void MainWindow::onHorizontalScroll(USHORT position, USHORT code)
{
    switch (code) {
    case SB_LINELEFT:
        scrollColumns(-1);
        break;
    case SB_LINERIGHT:
        scrollColumns(1);
        break;
    case SB_PAGELEFT:
        scrollColumns(-columnStep);
        break;
    case SB_PAGERIGHT:
        scrollColumns(columnStep);
        break;
    case SB_SLIDERPOSITION:
        cursor.columnFromSlider(position);
        redrawAll();
        break;
    default:
        return;
    }
    updatePositions();
}

void MainWindow::onCommand(USHORT command)
{
    if (command >= firstViewCommand)
        activateViewOfCommand(application, command);
    runMainCommand(*this, command);
}
