#pragma once

#include "platform/pm/PmTypes.h"

#include <string>
#include <vector>

// A menu as the program's resources describe it. Texts are UTF-8 and are
// turned into code page 437 when the menu is loaded; '~' marks the
// mnemonic, '\t' starts the key shown at the right. The root's items are
// the menu's top level.
struct MenuTemplate {
    USHORT id = 0;
    USHORT style = MIS_TEXT;
    USHORT attribute = 0;
    std::string text;
    std::vector<MenuTemplate> items;
};

inline MenuTemplate menuItem(USHORT id, std::string text)
{
    return MenuTemplate{id, MIS_TEXT, 0, std::move(text), {}};
}

inline MenuTemplate menuSeparator()
{
    return MenuTemplate{0, MIS_SEPARATOR, 0, {}, {}};
}

inline MenuTemplate submenu(USHORT id, std::string text, std::vector<MenuTemplate> items)
{
    return MenuTemplate{id, USHORT(MIS_TEXT | MIS_SUBMENU), 0, std::move(text), std::move(items)};
}

// Registers a menu under its resource id (replacing an earlier one).
bool registerMenuTemplate(ULONG resourceId, MenuTemplate menu);
