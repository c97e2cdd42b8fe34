/*
 * Checks frame windows and what hangs on them: menus, accelerators, scroll bars, capture,
 * clipboard, placing, minimising and screen changes. Windows are created on a WindowThread, input
 * comes from the headless device, and clientProcedure logs what arrives, so a test sends input,
 * calls settle() and then compares log, window positions or screen text. Window coordinates are
 * pixels counted from the bottom left, device coordinates are cells counted from the top left, and
 * a cell is 8 by 10 pixels. Threads of extra windows are stopped before the test ends.
 */
#include "support/PmFixture.h"

#include "platform/dos/SharedMemory.h"
#include "platform/pm/AccelTable.h"
#include "platform/pm/Menu.h"
#include "platform/pm/MenuTemplate.h"

#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr ULONG standardFlags = 0x9CFF;

// The client of the test frames: logs everything, captures the mouse while
// button 1 is down and pops up menu 500 on button 2.
MRESULT clientProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    messageLog().add(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_BUTTON1DOWN:
        // From here on mouse messages come to this window even when the pointer leaves it, until
        // the release below gives the capture back.
        WinSetCapture(HWND_DESKTOP, hwnd);
        return TRUE;
    case WM_BUTTON1UP:
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        return TRUE;
    case WM_BUTTON2DOWN: {
        HWND frame = WinQueryWindow(hwnd, QW_PARENT);
        // A new menu window is loaded for each click, from the template that SetUp registered as
        // 500.
        HWND menu = WinLoadMenu(hwnd, NULLHANDLE, 500);
        POINTL pointer;
        WinQueryPointerPos(HWND_DESKTOP, &pointer);
        // The pointer position is relative to the desktop, but WinPopupMenu expects it relative to
        // the parent it is given, the frame.
        WinMapWindowPoints(HWND_DESKTOP, frame, &pointer, 1);
        // The client is passed as owner and so gets the WM_COMMAND. With PU_POSITIONONITEM the
        // menu is placed so that item 501 lies under the pointer.
        WinPopupMenu(frame, hwnd, menu, pointer.x, pointer.y, 501,
                     PU_POSITIONONITEM | PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
        return TRUE;
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class FrameWindowTest : public PmFixture {
protected:
    void SetUp() override
    {
        PmFixture::SetUp();
        WinRegisterClass(NULLHANDLE, "TestClient", clientProcedure, CS_SIZEREDRAW, 4);
        // Menu and accelerator table share the ID 100 because WinCreateStdWindow takes a single
        // resource ID for both. "~Fenster" ends with a separator, behind which a test adds an item
        // at run time.
        registerMenuTemplate(100, MenuTemplate{0, MIS_TEXT, 0, "",
                                               {submenu(200, "~Datei",
                                                        {menuItem(201, "~Öffnen\tF3"), menuSeparator(),
                                                         menuItem(202, "~Beenden\tAlt+X")}),
                                                submenu(300, "~Fenster",
                                                        {menuItem(301, "~Kacheln\tF10"),
                                                         submenu(302, "Fenster ~anordnen", {menuItem(303, "~Überlappen")}),
                                                         menuSeparator()})}});
        // Function keys are counted from VK_F1, so VK_F1 + 2 is F3 and VK_F1 + 6 is F7. The
        // entries cover plain, Alt, Ctrl and Shift keys, each with its own command.
        registerAccelTable(100, {{AF_VIRTUALKEY, VK_F1 + 2, 201},
                                 {AF_CHAR | AF_ALT, 'x', 202},
                                 {AF_CHAR, '+', 203},
                                 {AF_VIRTUALKEY, VK_SPACE, 204},
                                 {AF_CHAR | AF_CONTROL, 'f', 205},
                                 {AF_VIRTUALKEY | AF_SHIFT, VK_F1 + 6, 206}});
        // Ä belongs to one item, E to two; the test of shared mnemonics depends on that.
        registerMenuTemplate(500, MenuTemplate{0, MIS_TEXT, 0, "",
                                               {menuItem(501, "~Ändern"), menuItem(502, "~Einfügen"),
                                                menuItem(503, "~Entfernen")}});
    }

    // A standard window on its own thread, shown and active.
    void openFrame()
    {
        // The window belongs to the thread that creates it, so its messages are handled there
        // while the test goes on. frame and client are filled from that thread and are valid after
        // settle().
        thread = std::make_unique<WindowThread>([this] {
            ULONG flags = standardFlags;
            frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient", "Testfenster", CS_SIZEREDRAW,
                                       NULLHANDLE, 100, &client);
        });
        settle();
        ASSERT_NE(frame, NULLHANDLE);
        // The frame was created without WS_VISIBLE, so it has to stay hidden until it is shown
        // explicitly.
        EXPECT_FALSE(WinIsWindowVisible(frame));
        WinShowWindow(frame, TRUE);
        settle();
        // Drops the messages of creating and showing, so that tests find only what they caused.
        messageLog().clear();
    }

    void TearDown() override
    {
        // Tests that make their own windows leave thread empty. A frame's thread has to end before
        // the base fixture is taken down.
        if (thread) {
            EXPECT_TRUE(thread->stop());
        }
        PmFixture::TearDown();
    }

    // Collects the command IDs the client got, in order of arrival, but only those from the given
    // source. That tells a menu choice from an accelerator with the same ID. It looks at the
    // member client, so a test with another window has to set that first.
    std::vector<USHORT> commands(USHORT source)
    {
        std::vector<USHORT> found;
        for (const LoggedMessage& entry : messageLog().of(client, WM_COMMAND))
            if (SHORT1FROMMP(entry.mp2) == source)
                found.push_back(SHORT1FROMMP(entry.mp1));
        return found;
    }

    std::unique_ptr<WindowThread> thread;
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
};

TEST_F(FrameWindowTest, StandardWindowHasItsPartsAndFillsTheScreen)
{
    openFrame();
    HWND menu = WinWindowFromID(frame, FID_MENU);
    HWND vertical = WinWindowFromID(frame, FID_VERTSCROLL);
    HWND horizontal = WinWindowFromID(frame, FID_HORZSCROLL);
    EXPECT_NE(menu, NULLHANDLE);
    EXPECT_NE(vertical, NULLHANDLE);
    EXPECT_NE(horizontal, NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);

    SWP position;
    ASSERT_TRUE(WinQueryWindowPos(client, &position));
    // The border takes one column on the left and one row at the bottom, that is 8 and 10 pixels.
    EXPECT_EQ(position.x, 8);
    EXPECT_EQ(position.y, 10);
    // Of 80 columns the two borders take 2. Of 25 rows the title, the menu bar and the bottom
    // border take 3.
    EXPECT_EQ(position.cx, 78 * 8);
    EXPECT_EQ(position.cy, 22 * 10);

    EXPECT_NE(device.rowText(0).find(" Testfenster "), std::string::npos);
    // rfind with position 0 can match only at the start, so this tests how the line begins.
    EXPECT_EQ(device.rowText(1).rfind("║ Datei  Fenster  ", 0), 0u);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 640);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 250);
}

TEST_F(FrameWindowTest, AcceleratorsTurnKeysIntoCommands)
{
    openFrame();
    device.pressKey(Key::F3);
    device.typeCharacter('x', Alt);
    device.typeCharacter('+');
    device.pressKey(Key::Space);
    device.typeCharacter('f', Ctrl);
    device.pressKey(Key::F7, Shift);
    device.pressKey(Key::F7); // no entry without Shift
    device.typeCharacter('a');
    settle();

    // One command for each of the first six keys, in the order pressed. The plain F7 and the
    // letter a add none.
    std::vector<USHORT> expected{201, 202, 203, 204, 205, 206};
    EXPECT_EQ(commands(CMDSRC_ACCELERATOR), expected);

    // What no table takes reaches the client as WM_CHAR, releases included.
    std::vector<LoggedMessage> keys = messageLog().of(client, WM_CHAR);
    bool sawF7 = false, sawA = false, sawRelease = false;
    for (const LoggedMessage& key : keys) {
        USHORT flags = SHORT1FROMMP(key.mp1);
        // In WM_CHAR the low word of mp2 is the character and the high word the virtual key. The
        // flags in mp1 say which of them holds and whether it is a release.
        sawF7 |= (flags & KC_VIRTUALKEY) && SHORT2FROMMP(key.mp2) == VK_F1 + 6 && !(flags & KC_KEYUP);
        sawA |= (flags & KC_CHAR) && SHORT1FROMMP(key.mp2) == 'a' && !(flags & KC_KEYUP);
        sawRelease |= bool(flags & KC_KEYUP);
    }
    EXPECT_TRUE(sawF7);
    EXPECT_TRUE(sawA);
    EXPECT_TRUE(sawRelease);
}

TEST_F(FrameWindowTest, MenuBarByKeyboardAndMouse)
{
    openFrame();
    device.typeCharacter('d', Alt);
    settle();
    // Row 0 is the title, row 1 the bar and row 2 the menu's border, so the first item stands on
    // row 3.
    EXPECT_NE(device.rowText(3).find("Öffnen"), std::string::npos);
    EXPECT_NE(device.rowText(3).find("F3"), std::string::npos);
    device.pressKey(Key::Down); // over the separator to "Beenden"
    device.pressKey(Key::Enter);
    settle();
    EXPECT_EQ(device.rowText(3).find("Öffnen"), std::string::npos);

    // A submenu of a drop-down, by mnemonics.
    device.typeCharacter('f', Alt);
    device.typeCharacter('a');
    device.typeCharacter(0x9A); // Ü
    settle();

    // With the mouse: open "~Datei", click "~Öffnen".
    device.click(3, 1);
    settle();
    device.advanceTime(1000);
    device.click(4, 3);
    settle();

    // Beenden came by Enter, Überlappen by mnemonics and Öffnen by mouse. All count as menu
    // commands, although two of them have accelerators too.
    std::vector<USHORT> expected{202, 303, 201};
    EXPECT_EQ(commands(CMDSRC_MENU), expected);
}

TEST_F(FrameWindowTest, MenuItemsInsertedAndDeletedAtRunTime)
{
    openFrame();
    HWND bar = WinWindowFromID(frame, FID_MENU);
    MENUITEM windows{};
    ASSERT_TRUE(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(300, FALSE), MPFROMP(&windows)));
    ASSERT_NE(windows.hwndSubMenu, NULLHANDLE);
    // 303 lies in a submenu. With FALSE only the bar's own items are searched, with TRUE the
    // submenus as well.
    EXPECT_FALSE(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(303, FALSE), 0));
    EXPECT_TRUE(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(303, TRUE), 0));

    // MIT_END appends. Kacheln, the submenu and the separator hold positions 0 to 2, so the new
    // item gets 3.
    MENUITEM added{MIT_END, MIS_TEXT, 0, 10005, NULLHANDLE, 0};
    EXPECT_EQ(SHORT(WinSendMsg(windows.hwndSubMenu, MM_INSERTITEM, MPFROMP(&added), MPFROMP("Liste 5"))), 3);
    device.typeCharacter('f', Alt);
    settle();
    // Position 3 counted from the first item on row 3 gives row 6.
    EXPECT_NE(device.rowText(6).find("Liste 5"), std::string::npos);
    // The first item is highlighted when the menu opens, so Up wraps round to the last one, the
    // item just added.
    device.pressKey(Key::Up);
    device.pressKey(Key::Enter);
    settle();
    std::vector<USHORT> chosen{10005};
    EXPECT_EQ(commands(CMDSRC_MENU), chosen);

    // Sent to the bar and not to the submenu, so TRUE is needed to find the item below it.
    WinSendMsg(bar, MM_DELETEITEM, MPFROM2SHORT(10005, TRUE), 0);
    EXPECT_FALSE(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(10005, TRUE), 0));
    device.typeCharacter('f', Alt);
    settle();
    EXPECT_EQ(device.rowText(6).find("Liste 5"), std::string::npos);
    device.pressKey(Key::Escape);
}

TEST_F(FrameWindowTest, ScrollBarReportsClicksDragsAndKeys)
{
    openFrame();
    HWND bar = WinWindowFromID(frame, FID_VERTSCROLL);
    // 10 of 100 lines are visible, so the slider takes a tenth of the 20 cells, and the last
    // position is 100 - 10 = 90.
    WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(10, 100), 0);
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 90));
    WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(200), 0);
    // A position beyond the range is held at its end: 200 becomes 90.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, 0, 0)), 90);
    WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(0), 0);
    settle();

    // The bar stands in the right border, rows 2 to 23: arrows at both ends,
    // a track of 20 cells whose first 2 are the slider.
    device.click(79, 23);
    device.advanceTime(1000);
    // The track is rows 3 to 22 and the slider rows 3 and 4, so row 20 is below the slider and
    // asks for a page.
    device.click(79, 20);
    device.advanceTime(1000);
    // The client never moves the slider, so it is still at row 3 to be taken there. Ten rows down,
    // with 20 - 2 = 18 rows to move in, make 10 * 90 / 18 = 50.
    device.mousePress(79, 3);
    device.mouseMove(79, 13);
    device.mouseRelease(79, 13);
    settle();
    // The bar acts on arrow keys only while it has the focus.
    WinSetFocus(HWND_DESKTOP, bar);
    device.pressKey(Key::Up);
    settle();

    std::vector<std::pair<USHORT, USHORT>> seen;
    for (const LoggedMessage& entry : messageLog().of(client, WM_VSCROLL)) {
        EXPECT_EQ(SHORT1FROMMP(entry.mp1), FID_VERTSCROLL);
        // SB_ENDSCROLL only closes an action and is left out. The code is in the high word of mp2,
        // the position in the low word.
        if (SHORT2FROMMP(entry.mp2) != SB_ENDSCROLL)
            seen.emplace_back(SHORT2FROMMP(entry.mp2), SHORT1FROMMP(entry.mp2));
    }
    std::vector<std::pair<USHORT, USHORT>> expected{
        {SB_LINEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_SLIDERTRACK, 50}, {SB_SLIDERPOSITION, 50}, {SB_LINEUP, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(FrameWindowTest, CaptureKeepsTheMouseDuringADrag)
{
    openFrame();
    device.mousePress(10, 10);
    device.mouseMove(10, 0); // over the title bar
    device.mouseRelease(10, 0);
    settle();
    // The first move tells where the button went down, the second comes
    // from above the client, where the capture still sends it.
    std::vector<LoggedMessage> moves = messageLog().of(client, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    SWP position;
    WinQueryWindowPos(client, &position);
    // y is counted from the client's bottom edge, so a value above its height means a point over
    // the title bar. The cast to SHORT keeps the sign.
    EXPECT_LT(SHORT(SHORT2FROMMP(moves[0].mp1)), position.cy);
    EXPECT_GT(SHORT(SHORT2FROMMP(moves[1].mp1)), position.cy);
    EXPECT_EQ(messageLog().of(client, WM_BUTTON1UP).size(), 1u);
    // The button went up over the frame's title bar, yet the frame must not see it.
    EXPECT_TRUE(messageLog().of(frame, WM_BUTTON1UP).empty());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);

    // A press at the same cell soon after is a double click.
    device.doubleClick(20, 12);
    settle();
    EXPECT_EQ(messageLog().of(client, WM_BUTTON1DBLCLK).size(), 1u);
}

TEST_F(FrameWindowTest, PopupMenuPostsTheChosenCommandToItsOwner)
{
    openFrame();
    device.click(10, 10, MouseButton::Right);
    settle();
    // Positioned so that "~Ändern" lies under the pointer.
    EXPECT_NE(device.rowText(10).find("Ändern"), std::string::npos);
    EXPECT_NE(device.rowText(12).find("Entfernen"), std::string::npos);
    // The items stand on rows 10, 11 and 12, so this click is on Entfernen, 503.
    device.click(12, 12);
    settle();
    std::vector<USHORT> expected{503};
    EXPECT_EQ(commands(CMDSRC_MENU), expected);
    EXPECT_EQ(device.rowText(12).find("Entfernen"), std::string::npos);
}

TEST_F(FrameWindowTest, ALetterTwoItemsHoldMovesTheHighlightAndOneItHoldsAloneChooses)
{
    openFrame();
    device.click(10, 10, MouseButton::Right);
    settle();
    // "~Ändern" is highlighted; "~Einfügen" and "~Entfernen" share the E.
    for (int i = 0; i < 3; ++i)
        device.typeCharacter('e');
    settle();
    EXPECT_TRUE(commands(CMDSRC_MENU).empty()) << "a shared letter ran an item";
    // Three times E went from Ändern to Einfügen, Entfernen and back to Einfügen, so Enter runs
    // 502.
    device.pressKey(Key::Enter);
    settle();
    // Time has to pass, or the second right click on the same cell could count as a double click.
    device.advanceTime(1000);
    device.click(10, 10, MouseButton::Right);
    settle();
    device.typeCharacter('E');
    device.typeCharacter(0x8E); // Ä: held by one item alone
    settle();
    // The capital E only moved the highlight once more; Ä then chose 501 at once, without Enter.
    EXPECT_EQ(commands(CMDSRC_MENU), (std::vector<USHORT>{502, 501}));
}

// A menu opens where it fits the screen, and a submenu beside its parent
// rather than over the parent's border.
TEST(MenuPlaceTest, MenusAreMovedInAndSubmenusOpenOnTheSideWithRoom)
{
    struct Case {
        const char* what;
        CellRect parent; // the bar item's cell for a drop-down
        int item;
        LONG columns, rows, screenColumns, screenRows;
        LONG column, row; // expected
    };
    // A menu that would run off is pushed back by as much as needed: 60 columns on a screen of 80
    // start at 20, not at 37. One larger than the screen starts at 0, so its beginning stays
    // visible.
    const Case dropDowns[] = {
        {"fits below its item", {37, 1, 9, 1}, 0, 20, 6, 80, 25, 37, 2},
        {"moved left at the right edge", {37, 1, 9, 1}, 0, 60, 6, 80, 25, 20, 2},
        {"moved up at the bottom", {37, 1, 9, 1}, 0, 20, 30, 80, 25, 37, 0},
        {"wider than the screen: at its left edge", {37, 1, 9, 1}, 0, 90, 6, 80, 25, 0, 2},
    };
    for (const Case& c : dropDowns) {
        // A drop-down starts on the row below its bar item, here row 2.
        CellRect place = dropDownPlace(c.parent.column, c.parent.row + 1, c.columns, c.rows, c.screenColumns, c.screenRows);
        EXPECT_EQ(place.column, c.column) << c.what;
        EXPECT_EQ(place.row, c.row) << c.what;
    }
    struct Beside {
        const char* what;
        CellRect parent;
        int item;
        LONG columns, rows, screenColumns, screenRows;
        LONG column, row, parentColumn; // expected
    };
    // The submenu's top border goes on row parent.row + item, so its first item is level with the
    // parent's item: 2 + 2 = 4. For the third case, the parent ends at column 76 and has 4 columns
    // free on its right and 17 on its left. 19 are needed, so the parent moves from 17 to 19 and
    // the submenu starts at 0.
    const Beside submenus[] = {
        {"right of the parent's border", {10, 2, 30, 8}, 2, 20, 4, 80, 25, 40, 4, 10},
        {"left where the right has no room", {50, 2, 30, 8}, 2, 20, 4, 80, 25, 30, 4, 50},
        {"the parent moves right to make room on its left", {17, 2, 59, 8}, 2, 19, 4, 80, 25, 0, 4, 19},
        {"the parent moves left to make room on its right", {5, 2, 59, 8}, 2, 19, 4, 80, 25, 61, 4, 2},
        {"too wide for both: the side with more room, moved in", {11, 2, 59, 8}, 2, 19, 4, 70, 20, 0, 4, 11},
        {"moved up at the bottom", {10, 15, 30, 8}, 5, 20, 6, 80, 25, 40, 19, 10},
    };
    for (const Beside& c : submenus) {
        SubmenuPlace place = submenuPlace(c.parent, c.item, c.columns, c.rows, c.screenColumns, c.screenRows);
        EXPECT_EQ(place.submenu.column, c.column) << c.what;
        EXPECT_EQ(place.submenu.row, c.row) << c.what;
        // The parent is moved only where that makes enough room. At 70 columns the widths 59 and
        // 19 cannot stand side by side, so it stays at 11.
        EXPECT_EQ(place.parentColumn, c.parentColumn) << c.what;
    }
}

// The main window's menu bar, whose "~Fenster" is far right, and the
// request window's, whose "~Fenster" leaves little room on either side.
TEST_F(FrameWindowTest, TheWindowMenuAndItsSubmenuFitEveryScreen)
{
    // The long last item makes this menu wide, so that its submenu hardly finds room beside it.
    const MenuTemplate windowMenu = submenu(650, "~Fenster",
                                            {menuItem(651, "~Requestfenster\tF11"), menuSeparator(),
                                             submenu(652, "Fenster ~anordnen",
                                                     {menuItem(653, "~Überlappen\tF9"), menuItem(654, "~Kacheln\tF10")}),
                                             menuSeparator(),
                                             menuItem(655, "2:240/5              Nordlicht Mailbox (Textliste)")});
    registerMenuTemplate(600, MenuTemplate{0, MIS_TEXT, 0, "",
                                           {submenu(610, "~Datei", {menuItem(611, "~Laden\tF3")}),
                                            submenu(620, "~Liste", {menuItem(621, "~Ansehen")}),
                                            submenu(630, "~Konfiguration", {menuItem(631, "~Pfade")}),
                                            submenu(640, "~Suchen", {menuItem(641, "~Suchen...\tF7")}), windowMenu}});
    registerMenuTemplate(601, MenuTemplate{0, MIS_TEXT, 0, "",
                                           {submenu(610, "~Datei", {menuItem(611, "~Laden\tF3")}),
                                            submenu(620, "~Request", {menuItem(621, "~Speichern")}), windowMenu}});
    // Both menu bars are tried on three screen sizes, each time with a new window on its own
    // thread.
    for (ULONG menu : {600, 601})
        for (auto [columns, rows] : {std::pair{80, 25}, std::pair{100, 30}, std::pair{132, 43}}) {
            const std::string where = std::to_string(menu) + " at " + std::to_string(columns);
            device.resize(columns, rows);
            settle();
            HWND shown = NULLHANDLE, ownClient = NULLHANDLE;
            WindowThread window([&] {
                // The test sets the size itself, so the shell's choice of position is switched
                // off. No accelerator table is registered under these IDs.
                ULONG flags = standardFlags & ~(FCF_ACCELTABLE | FCF_SHELLPOSITION);
                shown = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient", "Fenster", CS_SIZEREDRAW,
                                           NULLHANDLE, menu, &ownClient);
                WinSetWindowPos(shown, HWND_TOP, 0, 0, columns * 8, rows * 10,
                                SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
            });
            settle();
            // commands() filters by this member, so it has to name the window of the current
            // round.
            client = ownClient;
            device.typeCharacter('f', Alt);
            // Down skips the separator and reaches "Fenster ~anordnen", whose submenu Right opens.
            device.pressKey(Key::Down);
            device.pressKey(Key::Right);
            settle();
            // The two menus on top: the submenu, then its parent.
            SWP submenu, parent;
            // Open menus are children of the desktop, and the one opened last is on top.
            ASSERT_TRUE(WinQueryWindowPos(WinQueryWindow(HWND_DESKTOP, QW_TOP), &submenu));
            ASSERT_TRUE(WinQueryWindowPos(WinQueryWindow(WinQueryWindow(HWND_DESKTOP, QW_TOP), QW_NEXT), &parent));
            for (const SWP& shownMenu : {submenu, parent}) {
                EXPECT_GE(shownMenu.x, 0) << where;
                EXPECT_LE(shownMenu.x + shownMenu.cx, columns * 8) << where << ": a menu runs off the right edge";
                EXPECT_GE(shownMenu.y, 0) << where;
            }
            // Either the submenu begins at or after the parent's right edge, or it ends at or
            // before its left edge.
            EXPECT_TRUE(submenu.x >= parent.x + parent.cx || submenu.x + submenu.cx <= parent.x)
                << where << ": the submenu lies over its parent";
            // y counts from the bottom, so y + cy is a window's upper edge. The parent item is the
            // third one, behind Requestfenster and the separator, so the submenu's edge is two
            // rows lower.
            EXPECT_EQ(parent.y + parent.cy - submenu.y - submenu.cy, 2 * 10)
                << where << ": the submenu's first item is not on the row of its parent item";
            // The key names are looked for together with the border behind them, which shows that
            // they are set flush right and not cut off.
            for (const char* text : {"Requestfenster", "F11 │", "Überlappen", "F9 │", "Kacheln", "F10 │", "(Textliste)"})
                EXPECT_TRUE(onScreen(text)) << where << ": " << text << "\n" << screenText();
            // The first item of the submenu is highlighted on opening, so Enter has to run 653.
            device.pressKey(Key::Enter);
            settle();
            EXPECT_EQ(commands(CMDSRC_MENU), std::vector<USHORT>{653}) << where;
            EXPECT_TRUE(window.stop());
            // The commands of this round must not be found in the next one.
            messageLog().clear();
        }
}

TEST_F(FrameWindowTest, ATitleIsCutToLeaveEveryButtonWhole)
{
    // 16 columns is the tight case: 4 cells for the corner and the system menu and 7 for the
    // buttons and the other corner leave 5, just enough for " 2:24".
    for (int columns : {16, 24, 40, 80}) {
        HWND shown = NULLHANDLE, ownClient = NULLHANDLE;
        WindowThread window([&] {
            ULONG flags = standardFlags & ~(FCF_MENU | FCF_ACCELTABLE | FCF_SHELLPOSITION);
            shown = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient",
                                       "2:240/5              Nordlicht Mailbox (Textliste)", CS_SIZEREDRAW,
                                       NULLHANDLE, 0, &ownClient);
            WinSetWindowPos(shown, HWND_TOP, 0, 0, columns * 8, 12 * 10, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        });
        settle();
        // The window is 12 rows high and stands at the bottom of 25, so its title is on row 13.
        std::string bar = device.rowText(13);
        EXPECT_EQ(bar.rfind("╔[■]", 0), 0u) << bar;
        EXPECT_NE(bar.find("[↓][↑]╗"), std::string::npos) << bar;
        EXPECT_NE(bar.find(" 2:24"), std::string::npos) << bar;
        EXPECT_TRUE(window.stop());
    }
}

TEST_F(FrameWindowTest, ClickingAnInactiveFrameActivatesItFirst)
{
    openFrame();
    HWND otherFrame = NULLHANDLE, otherClient = NULLHANDLE;
    WindowThread other([&] {
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        otherFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient", "Zweites", 0, NULLHANDLE, 0,
                                        &otherClient);
        // Shown without SWP_ACTIVATE, so the first frame remains active, which the check below
        // makes sure of. It covers columns 0 to 39 of rows 15 to 24.
        WinSetWindowPos(otherFrame, HWND_TOP, 0, 0, 320, 100, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    });
    settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
    messageLog().clear();

    device.click(5, 20); // inside the second frame's client
    settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), otherFrame);
    std::vector<ULONG> order = messageLog().messagesOf(otherClient);
    auto activate = std::find(order.begin(), order.end(), WM_ACTIVATE);
    auto press = std::find(order.begin(), order.end(), WM_BUTTON1DOWN);
    ASSERT_NE(activate, order.end());
    ASSERT_NE(press, order.end());
    // A client may rely on being active by the time it handles the press, so the order in the log
    // matters and not just that both messages came.
    EXPECT_LT(activate, press);
    EXPECT_EQ(messageLog().of(client, WM_ACTIVATE).size(), 1u); // deactivated
    EXPECT_TRUE(other.stop());
}

TEST_F(FrameWindowTest, ClipboardKeepsTheTextAndHandsItToTheDevice)
{
    const char text[] = "Zeile 1\r\nZeile 2\r\n";
    void* memory = nullptr;
    // Text goes to the clipboard as giveable shared memory, and its size includes the terminator.
    // WinSetClipbrdData hands the block over to the clipboard, so it is not freed here.
    ASSERT_EQ(DosAllocSharedMem(&memory, nullptr, sizeof text, PAG_COMMIT | PAG_WRITE | OBJ_GIVEABLE), NO_ERROR);
    std::memcpy(memory, text, sizeof text);
    ASSERT_TRUE(WinOpenClipbrd(NULLHANDLE));
    EXPECT_TRUE(WinEmptyClipbrd(NULLHANDLE));
    EXPECT_TRUE(WinSetClipbrdData(NULLHANDLE, reinterpret_cast<uintptr_t>(memory), CF_TEXT, CFI_POINTER));
    EXPECT_TRUE(WinCloseClipbrd(NULLHANDLE));
    // The text is on the device once the clipboard has been closed.
    EXPECT_EQ(device.clipboardText(), text);

    std::string seen;
    // Another thread has to find the text too. It is copied into the string while the clipboard is
    // open, because the pointer belongs to the clipboard.
    std::thread reader([&] {
        WinOpenClipbrd(NULLHANDLE);
        seen = reinterpret_cast<const char*>(WinQueryClipbrdData(NULLHANDLE, CF_TEXT));
        WinCloseClipbrd(NULLHANDLE);
    });
    reader.join();
    EXPECT_EQ(seen, text);
    EXPECT_FALSE(WinSetClipbrdData(NULLHANDLE, reinterpret_cast<uintptr_t>(text), CF_TEXT, CFI_POINTER));
}

TEST_F(FrameWindowTest, TheWheelStepsTheScrollBarOfTheFrameUnderThePointer)
{
    openFrame();
    HWND otherFrame = NULLHANDLE, otherClient = NULLHANDLE;
    WindowThread other([&] {
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        otherFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient", "Ohne Leiste", 0, NULLHANDLE, 0,
                                        &otherClient);
        // Covers columns 0 to 39 of rows 15 to 24. Cell (40, 5) is therefore over the first frame
        // and cell (5, 20) over this one.
        WinSetWindowPos(otherFrame, HWND_TOP, 0, 0, 320, 100, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    });
    settle();
    // The frame without a scroll bar is made active on purpose: the pointer decides who gets the
    // wheel, not the activation.
    WinSetActiveWindow(HWND_DESKTOP, otherFrame);
    settle();
    messageLog().clear();

    device.turnWheel(40, 5, false);
    device.turnWheel(40, 5, true);
    device.turnWheel(5, 20, false); // over the frame without a scroll bar
    settle();
    std::vector<USHORT> codes;
    for (const LoggedMessage& entry : messageLog().of(client, WM_VSCROLL)) {
        EXPECT_EQ(SHORT1FROMMP(entry.mp1), FID_VERTSCROLL);
        codes.push_back(SHORT2FROMMP(entry.mp2));
    }
    // Each turn is one line step closed by SB_ENDSCROLL. Just two pairs also show that the turn
    // over the other frame was not passed on to this one.
    std::vector<USHORT> expected{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL};
    EXPECT_EQ(codes, expected);
    EXPECT_TRUE(messageLog().of(otherClient, WM_VSCROLL).empty());
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), otherFrame); // the wheel activates nothing
    EXPECT_TRUE(other.stop());
}

TEST_F(FrameWindowTest, APlaceForALargerScreenIsFittedToIt)
{
    openFrame();
    struct Case {
        // The values stand in the order of SWP: flags, cy, cx, y, x.
        SWP asked;  // as WinSetWindowPos gets it: y, x from the bottom left
        SWP placed;
    } cases[] = {
        // The view window's 84 x 33 cells at the top left: shrunk to the screen.
        {{0, 330, 674, 250 - 330, 0, 0, 0}, {0, 250, 640, 0, 0, 0, 0}},
        // Too far right and below: moved in, the size kept.
        {{0, 100, 200, -40, 560, 0, 0}, {0, 100, 200, 0, 440, 0, 0}},
        // The cascade's last window at 80 x 25: moved in, then shrunk.
        {{0, 210, 674, 0, 48, 0, 0}, {0, 210, 640, 0, 0, 0, 0}},
    };
    // A frame is first shrunk if it is larger than the screen and moved only as far as needed. In
    // the second case 560 + 200 passes 640, so x becomes 640 - 200 = 440, and y goes from -40 to
    // 0.
    for (const Case& c : cases) {
        WinSetWindowPos(frame, HWND_TOP, c.asked.x, c.asked.y, c.asked.cx, c.asked.cy, SWP_MOVE | SWP_SIZE);
        SWP now;
        ASSERT_TRUE(WinQueryWindowPos(frame, &now));
        EXPECT_EQ(now.x, c.placed.x) << "asked x " << c.asked.x;
        EXPECT_EQ(now.y, c.placed.y) << "asked y " << c.asked.y;
        EXPECT_EQ(now.cx, c.placed.cx) << "asked cx " << c.asked.cx;
        EXPECT_EQ(now.cy, c.placed.cy) << "asked cy " << c.asked.cy;
    }
    // The first case on the screen: whole, with its scroll bars and buttons.
    WinSetWindowPos(frame, HWND_TOP, 0, 250 - 330, 674, 330, SWP_MOVE | SWP_SIZE);
    settle();
    // Seven cells from column 73 reach the last column, 79, so the title bar ends exactly at the
    // screen's edge.
    EXPECT_EQ(device.text(73, 0, 7), "[↓][↑]╗");
    EXPECT_EQ(device.text(79, 23, 1), "▼");
    EXPECT_EQ(device.text(78, 24, 2), "►╝");
}

TEST_F(FrameWindowTest, AShrinkingScreenKeepsTheFramesOnIt)
{
    openFrame();
    // 40 x 10 cells with the top left corner at column 30, row 10.
    WinSetWindowPos(frame, HWND_TOP, 240, 50, 320, 100, SWP_MOVE | SWP_SIZE);
    // 240 / 8 is column 30. The lower edge is 5 rows above the bottom and the frame is 10 rows
    // high, so it covers rows 10 to 19.
    settle();
    EXPECT_EQ(device.text(30, 10, 1), "╔");

    device.resize(60, 15); // it still fits: moved in
    settle();
    // 40 columns fit into 60 only from column 20 on, and 10 rows into 15 only from row 5 on.
    EXPECT_EQ(device.text(20, 5, 1), "╔");
    EXPECT_EQ(device.text(59, 14, 1), "╝");

    device.resize(30, 8); // too large: shrunk to the screen, all of it on it
    settle();
    EXPECT_EQ(device.text(0, 0, 1), "╔");
    EXPECT_NE(device.rowText(0).find("Testf"), std::string::npos);
    EXPECT_EQ(device.text(26, 0, 4), "[↑]╗");
    EXPECT_EQ(device.text(28, 7, 2), "►╝");
    SWP shrunk;
    ASSERT_TRUE(WinQueryWindowPos(client, &shrunk));
    EXPECT_EQ(shrunk.cx, 30 * 8 - 2 * 8); // the client follows, beside border and scroll bar

    device.resize(80, 25); // its size back, the top left corner where it was
    settle();
    // The remembered size of 40 x 10 returns, but not the old place: the corner stays at the top
    // left, where shrinking put it, and the opposite one is at column 39, row 9.
    EXPECT_EQ(device.text(0, 0, 1), "╔");
    EXPECT_EQ(device.text(39, 9, 1), "╝");

    device.resize(30, 8); // placed anew while shrunk: that size stays
    settle();
    // 20 x 8 cells, set by the program while the frame is shrunk. This replaces the remembered
    // size, so growing the screen again must not bring back 40 x 10.
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 160, 80, SWP_MOVE | SWP_SIZE);
    device.resize(80, 25);
    settle();
    EXPECT_EQ(device.text(19, 7, 1), "╝");
    // Here the corner of the 40 x 10 frame would stand if the old size had come back.
    EXPECT_EQ(device.text(39, 9, 1), " ");
}

// The terminal's thread resizes a frame while its own thread does too: the
// size posted from there must not undo the one given here since.
TEST_F(FrameWindowTest, ASizePostedFromAnotherThreadIsTheSizeTheWindowHasWhenItArrives)
{
    thread = std::make_unique<WindowThread>([this] {
        ULONG flags = standardFlags;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient", "Testfenster", CS_SIZEREDRAW, NULLHANDLE,
                                   100, &client);
        // join() fixes the order: the smaller size is set first, while the window's own thread is
        // still busy here and cannot handle what is posted to it. The call from the other thread
        // must not wait for this one, or both would hang.
        std::thread([this] { WinSetWindowPos(frame, HWND_TOP, 0, 0, 320, 100, SWP_MOVE | SWP_SIZE); }).join();
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 480, 150, SWP_MOVE | SWP_SIZE);
    });
    settle();
    SWP now;
    ASSERT_TRUE(WinQueryWindowPos(client, &now));
    // The second call wins, so the client is 480 pixels less two border columns wide, 464.
    EXPECT_EQ(now.cx, 480 - 2 * 8);
    std::vector<LoggedMessage> sizes = messageLog().of(client, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // The notice posted for 320 x 100 is handled after the larger size was set. If it carried its
    // old numbers, the client would end up believing in a width of 304.
    EXPECT_EQ(SHORT1FROMMP(sizes.back().mp2), now.cx) << "the last size the client was told";
    EXPECT_EQ(SHORT2FROMMP(sizes.back().mp2), now.cy);
}

TEST_F(FrameWindowTest, AMinimisedFrameStaysReachable)
{
    openFrame();
    SWP before;
    WinQueryWindowPos(frame, &before);
    // The minimise button of the title bar: an icon at the bottom left.
    device.click(74, 0);
    settle();
    // Three cells for the icon, a blank and the 11 letters of the title, on the last row of the
    // screen.
    EXPECT_EQ(device.text(0, 24, 15), "[↕] Testfenster");
    EXPECT_EQ(device.rowText(1).find("Datei"), std::string::npos);
    // There is no other frame to pass the activation to, so the icon keeps it, and the Enter below
    // can reach it.
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
    SWP icon;
    WinQueryWindowPos(frame, &icon);
    // fl tells the state of the window here and is how a minimised frame is recognised.
    EXPECT_TRUE(icon.fl & SWP_MINIMIZE);

    // Enter restores the active icon.
    device.pressKey(Key::Enter);
    settle();
    SWP after;
    WinQueryWindowPos(frame, &after);
    EXPECT_FALSE(after.fl & SWP_MINIMIZE);
    // Restoring has to bring back the size from before, not some default.
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    EXPECT_EQ(device.rowText(1).rfind("║ Datei", 0), 0u);

    // With another frame on top: Alt+F9 minimises, Alt+F6 goes round to
    // the icon, a click on it restores.
    HWND otherFrame = NULLHANDLE, otherClient = NULLHANDLE;
    WindowThread other([&] {
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        otherFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient", "Zweites", 0, NULLHANDLE, 0,
                                        &otherClient);
        // Placed 50 pixels up, on rows 10 to 19, so that it does not cover the icon on row 24.
        WinSetWindowPos(otherFrame, HWND_TOP, 0, 50, 320, 100, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    });
    settle();
    // The new frame took the activation, and Alt+F9 minimises whichever frame is active.
    WinSetActiveWindow(HWND_DESKTOP, frame);
    settle();
    device.pressKey(Key::F9, Alt);
    settle();
    // This time another frame is there, so minimising hands the activation on to it.
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), otherFrame);
    device.pressKey(Key::F6, Alt);
    settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
    // Column 5 of the bottom row is within the icon's title; a single click is enough.
    device.click(5, 24);
    settle();
    WinQueryWindowPos(frame, &after);
    EXPECT_FALSE(after.fl & SWP_MINIMIZE);
    EXPECT_EQ(after.cy, before.cy);
    EXPECT_TRUE(other.stop());
}

} // namespace
