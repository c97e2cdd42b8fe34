// The default dialog procedure: the keyboard of a dialog (Tab, the arrows
// within a group, Enter, Escape, mnemonics) and its dismissal.

#include "platform/pm/ControlSupport.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/DialogFrame.h"
#include "platform/pm/Menu.h"

#include <algorithm>

namespace {

bool isButtonOfKind(HWND control, ULONG kind)
{
    // The kind is a number within the masked bits, not a flag of its own, so it is compared as a
    // whole.
    return classNameOf(control) == WC_BUTTON && (styleOf(control) & BS_PRIMARYSTYLES) == kind;
}

bool isRadioButton(HWND control)
{
    return isButtonOfKind(control, BS_RADIOBUTTON) || isButtonOfKind(control, BS_AUTORADIOBUTTON);
}

// Tab into a group of radio buttons lands on the checked one.
HWND tabTarget(HWND control)
{
    if (!isRadioButton(control))
        return control;
    // Looks through the group for the checked member that can take the focus; if there is none,
    // the control asked about is used.
    for (HWND member : groupOf(control))
        if (isRadioButton(member) && canTakeFocus(member) && WinSendMsg(member, BM_QUERYCHECK, 0, 0))
            return member;
    return control;
}

// Walks the children in order, starting after the one that holds the focus and wrapping at the
// end. Going back uses the same walk over the reversed list.
void moveTab(HWND dialog, bool forward)
{
    std::vector<HWND> controls = childrenInOrder(dialog);
    if (controls.empty())
        return;
    if (!forward)
        std::reverse(controls.begin(), controls.end());
    HWND current = controlHolding(dialog, WinQueryFocus(HWND_DESKTOP));
    auto start = std::find(controls.begin(), controls.end(), current);
    // With the focus outside the dialog, the walk starts at the last entry so that the first step
    // wraps to the first: with 5 controls, (4 + 1) % 5 = 0.
    size_t from = start == controls.end() ? controls.size() - 1 : size_t(start - controls.begin());
    for (size_t step = 1; step <= controls.size(); ++step) {
        HWND candidate = controls[(from + step) % controls.size()];
        // Back at the start: no other control takes the focus, so it stays where it is.
        if (candidate == current)
            return;
        // A radio group is one stop: entered at its first button going on,
        // and the other buttons of the group are passed by.
        if (isRadioButton(candidate) && !(styleOf(candidate) & WS_TABSTOP))
            continue;
        if ((styleOf(candidate) & WS_TABSTOP) && canTakeFocus(candidate)) {
            WinSetFocus(HWND_DESKTOP, tabTarget(candidate));
            return;
        }
    }
}

void moveInGroup(HWND dialog, bool forward)
{
    HWND current = controlHolding(dialog, WinQueryFocus(HWND_DESKTOP));
    if (!current)
        return;
    std::vector<HWND> group = groupOf(current);
    auto self = std::find(group.begin(), group.end(), current);
    for (size_t step = 1; step < group.size(); ++step) {
        // Adding size minus step goes backwards without a negative index: in a group of 4, one
        // step back from entry 0 is (0 + 3) % 4 = 3, the last.
        size_t at = (size_t(self - group.begin()) + (forward ? step : group.size() - step)) % group.size();
        HWND candidate = group[at];
        if (!canTakeFocus(candidate) || classNameOf(candidate) == WC_STATIC)
            continue;
        WinSetFocus(HWND_DESKTOP, candidate);
        // The arrows also check an automatic radio button, by clicking it; a button of the plain
        // BS_RADIOBUTTON kind just gets the focus.
        if (isButtonOfKind(candidate, BS_AUTORADIOBUTTON))
            WinSendMsg(candidate, BM_CLICK, 0, 0);
        return;
    }
}

HWND defaultButton(HWND dialog)
{
    HWND focused = controlHolding(dialog, WinQueryFocus(HWND_DESKTOP));
    // A focused push button takes Enter ahead of the one marked BS_DEFAULT.
    if (focused && isButtonOfKind(focused, BS_PUSHBUTTON))
        return focused;
    for (HWND control : childrenInOrder(dialog))
        if (isButtonOfKind(control, BS_PUSHBUTTON) && (styleOf(control) & BS_DEFAULT) && canTakeFocus(control))
            return control;
    return NULLHANDLE;
}

// The control after a label: the one the label's mnemonic leads to.
HWND labelledControl(HWND dialog, HWND label)
{
    std::vector<HWND> controls = childrenInOrder(dialog);
    auto after = std::find(controls.begin(), controls.end(), label);
    // Starts at the label itself, so a control that is its own tab stop is its own target; a
    // static text leads on to the next tab stop.
    for (auto at = after; at != controls.end(); ++at)
        if ((styleOf(*at) & WS_TABSTOP) && canTakeFocus(*at))
            return tabTarget(*at);
    return NULLHANDLE;
}

// Where a mnemonic leads: the control itself, or the one its label names.
HWND mnemonicTarget(HWND dialog, HWND holder)
{
    return classNameOf(holder) == WC_BUTTON ? holder : labelledControl(dialog, holder);
}

// Of several controls with one mnemonic, the one after the focus, round:
// after the one whose target has the focus, or the first that stands after
// the focused control.
HWND nextHolder(HWND dialog, const std::vector<HWND>& controls, const std::vector<size_t>& holders)
{
    HWND focused = controlHolding(dialog, WinQueryFocus(HWND_DESKTOP));
    size_t from = size_t(std::find(controls.begin(), controls.end(), focused) - controls.begin());
    for (size_t k = 0; k < holders.size(); ++k)
        if (mnemonicTarget(dialog, controls[holders[k]]) == focused)
            return controls[holders[(k + 1) % holders.size()]];
    for (size_t at : holders)
        if (at > from)
            return controls[at];
    return controls[holders.front()];
}

// A letter that one control holds picks it: a button is pressed, a label
// moves the focus to its control. A letter that several hold only moves
// the focus to the next of them; Enter then presses the default button as
// ever.
bool chooseMnemonic(HWND dialog, unsigned char character)
{
    unsigned char wanted = foldMnemonic(character);
    std::vector<HWND> controls = childrenInOrder(dialog);
    std::vector<size_t> holders;
    for (size_t i = 0; i < controls.size(); ++i)
        if (canTakeFocus(controls[i]) && menuMnemonic(textOf(controls[i])) == wanted &&
            mnemonicTarget(dialog, controls[i]))
            holders.push_back(i);
    if (holders.empty())
        return false;
    if (holders.size() > 1) {
        WinSetFocus(HWND_DESKTOP, mnemonicTarget(dialog, nextHolder(dialog, controls, holders)));
        return true;
    }
    HWND holder = controls[holders.front()];
    WinSetFocus(HWND_DESKTOP, mnemonicTarget(dialog, holder));
    if (classNameOf(holder) == WC_BUTTON)
        WinSendMsg(holder, BM_CLICK, 0, 0);
    return true;
}

bool handleKey(HWND dialog, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    // Releases are left alone; acting on them too would move the focus twice for each key.
    if (!isKeyDown(mp1))
        return false;
    if (flags & KC_VIRTUALKEY) {
        bool shift = flags & KC_SHIFT;
        switch (SHORT2FROMMP(mp2)) {
        case VK_TAB:
            moveTab(dialog, !shift);
            return true;
        case VK_BACKTAB:
            moveTab(dialog, false);
            return true;
        case VK_LEFT:
        case VK_UP:
            moveInGroup(dialog, false);
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            moveInGroup(dialog, true);
            return true;
        case VK_NEWLINE:
        case VK_ENTER:
            // Enter is used up even when there is no button to press.
            if (HWND button = defaultButton(dialog))
                WinSendMsg(button, BM_CLICK, 0, 0);
            return true;
        case VK_ESC:
            // Posted to the dialog, so the program's procedure sees the cancellation before
            // WinDefDlgProc dismisses with it.
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return true;
        }
    }
    auto character = static_cast<unsigned char>(SHORT1FROMMP(mp2));
    // Other virtual keys fall through to here. Space and control codes are no mnemonics, nor is a
    // character typed with Ctrl.
    return (flags & KC_CHAR) && !(flags & KC_CTRL) && character > 0x20 && chooseMnemonic(dialog, character);
}

} // namespace

MRESULT WinDefDlgProc(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_INITDLG:
    case WM_CONTROL:
        // For WM_INITDLG this tells loadDialogTemplate() that the focus was not set, so it goes to
        // the first tab stop.
        return FALSE;
    case WM_COMMAND:
        // The command id becomes the dialog's result. A procedure that wants to stay open after a
        // command must handle it without passing it on.
        WinDismissDlg(dialog, SHORT1FROMMP(mp1));
        return 0;
    case WM_CLOSE:
        WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return 0;
    case WM_CHAR:
        return handleKey(dialog, mp1, mp2) ? TRUE : FALSE;
    default:
        return frameProcedure(dialog, message, mp1, mp2);
    }
}
