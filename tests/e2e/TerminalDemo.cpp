// A small program for the terminal test: a standard window with a menu, a
// pop-up menu on the right button, the text-input dialog 7008 on F4 and a
// message box, drawn on the real terminal. It shows the last key it got and
// the last turn of the wheel, and asks before it ends, as the program's
// shutdown asks to save; the answer goes into the file its argument names.

#include "dialogs/DialogParams.h"
#include "platform/pm/AccelTable.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/MenuTemplate.h"
#include "platform/pm/MessageBox.h"
#include "platform/pm/Win.h"
#include "platform/screen/CodePage.h"
#include "platform/screen/TerminalDevice.h"
#include "resources/StringTable.h"
#include "resources/dialogs/DialogIds.h"
#include "resources/dialogs/DialogTemplates.h"

#include <cstdio>
#include <string>

namespace {

// One number for both the menu and the accelerator table, because WinCreateStdWindow takes a
// single resource id for FCF_MENU and FCF_ACCELTABLE.
constexpr ULONG resources = 100;
constexpr ULONG popupMenu = 200;
constexpr USHORT askCommand = 101;
constexpr USHORT quitCommand = 102;
constexpr USHORT infoCommand = 103;

// Holds 20 characters and the zero, in code page 437 as the dialog delivers them. It keeps its
// text between calls, so the dialog starts with the previous answer.
char answer[21] = "";
std::string lastKey;
std::string lastWheel;

void drawLine(HPS space, LONG row, LONG height, const std::string& utf8, LONG colour)
{
    // The length passed on must be that of the converted text: "ü" is two bytes in UTF-8 but one
    // in code page 437.
    std::string text = utf8ToCp437(utf8);
    // Window coordinates start at the bottom, while rows count from the top at 10 units each. With
    // a height of 200, row 1 gets y = 200 - 20 + 2 = 182, two units above the lower edge of its
    // row.
    POINTL at{8, height - (row + 1) * 10 + 2};
    GpiSetColor(space, colour);
    GpiCharStringAt(space, &at, LONG(text.size()), text.c_str());
}

void paint(HWND client)
{
    RECTL update, whole;
    HPS space = WinBeginPaint(client, NULLHANDLE, &update);
    // The lines are placed from the top of the whole window, so the update rectangle would give
    // the wrong height when just a part is repainted.
    WinQueryWindowRect(client, &whole);
    WinFillRect(space, &whole, CLR_WHITE);
    drawLine(space, 1, whole.yTop, "Grüße aus Zarvo/2: ÄÖÜ äöü ß", CLR_BLACK);
    drawLine(space, 3, whole.yTop, "╔══════════╗", CLR_DARKBLUE);
    drawLine(space, 4, whole.yTop, "║ F4: Text ║", CLR_DARKBLUE);
    drawLine(space, 5, whole.yTop, "╚══════════╝", CLR_DARKBLUE);
    // The answer is turned into UTF-8 here because drawLine expects that and converts back;
    // lastKey is already UTF-8.
    drawLine(space, 7, whole.yTop, "Ergebnis: " + codePageToUtf8(437, answer), CLR_RED);
    drawLine(space, 9, whole.yTop, "Taste: " + lastKey, CLR_BLACK);
    drawLine(space, 10, whole.yTop, "Rad: " + lastWheel, CLR_BLACK);
    WinEndPaint(space);
}

// "Strg+m", "+", "Enter", "F7" with the modifiers held.
std::string keyText(MPARAM mp1, MPARAM mp2)
{
    // The low word of mp1 has the KC_ flags; mp2 has the character in its low word and the virtual
    // key in its high word.
    USHORT flags = SHORT1FROMMP(mp1), character = SHORT1FROMMP(mp2), virtualKey = SHORT2FROMMP(mp2);
    std::string text = std::string(flags & KC_CTRL ? "Strg+" : "") + (flags & KC_ALT ? "Alt+" : "") +
                       (flags & KC_SHIFT ? "Umschalt+" : "");
    // Enter and the function keys are tested before the character, so that a key which also
    // delivers a character code is shown by its name.
    if (virtualKey == VK_NEWLINE)
        return text + "Enter";
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return text + "F" + std::to_string(virtualKey - VK_F1 + 1);
    if (flags & KC_CHAR)
        return text + codePageToUtf8(437, std::string(1, char(character)));
    return text + "?";
}

void showKey(HWND client, MPARAM mp1, MPARAM mp2)
{
    // Releasing a key sends WM_CHAR too; without this check the release would overwrite what the
    // key press had shown.
    if (SHORT1FROMMP(mp1) & KC_KEYUP)
        return;
    lastKey = keyText(mp1, mp2);
    WinInvalidateRect(client, nullptr, FALSE);
}

void showWheel(HWND client, MPARAM mp2)
{
    USHORT code = SHORT2FROMMP(mp2);
    // Other scroll codes, such as those for paging or the end of scrolling, leave the last
    // direction on the screen.
    if (code != SB_LINEUP && code != SB_LINEDOWN)
        return;
    lastWheel = code == SB_LINEUP ? "hoch" : "runter";
    WinInvalidateRect(client, nullptr, FALSE);
}

void ask(HWND client)
{
    DialogParams params;
    // The capacity of 20 must stay one below the size of answer.
    textInputParams(params, textInputDialog, client, answer, 20, "Manueller Request...", "Request-File:");
    if (runDialog(params) == DID_OK)
        WinInvalidateRect(client, nullptr, FALSE);
}

void popUp(HWND client)
{
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    // The pointer position is relative to the desktop, but WinPopupMenu expects it relative to the
    // menu's parent, here the client.
    WinMapWindowPoints(HWND_DESKTOP, client, &pointer, 1);
    // PU_POSITIONONITEM puts the item askCommand under the pointer, and the constrain flags keep
    // the menu on the screen. The choice returns to the client as WM_COMMAND, like one from the
    // menu bar.
    WinPopupMenu(client, client, WinLoadMenu(client, NULLHANDLE, popupMenu), pointer.x, pointer.y, askCommand,
                 PU_POSITIONONITEM | PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
}

MRESULT clientProcedure(HWND client, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_PAINT:
        paint(client);
        return 0;
    case WM_BUTTON2DOWN:
        popUp(client);
        return TRUE;
    case WM_CHAR:
        showKey(client, mp1, mp2);
        return TRUE;
    case WM_VSCROLL:
        showWheel(client, mp2);
        return 0;
    case WM_COMMAND:
        // Menu bar, pop-up menu and accelerator keys all end here, told apart by nothing but the
        // command id.
        switch (SHORT1FROMMP(mp1)) {
        case askCommand:
            ask(client);
            break;
        case infoCommand: {
            std::string text = utf8ToCp437("Zarvo/2 Terminaltest\nfür ncursesw");
            WinMessageBox(HWND_DESKTOP, client, text.c_str(), "Info...", 0, MB_OK | MB_ICONASTERISK | MB_MOVEABLE);
            break;
        }
        case quitCommand:
            // WM_CLOSE reaches WinDefWindowProc, which answers it by posting WM_QUIT; that ends
            // the message loop in main, where the closing question is asked.
            WinPostMsg(client, WM_CLOSE, 0, 0);
            break;
        }
        return 0;
    default:
        return WinDefWindowProc(client, message, mp1, mp2);
    }
}

void registerResources()
{
    registerStringTable();
    registerDialogTemplates();
    registerMenuTemplate(resources, MenuTemplate{0, MIS_TEXT, 0, "",
                                                 {submenu(110, "~Datei",
                                                          {menuItem(askCommand, "~Eingabe...\tF4"), menuSeparator(),
                                                           menuItem(quitCommand, "~Beenden\tAlt+X")}),
                                                  submenu(120, "~Hilfe", {menuItem(infoCommand, "~Info...")})}});
    registerMenuTemplate(popupMenu, MenuTemplate{0, MIS_TEXT, 0, "", {menuItem(askCommand, "~Eingabe...")}});
    // The key names after the tab in the menu texts are mere labels; this table makes the keys
    // work. VK_F1 + 3 is F4. Character entries compare the character itself, so Alt+X needs both
    // cases to work with Shift or Caps Lock.
    registerAccelTable(resources, {{AF_VIRTUALKEY, VK_F1 + 3, askCommand},
                                   {AF_CHAR | AF_ALT, 'x', quitCommand},
                                   {AF_CHAR | AF_ALT, 'X', quitCommand}});
}

} // namespace

int main(int argc, char** argv)
{
    TerminalDevice terminal;
    if (!TerminalDevice::available()) {
        std::fprintf(stderr, "terminal_demo: standard input and output must be a terminal\n");
        return 2;
    }
    // Must come before WinCreateStdWindow, which looks up menu and accelerators by their id.
    registerResources();
    if (!startDesktop(terminal)) {
        std::fprintf(stderr, "terminal_demo: the terminal could not be opened\n");
        return 2;
    }
    HAB anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    // CS_SIZEREDRAW repaints the whole client when its size changes, which is needed because the
    // lines hang from the upper edge while coordinates count from the lower one.
    WinRegisterClass(anchorBlock, "DemoClient", clientProcedure, CS_SIZEREDRAW, 4);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_ACCELTABLE | FCF_SIZEBORDER | FCF_MINBUTTON |
                  FCF_MAXBUTTON | FCF_VERTSCROLL | FCF_SHELLPOSITION | FCF_TASKLIST;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "DemoClient", "Zarvo/2 Terminaltest", 0,
                                    NULLHANDLE, resources, &client);
    QMSG message;
    // A failed window creation skips the loop, since no window could ever end it; the program then
    // exits with 1.
    while (frame && WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
        WinDispatchMsg(anchorBlock, &message);
    // WM_QUIT ends the loop but destroys nothing, so the frame can still own this box. The box
    // needs the message queue and therefore has to come before the teardown.
    ULONG save = WinMessageBox(HWND_DESKTOP, frame, "Einstellungen speichern?", "Beenden...", 0,
                               MB_OKCANCEL | MB_ICONQUESTION | MB_MOVEABLE);
    // The teardown runs in the reverse order of the setup: window, queue, anchor block, desktop.
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    stopDesktop();
    // Without an argument, or when the file can't be opened, the pointer is null and nothing is
    // written. Any result other than OK counts as "Abbrechen".
    if (FILE* file = argc > 1 ? std::fopen(argv[1], "w") : nullptr) {
        std::fprintf(file, "%s\n", save == MBID_OK ? "OK" : "Abbrechen");
        std::fclose(file);
    }
    return frame ? 0 : 1;
}
