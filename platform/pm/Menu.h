#pragma once

#include "platform/pm/Compositor.h"
#include "platform/pm/Window.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One item of a menu window. The text is code page 437 with '~' before the
// mnemonic and '\t' before the key shown at the right.
struct MenuEntry {
    USHORT id = 0;
    USHORT style = MIS_TEXT;
    USHORT attribute = 0;
    HWND submenu = NULLHANDLE;
    std::string text;

    bool selectable() const { return !(style & MIS_SEPARATOR) && !(attribute & MIA_DISABLED); }
};

// The items of a menu bar, drop-down or pop-up menu. The owner thread
// changes them through MM_* messages; the input thread reads them and moves
// the selection while the user works in the menu.
class MenuData : public ClassData {
public:
    explicit MenuData(bool actionBar) : isActionBar(actionBar) {}

    const bool isActionBar;
    // The frame's system menu: its items are posted as WM_SYSCOMMAND.
    bool isSystemMenu = false;
    mutable std::mutex lock;
    std::vector<MenuEntry> items;
    int selected = -1;
};

inline constexpr const char* menuClassName = "#4";

struct MenuTemplate;
// Creates a menu window and its submenus from a template.
HWND createMenu(HWND parent, HWND owner, const MenuTemplate& layout, bool actionBar, USHORT id);

// The text without '~' and without the key part; the key part alone.
std::string menuLabel(const std::string& text);
std::string menuKeyText(const std::string& text);
// The mnemonic in lower case (umlauts too), 0 when there is none.
unsigned char menuMnemonic(const std::string& text);
// A typed character as menuMnemonic gives it.
unsigned char foldMnemonic(unsigned char character);

// Column of a bar item and its width, in cells.
LONG barItemColumn(const std::vector<MenuEntry>& items, size_t index);
LONG barItemWidth(const MenuEntry& item);
// Size of a drop-down or pop-up menu in cells, frame included.
LONG dropDownColumns(const std::vector<MenuEntry>& items);
LONG dropDownRows(const std::vector<MenuEntry>& items);

// Where an open menu of `columns` x `rows` cells stands on a screen of
// `screenColumns` x `screenRows`: a drop-down below its bar item, whose
// first cell is at (column, row), moved in as far as the screen needs.
CellRect dropDownPlace(LONG column, LONG row, LONG columns, LONG rows, LONG screenColumns, LONG screenRows);

// A submenu opens beside its parent menu, outside the parent's border, its
// first item on the row of the parent's item `item`: on the right where
// the screen has room, else on the left. Where neither side has room but
// the two menus fit side by side, the parent moves as little as it must
// (`parentColumn`); where they do not, the submenu takes the side with more
// room and is moved in over the parent.
struct SubmenuPlace {
    CellRect submenu;
    LONG parentColumn;
};
SubmenuPlace submenuPlace(const CellRect& parent, int item, LONG columns, LONG rows, LONG screenColumns,
                          LONG screenRows);
