// Combination boxes: an entry field with a list, the list either always
// shown below the field or dropped down over the controls beneath it.

#include "platform/pm/CellGeometry.h"
#include "platform/pm/ControlSupport.h"
#include "platform/pm/FrameWindow.h"

#include <algorithm>

using namespace CellGeometry;

namespace {

// The field and the list are child windows with state of their own; this record keeps their
// handles and what layout needs to open and close the box.
class ComboBoxData : public ClassData {
public:
    HWND entry = NULLHANDLE;
    HWND list = NULLHANDLE;
    // Height with the list showing. It has to be remembered because a closed drop-down box shrinks
    // to one row.
    LONG fullHeight = 0;
    bool dropDown = false;
    // Stays false for a box whose list is permanently shown, which makes closeList do nothing
    // there.
    bool dropped = false;
};

// Places the box (keeping its top edge) and its two parts for the list
// shown or hidden.
void layout(HWND combo, ComboBoxData& data, bool dropped)
{
    SWP now;
    WinQueryWindowPos(combo, &now);
    // Positions count from the bottom, so a fixed top edge means moving y. A closed box at y 50
    // and 10 high has its top at 60; with a full height of 60 it opens at y 0, and closing brings
    // it back to 50.
    LONG top = now.y + now.cy;
    LONG height = dropped || !data.dropDown ? data.fullHeight : cellHeight;
    // A drop-down field is one column narrower, leaving room for the arrow that paintCombo draws.
    LONG entryWidth = now.cx - (data.dropDown ? cellWidth : 0);
    data.dropped = dropped;
    // An opening box is raised so that its list covers the controls beneath; closing leaves the
    // z-order alone.
    WinSetWindowPos(combo, dropped ? HWND_TOP : NULLHANDLE, now.x, top - height, now.cx, height,
                    SWP_MOVE | SWP_SIZE | (dropped ? SWP_ZORDER : 0));
    WinSetWindowPos(data.entry, NULLHANDLE, 0, height - cellHeight, entryWidth, cellHeight, SWP_MOVE | SWP_SIZE);
    WinSetWindowPos(data.list, NULLHANDLE, 0, 0, now.cx, data.fullHeight - cellHeight, SWP_MOVE | SWP_SIZE);
    WinShowWindow(data.list, dropped || !data.dropDown);
    WinInvalidateRect(combo, nullptr, FALSE);
}

void create(HWND combo, ComboBoxData& data, const CREATESTRUCT& create)
{
    data.dropDown = create.flStyle & CBS_DROPDOWN;
    // At least two rows, one for the field and one for the list.
    data.fullHeight = std::max<LONG>(create.cy, 2 * cellHeight);
    ULONG enabled = WS_VISIBLE | (create.flStyle & WS_DISABLED);
    // The box is parent and owner of both parts, so their WM_CONTROL messages arrive in control
    // and the keys they leave unused in handleKey.
    data.entry = WinCreateWindow(combo, WC_ENTRYFIELD, "", enabled, 0, 0, create.cx, cellHeight, combo, HWND_TOP,
                                 CBID_EDIT, nullptr, nullptr);
    data.list = WinCreateWindow(combo, WC_LISTBOX, "", enabled, 0, 0, create.cx, data.fullHeight - cellHeight, combo,
                                HWND_TOP, CBID_LIST, nullptr, nullptr);
    layout(combo, data, false);
}

void showSelectedItem(HWND combo, ComboBoxData& data)
{
    auto index = SHORT(SHORT1FROMMR(WinSendMsg(data.list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
    // With nothing selected the field keeps its text and the owner is not told.
    if (index == LIT_NONE)
        return;
    char item[256];
    WinSendMsg(data.list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(index), sizeof item), MPFROMP(item));
    WinSetWindowText(data.entry, item);
    // The end 0x7FFF lies beyond any text the 256-byte buffer can hold, so the selection covers
    // the whole item.
    WinSendMsg(data.entry, EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), 0);
    notifyOwner(combo, CBN_LBSELECT);
}

void closeList(HWND combo, ComboBoxData& data)
{
    if (!data.dropped)
        return;
    layout(combo, data, false);
    // The list is hidden by now, so it must not keep the focus. layout has already cleared
    // dropped, so a focus notification caused by this move finds nothing left to close.
    if (hasFocus(data.list))
        WinSetFocus(HWND_DESKTOP, data.entry);
}

void control(HWND combo, ComboBoxData& data, USHORT id, USHORT code)
{
    if (id == CBID_EDIT && code == EN_CHANGE) {
        // Copies the field's text to the box before notifying, so an owner that reads the box's
        // text in response gets the new one.
        storeWindowText(combo, textOf(data.entry).c_str());
        notifyOwner(combo, CBN_EFCHANGE);
    } else if (id == CBID_LIST && code == LN_SELECT) {
        showSelectedItem(combo, data);
    } else if (id == CBID_LIST && code == LN_ENTER) {
        closeList(combo, data);
    } else if (code == (id == CBID_EDIT ? EN_KILLFOCUS : LN_KILLFOCUS)) {
        // The focus may only have moved between the two parts, which keeps the list open. The code
        // is compared per part because EN_KILLFOCUS and LN_SETFOCUS are both 2.
        HWND focus = WinQueryFocus(HWND_DESKTOP);
        if (focus != data.entry && focus != data.list)
            closeList(combo, data);
    }
}

// Moves the selection and stops at the ends. With no selection at is -1, so a step down gives 0
// and a step up gives -2, clamped to 0. An empty list is left alone, as its clamp range would be
// inverted.
void step(ComboBoxData& data, SHORT by)
{
    auto count = SHORT(SHORT1FROMMR(WinSendMsg(data.list, LM_QUERYITEMCOUNT, 0, 0)));
    auto at = SHORT(SHORT1FROMMR(WinSendMsg(data.list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
    if (count > 0)
        WinSendMsg(data.list, LM_SELECTITEM, MPFROMSHORT(USHORT(std::clamp<SHORT>(SHORT(at + by), 0, SHORT(count - 1)))),
                   MPFROMSHORT(TRUE));
}

// Keys the field and the list did not use.
bool handleKey(HWND combo, ComboBoxData& data, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1), key = SHORT2FROMMP(mp2);
    if (!isKeyDown(mp1) || !(flags & KC_VIRTUALKEY))
        return false;
    bool alt = flags & KC_ALT;
    // Alt+Down or F4 (VK_F1 + 3) toggles the list. Alt+F4 is excluded and goes on to the owner.
    if (data.dropDown && ((alt && key == VK_DOWN) || (!alt && key == VK_F1 + 3))) {
        layout(combo, data, !data.dropped);
        return true;
    }
    // Taken only while the list is dropped; otherwise Escape and Enter reach the owner.
    if (data.dropped && (key == VK_ESC || key == VK_NEWLINE || key == VK_ENTER)) {
        closeList(combo, data);
        return true;
    }
    if (!alt && (key == VK_UP || key == VK_DOWN)) {
        step(data, key == VK_UP ? -1 : 1);
        return true;
    }
    return false;
}

void paintCombo(HWND combo, const ComboBoxData& data)
{
    LONG columns = columnsOf(combo), rows = rowsOf(combo);
    paintControl(combo, [&](CellPainter& painter) {
        for (LONG row = 0; row < rows; ++row)
            painter.repeat(0, row, columns, ' ', controlText, dialogBackground);
        if (data.dropDown)
            painter.text(columns - 1, 0, "\x19", CLR_BLACK, CLR_DARKGREEN);
    });
}

ControlResult handleComboBox(HWND combo, ComboBoxData& data, ULONG message, MPARAM mp1, MPARAM mp2)
{
    // Both ranges are forwarded before the switch, so the part's answer is the box's answer. This
    // relies on the LM_ and EM_ values forming two separate runs, 0x0160 to 0x016F and 0x0140 to
    // 0x0143.
    if (message >= LM_QUERYITEMCOUNT && message <= LM_DELETEALL)
        return WinSendMsg(data.list, message, mp1, mp2);
    if (message >= EM_QUERYCHANGED && message <= EM_SETTEXTLIMIT)
        return WinSendMsg(data.entry, message, mp1, mp2);
    switch (message) {
    case WM_PAINT:
        paintCombo(combo, data);
        return 0;
    case WM_SETWINDOWPARAMS:
        // New text goes to the field; the box's own copy follows when the field reports EN_CHANGE.
        return WinSendMsg(data.entry, message, mp1, mp2);
    case WM_CONTROL:
        control(combo, data, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    case WM_SETFOCUS:
        // A nonzero value means the focus is arriving; the box hands it to the field at once.
        if (SHORT1FROMMP(mp2))
            WinSetFocus(HWND_DESKTOP, data.entry);
        return 0;
    case WM_CHAR:
        return keyAnswer(handleKey(combo, data, mp1, mp2));
    case WM_BUTTON1DOWN:
        focusOnClick(data.entry);
        if (data.dropDown)
            layout(combo, data, !data.dropped);
        return TRUE;
    default:
        return std::nullopt;
    }
}

} // namespace

void registerComboBoxClass()
{
    WinRegisterClass(NULLHANDLE, WC_COMBOBOX, controlProcedure<ComboBoxData, handleComboBox, create>, 0, 4);
}
