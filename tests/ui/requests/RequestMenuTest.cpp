/*
 * Pins down the request window's menu and its keyboard shortcuts. One test flattens the live menu
 * of an open window into a single string and compares it with the expected one; the other loads
 * the accelerator table by itself and translates keys through it without a window. The shortcut
 * names in the menu texts are only text, so the two tests together keep what the menu promises in
 * step with what the keys do.
 */
#include "platform/pm/AccelTable.h"
#include "platform/screen/CodePage.h"
#include "resources/CommandIds.h"
#include "resources/accelerators/AccelTableIds.h"
#include "resources/menus/MenuIds.h"

#include "RequestWindowFixture.h"

namespace {

class RequestMenuTest : public RequestWindowFixture {
protected:
    // "id text|id text|-|..." for the items of a menu, in their order; a
    // separator is "-", a submenu its text followed by its items in braces.
    std::string itemsOf(HWND menu)
    {
        // Items are found by position but queried by id, with FALSE keeping the query to this menu
        // level; the submenus are reached by the recursion below instead.
        std::string items;
        const auto count = SHORT1FROMMP(WinSendMsg(menu, MM_QUERYITEMCOUNT, 0, 0));
        for (USHORT position = 0; position < count; ++position) {
            const auto id = SHORT1FROMMP(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(position), 0));
            // Zeroed, so that an item without a submenu ends the recursion here.
            MENUITEM item{};
            WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item));
            char text[100] = "";
            WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
            items += position ? "|" : "";
            items += id == 0 ? "-" : std::to_string(id) + " " + text; // separators have no id
            if (item.hwndSubMenu)
                items += "{" + itemsOf(item.hwndSubMenu) + "}";
        }
        return items;
    }
};

TEST_F(RequestMenuTest, TheMenuHoldsTheItemsAndTextsOfTheRequestWindow)
{
    openRequestWindow();
    // The menu texts are in code page 437, so the literal has to be converted for the "Ü" of
    // "Überlappen" to match. The shortcut after the tab is part of the item's text.
    const std::string expected = utf8ToCp437(
        "5102 ~Datei{5108 Request-Liste ~Speichern...\tF2|"
        "5133 ~Markierte Requests als Request-Liste Speichern...\tSHIFT+F2|5131 Request-Liste ~Laden...\tF3|-|"
        "5100 Zarvo/2 beenden\tALT+X}|"
        "5117 ~Request{5130 Request ~speichern\tEINF|5129 Request ver~werfen\tENTF|"
        "5134 ~Markierte Requests speichern\tSTRG+EINF|5135 Markierte Requests ~verwerfen\tSTRG+ENTF|"
        "5125 Request ma~rkieren/demarkieren\tLEERTASTE|5126 Alle Requests ~markieren\t+|"
        "5127 Alle Requests ~demarkieren\t-}|"
        "5136 ~Fenster{5115 FileListe\tF11|5112 ~Hauptfenster\tF12|5161 Request-~Verlauf\tSTRG+R|-|"
        "5137 Fenster ~anordnen{5138 ~Überlappen\tF9|5139 ~Kacheln\tF10}|-}");
    EXPECT_EQ(itemsOf(WinWindowFromID(window().frameWindow, FID_MENU)), expected);
}

TEST_F(RequestMenuTest, TheAcceleratorTableHoldsExactlyTheKeysOfTheCommands)
{
    HACCEL table = WinLoadAccelTable(NULLHANDLE, NULLHANDLE, requestAccelTable);
    ASSERT_NE(table, NULLHANDLE);
    // Function keys count up from VK_F1, so VK_F1 + 1 is F2 and VK_F1 + 10 is F11. ALT+X needs two
    // rows, as SHIFT changes both the flags and the character. The last four rows are keys that
    // must do nothing, such as "x" without ALT or Insert with SHIFT.
    const struct {
        USHORT flags;
        USHORT character;
        USHORT virtualKey;
        USHORT command; // 0: no command
    } keys[] = {
        {KC_VIRTUALKEY, 0, VK_F1 + 1, saveListCommand},
        {KC_VIRTUALKEY | KC_SHIFT, 0, VK_F1 + 1, saveMarkedAsRequestListCommand},
        {KC_VIRTUALKEY, 0, VK_F1 + 2, loadRequestListCommand},
        {KC_CHAR | KC_ALT, 'x', 0, exitCommand},
        {KC_CHAR | KC_ALT | KC_SHIFT, 'X', 0, exitCommand},
        {KC_VIRTUALKEY, 0, VK_INSERT, writeRequestCommand},
        {KC_VIRTUALKEY, 0, VK_DELETE, discardRequestCommand},
        {KC_VIRTUALKEY | KC_CTRL, 0, VK_INSERT, writeMarkedRequestsCommand},
        {KC_VIRTUALKEY | KC_CTRL, 0, VK_DELETE, discardMarkedRequestsCommand},
        {KC_VIRTUALKEY | KC_CHAR, ' ', VK_SPACE, toggleMarkCommand},
        {KC_CHAR, '+', 0, markAllCommand},
        {KC_CHAR, '-', 0, unmarkAllCommand},
        {KC_VIRTUALKEY, 0, VK_F1 + 10, jumpToSourceCommand},
        {KC_VIRTUALKEY, 0, VK_F1 + 11, showMainWindowCommand},
        {KC_VIRTUALKEY, 0, VK_F1 + 8, cascadeWindowsCommand},
        {KC_VIRTUALKEY, 0, VK_F1 + 9, tileWindowsCommand},
        {KC_CHAR | KC_CTRL, 'r', 0, showHistoryWindowCommand},
        {KC_CHAR, 'x', 0, 0},
        {KC_VIRTUALKEY | KC_SHIFT, 0, VK_INSERT, 0},
        {KC_VIRTUALKEY | KC_CTRL, 0, VK_F1 + 6, 0},
        {KC_VIRTUALKEY, 0, VK_F1 + 6, 0},
    };
    for (const auto& key : keys) {
        // Reset for each key, so that a key without a command can't pass or fail on the result of
        // the one before.
        USHORT command = 0;
        translateAccel(table, key.flags, key.character, key.virtualKey, command);
        EXPECT_EQ(command, key.command) << "flags " << key.flags << " character " << key.character << " key "
                                        << key.virtualKey;
    }
}

} // namespace
