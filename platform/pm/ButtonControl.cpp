// Buttons: push buttons, check boxes and radio buttons.

#include "platform/pm/ControlSupport.h"
#include "platform/pm/FrameWindow.h"

#include <algorithm>

namespace {

constexpr LONG buttonBack = CLR_DARKGREEN;
constexpr LONG buttonMnemonic = CLR_YELLOW;
constexpr LONG defaultButtonText = CLR_CYAN;

// State that outlives a single message. BM_SETCHECK stores 0 or 1 and the toggle in click does the
// same, so check never holds another value here.
class ButtonData : public ClassData {
public:
    USHORT check = 0;
    // Set by button down and cleared by button up, so a release can tell whether its press began
    // on this button.
    bool pressed = false;
};

ULONG kindOf(HWND button)
{
    return styleOf(button) & BS_PRIMARYSTYLES;
}

bool isRadio(HWND button)
{
    ULONG kind = kindOf(button);
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// An unchanged mark returns early and costs no repaint. No notification is sent from here: click
// does that, so an owner setting the mark by message hears nothing back.
void setCheck(HWND button, ButtonData& data, USHORT check)
{
    if (data.check == check)
        return;
    data.check = check;
    WinInvalidateRect(button, nullptr, FALSE);
}

// Clears the other radio buttons of the group by message, because each one's mark lives in its own
// record. Other controls in the group, check boxes included, are passed over.
void checkInGroup(HWND button)
{
    for (HWND member : groupOf(button))
        if (member != button && classNameOf(member) == WC_BUTTON && isRadio(member))
            WinSendMsg(member, BM_SETCHECK, MPFROMSHORT(0), 0);
    WinSendMsg(button, BM_SETCHECK, MPFROMSHORT(1), 0);
}

// Shared by the space bar, a mouse release and BM_CLICK. BS_CHECKBOX and BS_RADIOBUTTON match no
// case: their mark stays as it is, the owner gets BN_CLICKED and sets it with BM_SETCHECK. For the
// automatic kinds the mark changes before the notification, so an owner that asks sees the new
// state.
void click(HWND button, ButtonData& data)
{
    switch (kindOf(button)) {
    case BS_PUSHBUTTON:
        // Posted rather than sent, so the owner acts on the command after this procedure has
        // returned. The return skips BN_CLICKED.
        WinPostMsg(WinQueryWindow(button, QW_OWNER), WM_COMMAND, MPFROMSHORT(WinQueryWindowUShort(button, QWS_ID)),
                   MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        return;
    case BS_AUTOCHECKBOX:
        setCheck(button, data, data.check ? 0 : 1);
        break;
    case BS_AUTORADIOBUTTON:
        checkInGroup(button);
        break;
    }
    notifyOwner(button, BN_CLICKED);
}

void paintPushButton(CellPainter& painter, HWND button, const std::string& text, ULONG style, LONG columns)
{
    bool focused = hasFocus(button), enabled = !(style & WS_DISABLED);
    // Disabled wins over focused, and focused over default.
    LONG colour = !enabled ? disabledText : focused ? CLR_WHITE : (style & BS_DEFAULT) ? defaultButtonText : controlText;
    painter.repeat(0, 0, columns, ' ', colour, buttonBack);
    // The '~' marks take no cell: "~OK" counts as 2, so in 10 columns it starts at (10 - 2) / 2 =
    // 4. The minimum of 1 keeps a long label off the left focus marker.
    LONG width = LONG(text.size() - std::count(text.begin(), text.end(), '~'));
    painter.label(std::max<LONG>((columns - width) / 2, 1), 0, text, colour, buttonBack,
                  enabled ? buttonMnemonic : colour);
    if (focused) {
        painter.text(0, 0, "\x10", colour, buttonBack);
        painter.text(columns - 1, 0, "\x11", colour, buttonBack);
    }
}

void paintCheckable(CellPainter& painter, HWND button, const ButtonData& data, const std::string& text, ULONG style,
                    LONG columns)
{
    bool enabled = !(style & WS_DISABLED);
    LONG colour = enabled ? controlText : disabledText;
    painter.repeat(0, 0, columns, ' ', colour, dialogBackground);
    // The mark fills columns 0 to 2; the label starts at 4, which leaves one blank between them.
    const char* mark = isRadio(button) ? (data.check ? "(\x07)" : "( )") : (data.check ? "[X]" : "[ ]");
    painter.text(0, 0, mark, colour, dialogBackground);
    bool focused = hasFocus(button);
    painter.label(4, 0, text, focused ? chosenText : colour, focused ? chosenBack : dialogBackground,
                  enabled ? (focused ? CLR_YELLOW : controlMnemonic) : colour);
}

void paintButton(HWND button, const ButtonData& data)
{
    std::string text = textOf(button);
    ULONG style = styleOf(button);
    LONG columns = columnsOf(button);
    paintControl(button, [&](CellPainter& painter) {
        if (kindOf(button) == BS_PUSHBUTTON)
            paintPushButton(painter, button, text, style, columns);
        else
            paintCheckable(painter, button, data, text, style, columns);
    });
}

bool handleKey(HWND button, ButtonData& data, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    // Shift is not tested, so Shift+Space clicks as well. A key refused here, releases included,
    // ends up with the owner through keyAnswer.
    bool plain = !(flags & (KC_CTRL | KC_ALT));
    if (isKeyDown(mp1) && plain && (flags & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_SPACE) {
        click(button, data);
        return true;
    }
    return false;
}

// A click needs both the press and the release on the button; dragging off before letting go
// cancels it. The upper bounds are exclusive: a button 80 pixels wide accepts x from 0 to 79.
void release(HWND button, ButtonData& data, POINTL point)
{
    bool wasPressed = data.pressed;
    // Cleared before click, which can send messages to the owner, and also when the pointer has
    // left the button.
    data.pressed = false;
    RECTL whole;
    WinQueryWindowRect(button, &whole);
    bool inside = point.x >= 0 && point.y >= 0 && point.x < whole.xRight && point.y < whole.yTop;
    if (wasPressed && inside)
        click(button, data);
}

void setDefault(HWND button, bool isDefault)
{
    // Read first, because styleOf makes a LockedWindow of its own and must be done before the one
    // below exists.
    ULONG style = styleOf(button);
    if (LockedWindow window(button); window) {
        window->style = isDefault ? style | BS_DEFAULT : style & ~BS_DEFAULT;
        windowManager().invalidate(*window, nullptr, false);
    }
}

ControlResult handleButton(HWND button, ButtonData& data, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_PAINT:
        paintButton(button, data);
        return 0;
    case BM_SETCHECK: {
        // The answer is the state before the change, so it has to be saved ahead of setCheck.
        USHORT previous = data.check;
        setCheck(button, data, SHORT1FROMMP(mp1) ? 1 : 0);
        return MRFROMSHORT(previous);
    }
    case BM_QUERYCHECK:
        return MRFROMSHORT(data.check);
    case BM_CLICK:
        click(button, data);
        return 0;
    case BM_SETDEFAULT:
        setDefault(button, SHORT1FROMMP(mp1));
        return TRUE;
    case WM_CHAR:
        return keyAnswer(handleKey(button, data, mp1, mp2));
    case WM_BUTTON1DOWN:
    // The second press of a double click arrives as this message; treating it as a press lets two
    // fast clicks toggle a check box twice.
    case WM_BUTTON1DBLCLK:
        focusOnClick(button);
        data.pressed = true;
        return TRUE;
    case WM_BUTTON1UP:
        release(button, data, pointOf(mp1));
        return TRUE;
    default:
        return std::nullopt;
    }
}

} // namespace

void registerButtonClass()
{
    WinRegisterClass(NULLHANDLE, WC_BUTTON, controlProcedure<ButtonData, handleButton>, 0, 4);
}
