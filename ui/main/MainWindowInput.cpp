// The main window's keys, mouse and scroll bars.

#include "ui/main/MainWindow.h"

#include "platform/pm/Win.h"
#include "resources/CommandIds.h"
#include "ui/Application.h"
#include "ui/ListKeys.h"
#include "ui/TextWindow.h"
#include "ui/WindowMenu.h"

namespace {

// After an activation, the click that made it only activates: for this
// long button 1 does not mark.
constexpr ULONG activationTimer = 0;
constexpr ULONG activationMilliseconds = 64;

// PU_POSITIONONITEM puts the item named in the WinPopupMenu call under the pointer, and the two
// constrain flags keep the menu within the desktop.
constexpr ULONG popupFlags =
    PU_POSITIONONITEM | PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD;

} // namespace

// Callers take a negative result as "no row here" and must test for it before the cast to
// uint32_t, which would turn it into a huge row number.
LONG MainWindow::rowAt(POINTL point) const
{
    return text().rowAt(point.x, point.y);
}

// Only an activation with activationOnly set starts the timer; a deactivation leaves one already
// running alone.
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

// The second argument tells the drag whether this press may mark; it is false while the activation
// timer runs.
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
    // During a search the cursor still follows the mouse, but the marks stay as they are.
    if (searchRunning())
        return;
    if (drag.entered(row))
        toggleMark(uint32_t(row));
}

void MainWindow::onButton1Up()
{
    drag.release();
}

// During a search the list is still opened; only the change of its mark is left out.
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
    // Stored before the tests, so a click beside the rows or during a search also replaces the row
    // clicked earlier.
    popupRow = int16_t(rowAt(point));
    if (popupRow < 0 || searchRunning())
        return;
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    HWND frame = application.frameWindow;
    // WinQueryPointerPos gives desktop coordinates, while WinPopupMenu expects them relative to
    // its parent window, here the frame.
    WinMapWindowPoints(HWND_DESKTOP, frame, &pointer, 1);
    WinPopupMenu(frame, application.clientWindow, popupMenu, pointer.x, pointer.y, editEntryCommand, popupFlags);
}

// The && matters: moveByKey gets the virtual key only when leavesVirtualKey returned true, and the
// sliders are updated only after moveByKey returned true.
void MainWindow::onChar(MPARAM mp1, MPARAM mp2)
{
    if (leavesVirtualKey(application, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)) && moveByKey(*this, SHORT2FROMMP(mp2)))
        updateSliderPositions();
}

void MainWindow::onVerticalScroll(USHORT code, USHORT slider)
{
    switch (code) {
    case SB_SLIDERTRACK:
        // Without scrollTracking the drag is ignored altogether, and the list moves once, when
        // SB_SLIDERPOSITION reports the release.
        if (!application.config.scrollTracking)
            return;
        dragSlider(slider);
        break;
    case SB_SLIDERPOSITION:
        show(cursor.releaseSlider(application.config.fileLists, text().rows, slider));
        break;
    default:
        if (!moveByScrollStep(*this, code))
            return;
    }
    updateSliderPositions();
}

void MainWindow::onHorizontalScroll(USHORT code, USHORT slider)
{
    const ColumnScroll scroll = scrollColumnsByBar(cursor, code, slider);
    if (scroll == ColumnScroll::Ignored)
        return;
    // A result that is neither Ignored nor Moved needs no redraw but still sets the sliders again.
    if (scroll == ColumnScroll::Moved)
        redrawAll();
    updateSliderPositions();
}
