#pragma once

#include "platform/pm/CellPainter.h"
#include "platform/pm/Controls.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

#include <memory>
#include <string>
#include <vector>

// What the controls share: their colours, the state record each keeps as
// its class data, and the ways they talk to their owner. A control's state
// is touched only on its own thread, inside its procedure.

inline constexpr LONG controlText = CLR_BLACK;
inline constexpr LONG controlMnemonic = CLR_DARKRED;
inline constexpr LONG disabledText = CLR_DARKGRAY;
inline constexpr LONG fieldText = CLR_BLACK;
inline constexpr LONG fieldBack = CLR_WHITE;
inline constexpr LONG chosenText = CLR_WHITE;
inline constexpr LONG chosenBack = CLR_DARKBLUE;
inline constexpr LONG unfocusedChosenBack = CLR_DARKCYAN;

// Registers the classes of all controls (once).
void registerControlClasses();
void registerStaticClass();
void registerButtonClass();
void registerEntryFieldClass();
void registerListBoxClass();
void registerComboBoxClass();
void registerSliderClass();

template <class T>
std::shared_ptr<T> controlData(HWND control)
{
    std::shared_ptr<Window> window = WindowManager::instance().find(control);
    return window ? classDataOf<T>(*window) : nullptr;
}

template <class T>
std::shared_ptr<T> attachControlData(HWND control)
{
    auto data = std::make_shared<T>();
    WindowManager& manager = WindowManager::instance();
    std::lock_guard<std::mutex> hold(manager.lock);
    if (Window* window = manager.window(control))
        window->classData = data;
    return data;
}

ULONG styleOf(HWND window);
std::string classNameOf(HWND window);
std::string textOf(HWND window);
bool hasFocus(HWND window);
// The control's size in cells.
LONG columnsOf(HWND window);
LONG rowsOf(HWND window);

// A window's children in the order they were made: the order of Tab.
std::vector<HWND> childrenInOrder(HWND parent);
// The controls of the group a control belongs to: from the last WS_GROUP
// control at or before it up to the next WS_GROUP control.
std::vector<HWND> groupOf(HWND control);
// Visible and enabled, so it may take the focus (its dialog may still be
// hidden).
bool canTakeFocus(HWND control);

bool isKeyDown(MPARAM mp1);
POINTL pointOf(MPARAM mp1);

// Keys a control does not use go to its owner: the dialog moves the focus,
// presses buttons and finds mnemonics.
MRESULT passKeyToOwner(HWND control, MPARAM mp1, MPARAM mp2);
// WM_CONTROL to the owner with the control's id and `code`.
MRESULT notifyOwner(HWND control, USHORT code);
// A click takes the focus, as a control the user points at expects.
void focusOnClick(HWND control);

// Paints a control: begins painting, calls `draw` with a painter for the
// whole window, ends painting.
template <class Draw>
void paintControl(HWND control, Draw draw)
{
    RECTL update, whole;
    HPS space = WinBeginPaint(control, NULLHANDLE, &update);
    if (WinQueryWindowRect(control, &whole)) {
        CellPainter painter(space, whole.yTop);
        draw(painter);
    }
    WinEndPaint(space);
}
