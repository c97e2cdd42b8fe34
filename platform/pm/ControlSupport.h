#pragma once

#include "platform/pm/CellPainter.h"
#include "platform/pm/Controls.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

#include <memory>
#include <optional>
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
std::shared_ptr<T> attachControlData(HWND control)
{
    auto data = std::make_shared<T>();
    attachClassData(control, data);
    return data;
}

// What a control's own handling answers: a result, or nothing when the
// message goes on to what every control does with it.
using ControlResult = std::optional<MRESULT>;

// The answer to a key: TRUE when the control used it; otherwise the key
// goes on to the owner.
inline ControlResult keyAnswer(bool used)
{
    return used ? ControlResult(TRUE) : std::nullopt;
}

// Keys a control does not use go to its owner: the dialog moves the focus,
// presses buttons and finds mnemonics.
MRESULT passKeyToOwner(HWND control, MPARAM mp1, MPARAM mp2);

// The procedure every control class shares around its own handling.
// WM_CREATE gives the window a fresh state record and lets `create` set it
// up; a window without its record gets the default procedure. Every other
// message goes to `handle` first; what it leaves goes on: a focus change
// repaints, keys go to the owner, the rest to the default procedure.
template <class Data>
void nothingToSetUp(HWND, Data&, const CREATESTRUCT&)
{
}

template <class Data, ControlResult (*handle)(HWND, Data&, ULONG, MPARAM, MPARAM),
          void (*create)(HWND, Data&, const CREATESTRUCT&) = nothingToSetUp<Data>>
MRESULT controlProcedure(HWND control, ULONG message, MPARAM mp1, MPARAM mp2)
{
    if (message == WM_CREATE) {
        std::shared_ptr<Data> data = attachControlData<Data>(control);
        create(control, *data, *static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2)));
        return 0;
    }
    std::shared_ptr<Data> data = classDataOf<Data>(control);
    if (!data)
        return WinDefWindowProc(control, message, mp1, mp2);
    if (ControlResult result = handle(control, *data, message, mp1, mp2))
        return *result;
    switch (message) {
    case WM_SETFOCUS:
        WinInvalidateRect(control, nullptr, FALSE);
        return 0;
    case WM_CHAR:
        return passKeyToOwner(control, mp1, mp2);
    default:
        return WinDefWindowProc(control, message, mp1, mp2);
    }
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
