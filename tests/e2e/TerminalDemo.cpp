// A small program for the terminal test: a standard window with a menu, a
// pop-up menu on the right button, the text-input dialog 7008 on F4 and a
// message box, drawn on the real terminal.

#include "config/DialogParams.h"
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

constexpr ULONG resources = 100;
constexpr ULONG popupMenu = 200;
constexpr USHORT askCommand = 101;
constexpr USHORT quitCommand = 102;
constexpr USHORT infoCommand = 103;

char answer[21] = "";

void drawLine(HPS space, LONG row, LONG height, const std::string& utf8, LONG colour)
{
    std::string text = utf8ToCp437(utf8);
    POINTL at{8, height - (row + 1) * 10 + 2};
    GpiSetColor(space, colour);
    GpiCharStringAt(space, &at, LONG(text.size()), text.c_str());
}

void paint(HWND client)
{
    RECTL update, whole;
    HPS space = WinBeginPaint(client, NULLHANDLE, &update);
    WinQueryWindowRect(client, &whole);
    WinFillRect(space, &whole, CLR_WHITE);
    drawLine(space, 1, whole.yTop, "Grüße aus Zarvo/2: ÄÖÜ äöü ß", CLR_BLACK);
    drawLine(space, 3, whole.yTop, "╔══════════╗", CLR_DARKBLUE);
    drawLine(space, 4, whole.yTop, "║ F4: Text ║", CLR_DARKBLUE);
    drawLine(space, 5, whole.yTop, "╚══════════╝", CLR_DARKBLUE);
    drawLine(space, 7, whole.yTop, "Ergebnis: " + codePageToUtf8(437, answer), CLR_RED);
    WinEndPaint(space);
}

void ask(HWND client)
{
    DialogParams params;
    textInputParams(params, textInputDialog, client, answer, 20, "Manueller Request...", "Request-File:");
    if (runDialog(params) == DID_OK)
        WinInvalidateRect(client, nullptr, FALSE);
}

void popUp(HWND client)
{
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    WinMapWindowPoints(HWND_DESKTOP, client, &pointer, 1);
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
    case WM_COMMAND:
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
    registerAccelTable(resources, {{AF_VIRTUALKEY, VK_F1 + 3, askCommand},
                                   {AF_CHAR | AF_ALT, 'x', quitCommand},
                                   {AF_CHAR | AF_ALT, 'X', quitCommand}});
}

} // namespace

int main()
{
    TerminalDevice terminal;
    if (!TerminalDevice::available()) {
        std::fprintf(stderr, "terminal_demo: standard input and output must be a terminal\n");
        return 2;
    }
    registerResources();
    if (!startDesktop(terminal)) {
        std::fprintf(stderr, "terminal_demo: the terminal could not be opened\n");
        return 2;
    }
    HAB anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    WinRegisterClass(anchorBlock, "DemoClient", clientProcedure, CS_SIZEREDRAW, 4);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_ACCELTABLE | FCF_SIZEBORDER | FCF_MINBUTTON |
                  FCF_MAXBUTTON | FCF_SHELLPOSITION;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "DemoClient", "Zarvo/2 Terminaltest", 0,
                                    NULLHANDLE, resources, &client);
    QMSG message;
    while (frame && WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
        WinDispatchMsg(anchorBlock, &message);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    stopDesktop();
    return frame ? 0 : 1;
}
