// Menu windows: menu bars, drop-downs and pop-up menus, their MM_*
// messages, loading them from templates and popping them up.

#include "platform/pm/Menu.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/CellPainter.h"
#include "platform/pm/Compositor.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/FrameWindow.h"
#include "platform/pm/MenuTemplate.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"
#include "platform/screen/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

using namespace CellGeometry;

namespace {

// Guards `templates`. WinLoadMenu copies a template out under it and lets go before it creates any
// window.
std::mutex templateLock;
std::map<ULONG, MenuTemplate> templates;

const LONG menuText = CLR_BLACK;
const LONG menuBack = CLR_PALEGRAY;
const LONG menuMnemonicColour = CLR_RED;
const LONG selectedText = CLR_WHITE;
const LONG selectedBack = CLR_BLACK;
const LONG selectedMnemonic = CLR_YELLOW;
const LONG disabledText = CLR_DARKGRAY;

// Paints the single row of a menu bar. The whole row is blanked first, so the cells right of the
// last item are cleared too. Columns come from barItemColumn, which MenuTracker::itemAt also uses,
// so what is drawn and what a click hits stay in step.
void paintBar(CellPainter& painter, const std::vector<MenuEntry>& items, int selected, LONG columns)
{
    painter.repeat(0, 0, columns, ' ', menuText, menuBack);
    for (size_t i = 0; i < items.size(); ++i) {
        bool chosen = int(i) == selected;
        LONG column = barItemColumn(items, i);
        painter.repeat(column, 0, barItemWidth(items[i]), ' ', menuText, chosen ? selectedBack : menuBack);
        painter.label(column + 1, 0, items[i].text, chosen ? selectedText : menuText, chosen ? selectedBack : menuBack,
                      chosen ? selectedMnemonic : menuMnemonicColour);
    }
}

// Paints a framed menu. Item i stands on row i + 1 because row 0 is the border;
// MenuTracker::itemAt and WinPopupMenu count on the same offset.
void paintDropDown(CellPainter& painter, const std::vector<MenuEntry>& items, int selected)
{
    LONG columns = dropDownColumns(items);
    LONG inner = columns - 2;
    painter.text(0, 0, "\xDA", menuText, menuBack);
    painter.repeat(1, 0, inner, 0xC4, menuText, menuBack);
    painter.text(columns - 1, 0, "\xBF", menuText, menuBack);
    for (size_t i = 0; i < items.size(); ++i) {
        LONG row = LONG(i) + 1;
        const MenuEntry& item = items[i];
        if (item.style & MIS_SEPARATOR) {
            painter.text(0, row, "\xC3", menuText, menuBack);
            painter.repeat(1, row, inner, 0xC4, menuText, menuBack);
            painter.text(columns - 1, row, "\xB4", menuText, menuBack);
            continue;
        }
        bool chosen = int(i) == selected;
        // Separators have been passed over by now, so an item that is not selectable here is a
        // disabled one. It keeps its dark text even under the highlight.
        LONG text = !item.selectable() ? disabledText : chosen ? selectedText : menuText;
        LONG back = chosen ? selectedBack : menuBack;
        painter.text(0, row, "\xB3", menuText, menuBack);
        painter.repeat(1, row, inner, ' ', text, back);
        painter.label(2, row, item.text, text, back, chosen ? selectedMnemonic : menuMnemonicColour);
        // An item that opens a submenu shows an arrow in place of key text; dropDownColumns
        // reckons one cell for it.
        std::string keys = (item.style & MIS_SUBMENU) ? std::string(1, '\x10') : menuKeyText(item.text);
        // Right-aligned, with one blank before the border. In a menu holding only "Open\tF3", 12
        // columns wide, F3 starts at 12 - 2 - 2 = 8, two blanks after the label in cells 2 to 5.
        painter.text(columns - 2 - LONG(keys.size()), row, keys, text, back);
        painter.text(columns - 1, row, "\xB3", menuText, menuBack);
    }
    painter.text(0, LONG(items.size()) + 1, "\xC0", menuText, menuBack);
    painter.repeat(1, LONG(items.size()) + 1, inner, 0xC4, menuText, menuBack);
    painter.text(columns - 1, LONG(items.size()) + 1, "\xD9", menuText, menuBack);
}

void paintMenu(HWND window)
{
    std::shared_ptr<MenuData> menu = classDataOf<MenuData>(window);
    RECTL update, whole;
    // Begin and end are paired even when the window has no menu data, since a WM_PAINT that
    // validates nothing would come again.
    HPS space = WinBeginPaint(window, NULLHANDLE, &update);
    if (menu && WinQueryWindowRect(window, &whole)) {
        std::vector<MenuEntry> items;
        int selected;
        {
            // The input thread may move the selection meanwhile, so items and selection are copied
            // together and painted without the lock.
            std::lock_guard<std::mutex> hold(menu->lock);
            items = menu->items;
            selected = menu->selected;
        }
        CellPainter painter(space, whole.yTop);
        if (menu->isActionBar)
            paintBar(painter, items, selected, cellsFor(whole.xRight, cellWidth));
        else
            paintDropDown(painter, items, selected);
    }
    WinEndPaint(space);
}

// A drop-down's size follows its items.
void fitDropDown(HWND window)
{
    std::shared_ptr<MenuData> menu = classDataOf<MenuData>(window);
    if (!menu || menu->isActionBar)
        return;
    LONG columns, rows;
    {
        std::lock_guard<std::mutex> hold(menu->lock);
        columns = dropDownColumns(menu->items);
        rows = dropDownRows(menu->items);
    }
    // SWP_SIZE alone leaves the position as it is: showMenu and WinPopupMenu work out y from the
    // height when they place the menu.
    WinSetWindowPos(window, NULLHANDLE, 0, 0, columns * cellWidth, rows * cellHeight, SWP_SIZE);
    WinInvalidateRect(window, nullptr, FALSE);
}

// Looks through this menu's own items first and asks the submenus only when none matches. `item`
// may be null when the caller just wants to know whether the id exists. For a match in a submenu,
// the position filled in is the one within that submenu.
MRESULT queryItem(HWND window, MenuData& menu, USHORT id, bool searchSubmenus, MENUITEM* item)
{
    std::vector<HWND> submenus;
    {
        std::lock_guard<std::mutex> hold(menu.lock);
        for (size_t i = 0; i < menu.items.size(); ++i) {
            const MenuEntry& entry = menu.items[i];
            if (entry.id == id && !(entry.style & MIS_SEPARATOR)) {
                if (item)
                    *item = MENUITEM{SHORT(i), entry.style, entry.attribute, entry.id, entry.submenu, 0};
                return TRUE;
            }
            if (entry.submenu)
                submenus.push_back(entry.submenu);
        }
    }
    (void)window;
    // Each submenu is asked with TRUE, so the search goes down the whole tree. The lock is
    // released by now, as WinSendMsg waits for an answer and the input thread needs the lock
    // meanwhile.
    if (searchSubmenus)
        for (HWND submenu : submenus)
            if (WinSendMsg(submenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(item)))
                return TRUE;
    return FALSE;
}

// Adds an item and returns the position it got, or MIT_ERROR without an item. The text is stored
// as it comes, so it must already be code page 437; a null text becomes an empty one.
MRESULT insertItem(HWND window, MenuData& menu, const MENUITEM* item, const char* text)
{
    if (!item)
        return MRESULT(LONG(MIT_ERROR));
    SHORT position;
    {
        std::lock_guard<std::mutex> hold(menu.lock);
        // A negative position or one past the end appends: with three items, -1 and 7 both give 3,
        // while 1 puts the item before the second.
        size_t at = item->iPosition < 0 || size_t(item->iPosition) > menu.items.size() ? menu.items.size()
                                                                                       : size_t(item->iPosition);
        menu.items.insert(menu.items.begin() + long(at),
                          MenuEntry{item->id, item->afStyle, item->afAttribute, item->hwndSubMenu, text ? text : ""});
        position = SHORT(at);
    }
    fitDropDown(window);
    // Needed for a menu bar, where fitDropDown returns before it invalidates anything.
    WinInvalidateRect(window, nullptr, FALSE);
    return MRFROMSHORT(USHORT(position));
}

// Removes the first item with this id, separators excepted, and destroys its submenu window. The
// result is the number of items left in this menu, even when the item was looked for in the
// submenus.
MRESULT deleteItem(HWND window, MenuData& menu, USHORT id, bool searchSubmenus)
{
    HWND doomed = NULLHANDLE;
    bool found = false;
    std::vector<HWND> submenus;
    size_t remaining;
    {
        std::lock_guard<std::mutex> hold(menu.lock);
        auto it = std::find_if(menu.items.begin(), menu.items.end(), [&](const MenuEntry& entry) {
            return entry.id == id && !(entry.style & MIS_SEPARATOR);
        });
        if (it != menu.items.end()) {
            doomed = it->submenu;
            menu.items.erase(it);
            // The positions after the erased item have shifted, so an old index could highlight a
            // different item.
            menu.selected = -1;
            found = true;
        } else {
            for (const MenuEntry& entry : menu.items)
                if (entry.submenu)
                    submenus.push_back(entry.submenu);
        }
        remaining = menu.items.size();
    }
    // Destroyed only once its entry is gone and the lock is free, so no reader finds the handle in
    // the list afterwards.
    if (doomed)
        WinDestroyWindow(doomed);
    if (found) {
        fitDropDown(window);
        WinInvalidateRect(window, nullptr, FALSE);
    } else if (searchSubmenus) {
        for (HWND submenu : submenus)
            WinSendMsg(submenu, MM_DELETEITEM, MPFROM2SHORT(id, TRUE), 0);
    }
    return MRFROMSHORT(USHORT(remaining));
}

// Copies the text as stored, '~' and '\t' included, and returns its length without the terminator.
// Without a match, a buffer or room in it the result is 0.
MRESULT itemText(MenuData& menu, USHORT id, USHORT capacity, char* buffer)
{
    std::lock_guard<std::mutex> hold(menu.lock);
    for (const MenuEntry& entry : menu.items)
        if (entry.id == id && buffer && capacity > 0) {
            // One byte is kept for the terminator: with a capacity of 5, "Save As" gives "Save"
            // and 4.
            size_t length = std::min<size_t>(entry.text.size(), capacity - 1);
            std::memcpy(buffer, entry.text.data(), length);
            buffer[length] = '\0';
            return MRFROMSHORT(USHORT(length));
        }
    return 0;
}

MRESULT menuProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    std::shared_ptr<MenuData> menu = classDataOf<MenuData>(window);
    // createMenu attaches the data after the window exists, so the messages sent during creation
    // arrive here without it. The shared pointer also keeps the data alive until the message is
    // done, even if the window goes away.
    if (!menu)
        return WinDefWindowProc(window, message, mp1, mp2);
    switch (message) {
    case WM_PAINT:
        paintMenu(window);
        return 0;
    case MM_QUERYITEM:
        return queryItem(window, *menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), static_cast<MENUITEM*>(PVOIDFROMMP(mp2)));
    case MM_INSERTITEM:
        return insertItem(window, *menu, static_cast<const MENUITEM*>(PVOIDFROMMP(mp1)),
                          static_cast<const char*>(PVOIDFROMMP(mp2)));
    case MM_DELETEITEM:
        return deleteItem(window, *menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
    case MM_QUERYITEMCOUNT: {
        std::lock_guard<std::mutex> hold(menu->lock);
        return MRFROMSHORT(USHORT(menu->items.size()));
    }
    case MM_QUERYITEMTEXT:
        return itemText(*menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), static_cast<char*>(PVOIDFROMMP(mp2)));
    case MM_ITEMIDFROMPOSITION: {
        std::lock_guard<std::mutex> hold(menu->lock);
        size_t index = SHORT1FROMMP(mp1);
        // The position is read as an unsigned 16-bit number, so -1 arrives as 65535 and ends as
        // MIT_ERROR like other positions past the end.
        return index < menu->items.size() ? MRFROMSHORT(menu->items[index].id) : MRFROMSHORT(USHORT(MIT_ERROR));
    }
    default:
        return WinDefWindowProc(window, message, mp1, mp2);
    }
}

// Menus may be created on several threads; call_once lets one of them register the class and makes
// the others wait until that is done.
void registerMenuClass()
{
    static std::once_flag once;
    std::call_once(once, [] { WinRegisterClass(NULLHANDLE, menuClassName, menuProcedure, 0, 4); });
}

} // namespace

// Creates the window first, because it is the owner of its submenus, then the submenus by
// recursion, and attaches the finished item list last. Submenus are children of the desktop, so
// the frame does not clip them, and stay hidden until MenuTracker shows them. Returns NULLHANDLE
// when the window itself can't be created.
HWND createMenu(HWND parent, HWND owner, const MenuTemplate& layout, bool actionBar, USHORT id)
{
    registerMenuClass();
    auto menu = std::make_shared<MenuData>(actionBar);
    std::vector<MenuEntry> entries;
    for (const MenuTemplate& item : layout.items)
        entries.push_back(MenuEntry{item.id, item.style, item.attribute, NULLHANDLE, utf8ToCp437(item.text)});
    // A bar starts with no width; WinLoadMenu has the frame laid out again once it exists.
    LONG columns = actionBar ? 0 : dropDownColumns(entries), rows = actionBar ? 1 : dropDownRows(entries);
    HWND window = WinCreateWindow(parent, menuClassName, "", actionBar ? WS_VISIBLE : 0, 0, 0, columns * cellWidth,
                                  rows * cellHeight, owner, HWND_TOP, id, nullptr, nullptr);
    if (!window)
        return NULLHANDLE;
    for (size_t i = 0; i < layout.items.size(); ++i)
        if (!layout.items[i].items.empty()) {
            // Children in the template decide: the flag is set even where the template's style
            // lacks it.
            entries[i].style |= MIS_SUBMENU;
            entries[i].submenu = createMenu(HWND_DESKTOP, window, layout.items[i], false, layout.items[i].id);
        }
    // The list is complete before attachClassData makes it reachable, so other threads don't see a
    // half-built menu.
    menu->items = std::move(entries);
    attachClassData(window, menu);
    return window;
}

// Gives what is shown and measured: "~Open\tF3" becomes "Open", whose four characters count for
// the widths.
std::string menuLabel(const std::string& text)
{
    std::string label;
    for (char character : text) {
        if (character == '\t')
            break;
        if (character != '~')
            label += character;
    }
    return label;
}

std::string menuKeyText(const std::string& text)
{
    size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// Both sides of a mnemonic comparison go through here. tolower is kept to the ASCII half, as its
// result for higher codes depends on the C locale; the three umlauts are mapped by hand and other
// high codes stay as they are.
unsigned char foldMnemonic(unsigned char character)
{
    switch (character) {
    case 0x8E: return 0x84; // Ä
    case 0x99: return 0x94; // Ö
    case 0x9A: return 0x81; // Ü
    default: return character < 0x80 ? static_cast<unsigned char>(std::tolower(character)) : character;
    }
}

unsigned char menuMnemonic(const std::string& text)
{
    size_t tilde = text.find('~');
    // A '~' at the very end marks no character, so it counts as no mnemonic.
    if (tilde == std::string::npos || tilde + 1 >= text.size())
        return 0;
    return foldMnemonic(static_cast<unsigned char>(text[tilde + 1]));
}

// The label with one blank on each side, so "File" takes 6 cells.
LONG barItemWidth(const MenuEntry& item)
{
    return LONG(menuLabel(item.text).size()) + 2;
}

// Adds up the widths of the items before `index`: after "File" and "Edit" the third item starts at
// 12. An index past the end gives the column after the last item.
LONG barItemColumn(const std::vector<MenuEntry>& items, size_t index)
{
    LONG column = 0;
    for (size_t i = 0; i < index && i < items.size(); ++i)
        column += barItemWidth(items[i]);
    return column;
}

// The keys stand in a column at the right edge, two blanks after the
// longest label that has one; a longer label without a key (a view's
// title) may reach into that column.
LONG dropDownColumns(const std::vector<MenuEntry>& items)
{
    size_t label = 0, keys = 0, keyless = 0;
    for (const MenuEntry& item : items) {
        const size_t itemKeys = (item.style & MIS_SUBMENU) ? size_t(1) : menuKeyText(item.text).size();
        const size_t length = menuLabel(item.text).size();
        if (itemKeys) {
            label = std::max(label, length);
            keys = std::max(keys, itemKeys);
        } else {
            keyless = std::max(keyless, length);
        }
    }
    // The 4 are a border and a blank on each side. "Open\tF3" needs 4 + 2 + 2 = 8, so 12 columns;
    // beside it a keyless label of 9 characters makes the menu 13 wide.
    return LONG(std::max(label + (keys ? keys + 2 : 0), keyless)) + 4;
}

LONG dropDownRows(const std::vector<MenuEntry>& items)
{
    return LONG(items.size()) + 2;
}

namespace {

// The first cell of `size` cells that starts at `start` if it can and ends
// inside `room`; 0 when it is larger.
LONG fitted(LONG start, LONG size, LONG room)
{
    // In a room of 80, 20 cells wanted at 70 start at 60; 90 cells would give -10 and start at 0.
    return std::max<LONG>(0, std::min(start, room - size));
}

} // namespace

CellRect dropDownPlace(LONG column, LONG row, LONG columns, LONG rows, LONG screenColumns, LONG screenRows)
{
    return {fitted(column, columns, screenColumns), fitted(row, rows, screenRows), columns, rows};
}

SubmenuPlace submenuPlace(const CellRect& parent, int item, LONG columns, LONG rows, LONG screenColumns,
                          LONG screenRows)
{
    // Both menus have a border row on top, so starting on row parent.row + item puts the first
    // item level with the parent's item.
    const LONG row = fitted(parent.row + item, rows, screenRows);
    const LONG roomRight = screenColumns - parent.column - parent.columns, roomLeft = parent.column;
    // On 80 columns a parent at 50, 20 wide, leaves 10 on the right and 50 on the left, so a
    // submenu of 15 opens on the left at 35.
    if (columns <= roomRight)
        return {{parent.column + parent.columns, row, columns, rows}, parent.column};
    if (columns <= roomLeft)
        return {{parent.column - columns, row, columns, rows}, parent.column};
    if (parent.columns + columns <= screenColumns) {
        // The parent moves left to make room on its right, or right to
        // make room on its left, whichever is the shorter way.
        const LONG leftward = columns - roomRight, rightward = columns - roomLeft;
        // A parent at 30, 30 wide, with a submenu of 40 on 80 columns would have to move 20 left
        // or 10 right. It goes right to 40 and the submenu fills 0 to 39. A tie moves it left.
        if (leftward <= rightward)
            return {{screenColumns - columns, row, columns, rows}, parent.column - leftward};
        return {{0, row, columns, rows}, parent.column + rightward};
    }
    // A parent at 10, 50 wide, has 20 free on the right and 10 on the left. A submenu of 40 is
    // wanted at 60 and moved in to 40, over the parent's last 20 columns.
    const bool onRight = roomRight >= roomLeft;
    return {{fitted(onRight ? parent.column + parent.columns : parent.column - columns, columns, screenColumns), row,
             columns, rows},
            parent.column};
}

// Menus already loaded keep their items, since createMenu copies what it needs; a replacement
// shows at the next WinLoadMenu.
bool registerMenuTemplate(ULONG resourceId, MenuTemplate menu)
{
    std::lock_guard<std::mutex> hold(templateLock);
    templates[resourceId] = std::move(menu);
    return true;
}

// On a frame the template becomes its menu bar under FID_MENU; on another window it becomes a
// hidden pop-up for WinPopupMenu. An unknown template or owner gives NULLHANDLE. The module handle
// plays no part.
HWND WinLoadMenu(HWND frameOrOwner, HMODULE, ULONG id)
{
    MenuTemplate layout;
    {
        std::lock_guard<std::mutex> hold(templateLock);
        auto found = templates.find(id);
        if (found == templates.end())
            return NULLHANDLE;
        // A copy, because another thread may replace the template while the windows are being
        // created.
        layout = found->second;
    }
    std::shared_ptr<Window> owner = windowManager().find(frameOrOwner);
    if (!owner)
        return NULLHANDLE;
    if (isFrame(*owner)) {
        HWND bar = createMenu(frameOrOwner, frameOrOwner, layout, true, FID_MENU);
        if (bar)
            relayoutFrame(frameOrOwner);
        return bar;
    }
    return createMenu(HWND_DESKTOP, frameOrOwner, layout, false, USHORT(id));
}

// Places the menu and returns at once; the tracking starts later, from the posted call, and the
// choice reaches `owner` as a posted message. Menu bars are refused.
BOOL WinPopupMenu(HWND parent, HWND owner, HWND menuWindow, LONG x, LONG y, LONG itemId, ULONG flags)
{
    std::shared_ptr<MenuData> menu = classDataOf<MenuData>(menuWindow);
    Desktop* desktop = currentDesktop();
    POINTL point{x, y};
    if (!menu || menu->isActionBar || !desktop || !WinMapWindowPoints(parent, HWND_DESKTOP, &point, 1))
        return FALSE;
    int index = -1;
    LONG columns, rows;
    {
        std::lock_guard<std::mutex> hold(menu->lock);
        columns = dropDownColumns(menu->items);
        rows = dropDownRows(menu->items);
        if (flags & PU_POSITIONONITEM)
            for (size_t i = 0; i < menu->items.size(); ++i)
                if (menu->items[i].id == itemId)
                    index = int(i);
    }
    LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // With an item given, the menu shifts so that this item lies at the point: one column for the
    // left border, and the top border plus the items above it. For index 2 the top is 3 rows
    // higher.
    LONG left = columnOf(point.x) - (index >= 0 ? 1 : 0);
    LONG top = rowOf(point.y, screenHeight) - (index >= 0 ? index + 1 : 0);
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // menu wider than the screen then starts at column 0.
    if (flags & PU_HCONSTRAIN)
        left = std::clamp(left, 0, std::max(0, cellsFor(screenWidth, cellWidth) - columns));
    if (flags & PU_VCONSTRAIN)
        top = std::clamp(top, 0, std::max(0, cellsFor(screenHeight, cellHeight) - rows));
    {
        LockedWindow window(menuWindow);
        window->owner = owner;
        window->x = left * cellWidth;
        // y is the bottom edge, counted from the bottom of the screen. At a height of 250 with
        // rows of 10, a menu of 5 rows at row 3 gets 250 - 80 = 170.
        window->y = screenHeight - (top + rows) * cellHeight;
    }
    // The tracker is the one the input router uses, and it takes no lock for its list of open
    // menus, so the start is handed over instead of being made on the caller's thread.
    desktop->post([desktop, menuWindow, owner, index, flags] {
        desktop->router().menus().startPopup(menuWindow, owner, index, flags);
    });
    return TRUE;
}
