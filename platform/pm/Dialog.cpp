// Dialogs: loading them from templates, the modal loop, dismissing them
// and the access to their controls.

#include "platform/pm/Dialog.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/ControlSupport.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/DialogFrame.h"
#include "platform/pm/DialogTemplate.h"
#include "platform/pm/ModalTurn.h"
#include "platform/screen/CodePage.h"

#include <algorithm>

using namespace CellGeometry;

namespace {

HWND frameOfWindow(HWND window)
{
    std::lock_guard hold(windowManager().lock);
    Window* frame = windowManager().frameOf(window);
    return frame ? frame->handle : NULLHANDLE;
}

// Takes the whole size in cells, border included. Rows count from the top but windows are placed
// by their bottom edge: on 80 x 25 cells a 40 x 11 dialog gets column 20 and row 7, so its bottom
// lies (25 - 7 - 11) * 10 = 70 pixels up. A dialog larger than the screen starts at column 0 and
// row 0, which keeps its title in view.
void placeCentred(HWND dialog, LONG columns, LONG rows)
{
    LONG screenColumns = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / cellWidth;
    LONG screenRows = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) / cellHeight;
    LONG column = std::max<LONG>((screenColumns - columns) / 2, 0);
    LONG row = std::max<LONG>((screenRows - rows) / 2, 0);
    WinSetWindowPos(dialog, NULLHANDLE, column * cellWidth, (screenRows - row - rows) * cellHeight, columns * cellWidth,
                    rows * cellHeight, SWP_MOVE | SWP_SIZE);
}

// The dialog is both parent and owner of the control, so its notifications arrive at the dialog's
// procedure. In a dialog 100 pixels high, a 10 x 1 control at template cell 0, 0 covers x 8 to 88
// and y 80 to 90.
bool createControl(HWND dialog, LONG dialogHeight, const ControlTemplate& control)
{
    // Inside the border: one column and the title row in.
    RECTL area = cellRect(control.column + 1, control.row + 1, control.columns, control.rows, dialogHeight);
    // A local whose address is good only during WinCreateWindow; a slider has to take what it
    // needs while it is being created.
    SLDCDATA scale{sizeof(SLDCDATA), control.increments, 0};
    std::string text = utf8ToCp437(control.text);
    return WinCreateWindow(dialog, control.className, text.c_str(), control.style, area.xLeft, area.yBottom,
                           area.xRight - area.xLeft, area.yTop - area.yBottom, dialog, HWND_TOP, control.id,
                           control.className == std::string(WC_SLIDER) ? &scale : nullptr, nullptr) != NULLHANDLE;
}

HWND firstTabStop(HWND dialog)
{
    for (HWND control : childrenInOrder(dialog))
        if ((styleOf(control) & WS_TABSTOP) && canTakeFocus(control))
            return control;
    return NULLHANDLE;
}

void setModal(DialogData& data, bool modal)
{
    std::lock_guard hold(windowManager().lock);
    data.modal = modal;
}

bool isDismissed(const DialogData& data)
{
    std::lock_guard hold(windowManager().lock);
    return data.dismissed;
}

} // namespace

// Climbs the parents until one is a direct child of the dialog, so the field inside a combination
// box yields the box. The dialog itself yields null.
HWND controlHolding(HWND dialog, HWND window)
{
    std::lock_guard hold(windowManager().lock);
    for (Window* at = windowManager().window(window); at; at = windowManager().window(at->parent))
        if (at->parent == dialog)
            return at->handle;
    return NULLHANDLE;
}

HWND WinLoadDlg(HWND parent, HWND owner, PFNWP procedure, HMODULE, ULONG id, void* createParams)
{
    DialogTemplate layout;
    return findDialogTemplate(id, layout) ? loadDialogTemplate(parent, owner, procedure, layout, USHORT(id), createParams)
                                          : NULLHANDLE;
}

HWND loadDialogTemplate(HWND parent, HWND owner, PFNWP procedure, const DialogTemplate& layout, USHORT id, void* createParams)
{
    if (!procedure)
        return NULLHANDLE;
    registerControlClasses();
    auto data = std::make_shared<DialogData>();
    data->flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    data->isDialog = true;
    std::string title = utf8ToCp437(layout.title);
    HWND dialog = createFrameWindow(parent ? parent : HWND_DESKTOP, owner, title.c_str(), data, id);
    if (!dialog)
        return NULLHANDLE;
    // The template's size is that of the inside; the border adds a cell on each side, so 40 x 10
    // becomes 42 x 12 cells and a height of 120 pixels.
    placeCentred(dialog, layout.columns + 2, layout.rows + 2);
    LONG height = (layout.rows + 2) * cellHeight;
    for (const ControlTemplate& control : layout.controls)
        if (!createControl(dialog, height, control)) {
            // One control that cannot be made gives up the whole dialog, along with the controls
            // already created.
            WinDestroyWindow(dialog);
            return NULLHANDLE;
        }
    // The caller's procedure takes over only when all controls exist, so WM_INITDLG can reach each
    // of them by id.
    WinSubclassWindow(dialog, procedure);
    HWND first = firstTabStop(dialog);
    // A nonzero answer means that the procedure has set the focus itself, and the defaults below
    // are skipped.
    bool focusSet = WinSendMsg(dialog, WM_INITDLG, MPFROMLONG(first), MPFROMP(createParams));
    // The procedure may have dismissed or destroyed the dialog during WM_INITDLG; showing it now
    // would bring back a finished dialog. The shared record stays readable even when the window is
    // gone.
    if (!WinIsWindow(NULLHANDLE, dialog) || isDismissed(*data))
        return dialog;
    WinShowWindow(dialog, TRUE);
    if (!focusSet && first)
        WinSetFocus(HWND_DESKTOP, first);
    else if (!focusSet)
        WinSetActiveWindow(HWND_DESKTOP, dialog);
    return dialog;
}

ULONG WinProcessDlg(HWND dialog)
{
    // Holding the record keeps the result readable after the loop, even if the window was
    // destroyed meanwhile.
    std::shared_ptr<DialogData> data = classDataOf<DialogData>(dialog);
    std::shared_ptr<MessageQueue> queue = pmThread().queue;
    if (!data || !queue)
        return DID_ERROR;
    // The owner's frame takes no input while the dialog runs.
    HWND ownerFrame = frameOfWindow(WinQueryWindow(dialog, QW_OWNER));
    // Only a frame that was enabled is disabled and later enabled again, so a nested dialog does
    // not free an owner that an outer dialog still blocks.
    bool disabled = ownerFrame && ownerFrame != dialog && WinIsWindowEnabled(ownerFrame);
    if (disabled)
        WinEnableWindow(ownerFrame, FALSE);
    // Marked before nobodyAnswers is asked, so that cancelModalDialogs can already find this
    // dialog if the answer changes right afterwards.
    setModal(*data, true);
    if (nobodyAnswers())
        WinDismissDlg(dialog, DID_CANCEL);
    QMSG message;
    while (!isDismissed(*data) && WinIsWindow(NULLHANDLE, dialog)) {
        if (!WinGetMsg(NULLHANDLE, &message, NULLHANDLE, 0, 0)) {
            // WM_QUIT ended WinGetMsg and is used up; without posting it again the thread's own
            // loop would keep running.
            WinPostQueueMsg(queue->handle(), WM_QUIT, 0, 0);
            WinDismissDlg(dialog, DID_CANCEL);
            break;
        }
        WinDispatchMsg(NULLHANDLE, &message);
    }
    setModal(*data, false);
    if (disabled)
        WinEnableWindow(ownerFrame, TRUE);
    std::lock_guard hold(windowManager().lock);
    // A dialog that was destroyed without being dismissed has no result to give.
    return data->dismissed ? data->result : DID_ERROR;
}

// Gathers the handles under the lock and posts after releasing it. Posting leaves the cancelling
// to each dialog's own thread and procedure.
void cancelModalDialogs()
{
    std::vector<HWND> running;
    {
        std::lock_guard hold(windowManager().lock);
        for (auto& [handle, window] : windowManager().windows)
            if (auto data = classDataOf<DialogData>(*window); data && data->modal && !data->dismissed)
                running.push_back(handle);
    }
    for (HWND dialog : running)
        WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    // Threads still waiting for their turn have no running dialog that could get the message, so
    // they are woken separately.
    wakeWaitingTurns();
}

bool nobodyAnswers()
{
    Desktop* desktop = currentDesktop();
    return desktop && desktop->isUnattended();
}

bool nobodyAnswersThisThread()
{
    return nobodyAnswers() || questionsReservedElsewhere();
}

namespace {

// Loads the dialog once it is the thread's turn, runs it and destroys it.
template <class Load>
ULONG runInTurn(HWND owner, Load load)
{
    if (!pmThread().queue)
        return DID_ERROR;
    // Held until the function returns, so the turn also covers destroying the dialog. Loading is
    // passed in as a callable because it must not happen before the turn is taken.
    ModalTurn turn(owner);
    if (!turn.taken())
        return DID_CANCEL;
    HWND dialog = load();
    if (!dialog)
        return DID_ERROR;
    ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    return result;
}

} // namespace

ULONG WinDlgBox(HWND parent, HWND owner, PFNWP procedure, HMODULE module, ULONG id, void* createParams)
{
    return runInTurn(owner, [&] { return WinLoadDlg(parent, owner, procedure, module, id, createParams); });
}

ULONG runDialogTemplate(HWND parent, HWND owner, PFNWP procedure, const DialogTemplate& layout, USHORT id, void* createParams)
{
    return runInTurn(owner, [&] { return loadDialogTemplate(parent, owner, procedure, layout, id, createParams); });
}

// Hides the dialog but does not destroy it; that remains with whoever loaded it. When it is
// dismissed twice before the loop reads the result, the later value counts.
BOOL WinDismissDlg(HWND dialog, ULONG result)
{
    std::shared_ptr<DialogData> data = classDataOf<DialogData>(dialog);
    if (!data)
        return FALSE;
    {
        std::lock_guard hold(windowManager().lock);
        data->dismissed = true;
        data->result = result;
    }
    // Asked before hiding, because a hidden dialog may no longer be the active window. The owner
    // is activated only if the dialog was active, so dismissing one in the background does not
    // take the focus from another window.
    bool wasActive = WinQueryActiveWindow(HWND_DESKTOP) == dialog;
    WinShowWindow(dialog, FALSE);
    HWND ownerFrame = frameOfWindow(WinQueryWindow(dialog, QW_OWNER));
    if (wasActive && ownerFrame && WinIsWindowVisible(ownerFrame))
        WinSetActiveWindow(HWND_DESKTOP, ownerFrame);
    // Wakes the modal loop when another thread dismissed the dialog.
    WinPostMsg(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// A missing control also answers 0, which the caller cannot tell from a control's own 0.
MRESULT WinSendDlgItemMsg(HWND dialog, ULONG id, ULONG message, MPARAM mp1, MPARAM mp2)
{
    HWND control = WinWindowFromID(dialog, id);
    return control ? WinSendMsg(control, message, mp1, mp2) : 0;
}

LONG WinQueryDlgItemText(HWND dialog, ULONG id, LONG capacity, char* buffer)
{
    // Emptied first, so the caller finds a valid empty string even when the control does not
    // exist.
    if (buffer && capacity > 0)
        buffer[0] = '\0';
    HWND control = WinWindowFromID(dialog, id);
    return control ? WinQueryWindowText(control, capacity, buffer) : 0;
}

// The text goes on unconverted, in code page 437, unlike template texts, which createControl
// converts from UTF-8.
BOOL WinSetDlgItemText(HWND dialog, ULONG id, const char* text)
{
    HWND control = WinWindowFromID(dialog, id);
    return control && WinSetWindowText(control, text);
}

BOOL WinEnableControl(HWND dialog, ULONG id, BOOL enable)
{
    HWND control = WinWindowFromID(dialog, id);
    return control && WinEnableWindow(control, enable);
}
