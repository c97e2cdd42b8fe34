/*
 * Wraps the Presentation Manager messages for entry fields, check boxes and list boxes, with a
 * control named by its dialog window and id. No state is kept between calls. The messages are
 * sent, so their effect is there on return, except in pressButtonLater, which posts.
 */
#include "dialogs/DialogControls.h"

#include "platform/pm/Controls.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Win.h"

namespace {

// No field of a dialog holds more.
constexpr size_t longestField = 255;

} // namespace

void fillEntryField(HWND dialog, USHORT id, const std::string& text, size_t capacity)
{
    // The limit comes first: an entry field takes 32 characters by default and would cut a longer
    // text.
    WinSendDlgItemMsg(dialog, id, EM_SETTEXTLIMIT, MPFROMSHORT(USHORT(capacity)), 0);
    WinSetDlgItemText(dialog, id, text.c_str());
    WinSendDlgItemMsg(dialog, id, EM_SETSEL, MPFROM2SHORT(0, USHORT(capacity)), 0);
}

std::string entryFieldText(HWND dialog, USHORT id)
{
    char text[longestField + 1] = "";
    WinQueryDlgItemText(dialog, id, sizeof text, text);
    return text;
}

void setCheck(HWND dialog, USHORT id, bool checked)
{
    WinSendDlgItemMsg(dialog, id, BM_SETCHECK, MPFROMSHORT(checked ? 1 : 0), 0);
}

bool isChecked(HWND dialog, USHORT id)
{
    return SHORT1FROMMR(WinSendDlgItemMsg(dialog, id, BM_QUERYCHECK, 0, 0)) == 1;
}

void appendItem(HWND dialog, USHORT id, const char* text)
{
    // Inserting at the end keeps line numbers equal to the order of the calls; the dialogs use
    // them as indexes into their own lists.
    WinSendDlgItemMsg(dialog, id, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_END)), MPFROMP(text));
}

SHORT selectedItem(HWND dialog, USHORT id)
{
    // The cast to SHORT turns the 0xFFFF of an empty selection into -1, which is LIT_NONE.
    return SHORT(SHORT1FROMMR(WinSendDlgItemMsg(dialog, id, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
}

void selectItem(HWND dialog, USHORT id, SHORT index)
{
    WinSendDlgItemMsg(dialog, id, LM_SELECTITEM, MPFROMSHORT(USHORT(index)), MPFROMSHORT(TRUE));
}

void deleteItem(HWND dialog, USHORT id, SHORT index)
{
    WinSendDlgItemMsg(dialog, id, LM_DELETEITEM, MPFROMSHORT(USHORT(index)), 0);
}

void setItemText(HWND dialog, USHORT id, SHORT index, const char* text)
{
    WinSendDlgItemMsg(dialog, id, LM_SETITEMTEXT, MPFROMSHORT(USHORT(index)), MPFROMP(text));
}

void focusControl(HWND dialog, USHORT id)
{
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, id));
}

void refuseEntryField(HWND dialog, USHORT id)
{
    focusControl(dialog, id);
    WinSendDlgItemMsg(dialog, id, EM_SETSEL, MPFROM2SHORT(0, USHORT(longestField)), 0);
}

void pressButtonLater(HWND dialog, USHORT id)
{
    // Posted, so that the list box finishes its notification before the button's action opens
    // another dialog or closes this one.
    WinPostMsg(WinWindowFromID(dialog, id), BM_CLICK, 0, 0);
}
