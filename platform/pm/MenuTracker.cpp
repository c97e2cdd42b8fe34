/*
 * Follows the user through open menus, by key and mouse, until an item is chosen or the menu is
 * dismissed. `levels` lists the open menu windows from the bar or pop-up at 0 to the deepest
 * submenu, and is empty when no menu is open. startBar and startPopup fill it, openSubmenu and
 * closeFrom grow and shrink it, and cancel empties it; the key handler needs it filled. The
 * highlight lives in each window's MenuData, shared with the painting code under its lock. A
 * choice closes everything and is posted to the owner.
 */
#include "platform/pm/MenuTracker.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/Compositor.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Menu.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

#include <algorithm>
#include <cctype>

using namespace CellGeometry;

namespace {

void repaint(HWND menu)
{
    if (LockedWindow window(menu); window)
        windowManager().invalidate(*window, nullptr, false);
}

// Shows a drop-down or pop-up with its top left cell at (column, row), or
// where it stands when column is negative.
void showMenu(HWND menu, LONG column, LONG row)
{
    LockedWindow window(menu);
    if (!window)
        return;
    if (column >= 0) {
        LONG screenHeight = windowManager().window(HWND_DESKTOP)->cy;
        window->x = column * cellWidth;
        // Rows count from the top, y from the bottom: on a screen 250 high, a menu 70 high at row
        // 2 gets 250 - 20 - 70 = 160.
        window->y = screenHeight - row * cellHeight - window->cy;
    }
    window->style |= WS_VISIBLE;
    // Brings a submenu above its parent, which it may have to overlap.
    windowManager().raise(*window);
    windowManager().invalidate(*window, nullptr, false);
    if (Desktop* desktop = currentDesktop())
        desktop->markDirty();
}

void hideMenu(HWND menu)
{
    if (LockedWindow window(menu); window) {
        // Only hidden, not destroyed: the same window is shown again the next time the item opens.
        window->style &= ~WS_VISIBLE;
        if (Desktop* desktop = currentDesktop())
            desktop->markDirty();
    }
}

bool cellRectOf(HWND menu, CellRect& cells)
{
    LockedWindow window(menu);
    if (!window)
        return false;
    cells = screenCellsOf(*window);
    return true;
}

// Returns a copy, so the caller can use it without the lock. An index of -1 or past the end gives
// a default entry, which has no submenu.
MenuEntry entryAt(HWND menu, int index)
{
    std::shared_ptr<MenuData> data = classDataOf<MenuData>(menu);
    if (!data)
        return {};
    std::lock_guard<std::mutex> hold(data->lock);
    return index >= 0 && size_t(index) < data->items.size() ? data->items[size_t(index)] : MenuEntry{};
}

} // namespace

int MenuTracker::selectedAt(size_t level) const
{
    std::shared_ptr<MenuData> data = classDataOf<MenuData>(levels[level]);
    if (!data)
        return -1;
    std::lock_guard<std::mutex> hold(data->lock);
    return data->selected;
}

void MenuTracker::select(size_t level, int index)
{
    std::shared_ptr<MenuData> data = classDataOf<MenuData>(levels[level]);
    if (!data)
        return;
    {
        std::lock_guard<std::mutex> hold(data->lock);
        // An unchanged selection needs no repaint, as when the pointer moves within one item.
        if (data->selected == index)
            return;
        data->selected = index;
    }
    // Done after the menu's lock is released, so that lock and the window lock are not held
    // together.
    repaint(levels[level]);
}

void MenuTracker::moveSelection(size_t level, int step)
{
    std::shared_ptr<MenuData> data = classDataOf<MenuData>(levels[level]);
    if (!data)
        return;
    int next = -1;
    {
        std::lock_guard<std::mutex> hold(data->lock);
        int count = int(data->items.size());
        // With nothing selected, stepping back starts from one past the end and so reaches the
        // last item; stepping forward from -1 reaches the first.
        int at = data->selected < 0 && step < 0 ? count : data->selected;
        for (int tried = 0; tried < count; ++tried) {
            // C++ keeps the sign in %, so `count` is added before the second one: with 5 items, 0
            // - 1 gives 4 and 4 + 1 gives 0. At most `count` tries are made, so a menu without
            // selectable items ends the loop and keeps its selection.
            at = ((at + step) % count + count) % count;
            if (data->items[size_t(at)].selectable()) {
                next = at;
                break;
            }
        }
    }
    if (next >= 0)
        select(level, next);
}

// Ends whatever menu is open before taking over `levels`; select indexes that list, so it must be
// set first.
void MenuTracker::startBar(HWND bar, int index, bool openDropDown)
{
    cancel();
    levels = {bar};
    rootIsBar = true;
    owner = WinQueryWindow(bar, QW_OWNER);
    select(0, index);
    if (openDropDown)
        openSubmenu(0);
}

void MenuTracker::startPopup(HWND popup, HWND popupOwner, int index, ULONG flags)
{
    cancel();
    levels = {popup};
    rootIsBar = false;
    owner = popupOwner;
    popupFlags = flags;
    // The button that opened the pop-up may still be down. Until the pointer moves or a button is
    // pressed, its release must not choose the item under it.
    pointerMoved = false;
    // The negative column keeps the position WinPopupMenu has set.
    showMenu(popup, -1, 0);
    select(0, index);
}

// Closes from the deepest level up and clears the root's highlight while `levels` still names it.
// A bar stays visible as part of its frame; a pop-up is hidden.
void MenuTracker::cancel()
{
    if (levels.empty())
        return;
    closeFrom(1);
    select(0, -1);
    if (!rootIsBar)
        hideMenu(levels[0]);
    levels.clear();
}

// The root is kept even for level 0; cancel deals with it. Clearing each highlight lets
// moveSelection start at the first item when the menu opens again.
void MenuTracker::closeFrom(size_t level)
{
    while (levels.size() > level && levels.size() > 1) {
        select(levels.size() - 1, -1);
        hideMenu(levels.back());
        levels.pop_back();
    }
}

// Opens the submenu of the item highlighted at `level`, replacing one already open there, and
// highlights its first selectable item. False, with nothing changed so far, when the item has no
// submenu or is disabled, or a window is gone.
bool MenuTracker::openSubmenu(size_t level)
{
    int index = selectedAt(level);
    MenuEntry item = entryAt(levels[level], index);
    CellRect parent, own;
    if (!item.submenu || (item.attribute & MIA_DISABLED) || !cellRectOf(levels[level], parent) ||
        !cellRectOf(item.submenu, own))
        return false;
    closeFrom(level + 1);
    LONG screenColumns = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / cellWidth;
    LONG screenRows = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) / cellHeight;
    CellRect place;
    if (level == 0 && rootIsBar) {
        std::shared_ptr<MenuData> bar = classDataOf<MenuData>(levels[0]);
        if (!bar)
            return false;
        std::lock_guard<std::mutex> hold(bar->lock);
        place = dropDownPlace(parent.column + barItemColumn(bar->items, size_t(index)), parent.row + 1, own.columns,
                              own.rows, screenColumns, screenRows);
    } else {
        SubmenuPlace beside = submenuPlace(parent, index, own.columns, own.rows, screenColumns, screenRows);
        // submenuPlace may ask the parent to give way; it is shown again at its new column on the
        // same row.
        if (beside.parentColumn != parent.column)
            showMenu(levels[level], beside.parentColumn, parent.row);
        place = beside.submenu;
    }
    showMenu(item.submenu, place.column, place.row);
    levels.push_back(item.submenu);
    // Works on the level just pushed, so it has to come after the push.
    moveSelection(levels.size() - 1, 1);
    return true;
}

void MenuTracker::choose(size_t level)
{
    MenuEntry item = entryAt(levels[level], selectedAt(level));
    if (!item.selectable())
        return;
    if (item.submenu) {
        openSubmenu(level);
        return;
    }
    // Target and message are settled before cancel, which empties `levels`; the command is posted
    // once the menus are closed, so the owner may open another one in answer.
    HWND target = owner;
    std::shared_ptr<MenuData> root = classDataOf<MenuData>(levels[0]);
    ULONG message = root && root->isSystemMenu ? WM_SYSCOMMAND : WM_COMMAND;
    cancel();
    postInput(target, message, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, TRUE));
}

// A letter that one item holds chooses it; one that several hold moves the
// highlight to the next of them, round, and chooses nothing (Enter does).
void MenuTracker::chooseMnemonic(unsigned char character)
{
    size_t level = levels.size() - 1;
    std::shared_ptr<MenuData> data = classDataOf<MenuData>(levels[level]);
    if (!data)
        return;
    std::vector<int> holders;
    int current;
    {
        std::lock_guard<std::mutex> hold(data->lock);
        for (size_t i = 0; i < data->items.size(); ++i)
            if (data->items[i].selectable() && menuMnemonic(data->items[i].text) == foldMnemonic(character))
                holders.push_back(int(i));
        current = data->selected;
    }
    if (holders.empty())
        return;
    // The holders are in ascending order. With 1, 4 and 6, the highlight goes from 4 to 6, from 6
    // back to 1, and to 1 when nothing is selected.
    auto next = std::upper_bound(holders.begin(), holders.end(), current);
    select(level, next == holders.end() ? holders.front() : *next);
    if (holders.size() == 1)
        choose(level);
}

void MenuTracker::handleKey(const InputEvent&, USHORT virtualKey, unsigned char character)
{
    size_t deepest = levels.size() - 1;
    bool inBar = rootIsBar && deepest == 0;
    // A pop-up opened without PU_KEYBOARD answers to Esc alone.
    if (!rootIsBar && !(popupFlags & PU_KEYBOARD) && virtualKey != VK_ESC)
        return;
    switch (virtualKey) {
    case VK_ESC:
        // Esc goes back one level at a time; from an open drop-down it leaves the bar highlighted,
        // and the next Esc ends the menu.
        if (deepest == 0)
            cancel();
        else
            closeFrom(deepest);
        return;
    case VK_LEFT:
    case VK_RIGHT: {
        bool right = virtualKey == VK_RIGHT;
        // Left closes a real submenu: level 2 or deeper under a bar, 1 or deeper under a pop-up.
        // In a bar's first drop-down it falls through and moves to the neighbouring bar item.
        if (!inBar && !right && deepest >= (rootIsBar ? 2u : 1u)) {
            closeFrom(deepest);
        } else if (!inBar && right && entryAt(levels[deepest], selectedAt(deepest)).submenu) {
            openSubmenu(deepest);
        } else if (rootIsBar) {
            // Read before closeFrom, which would make it false; a drop-down that was open is
            // followed by the neighbour's.
            bool wasOpen = levels.size() > 1;
            closeFrom(1);
            moveSelection(0, right ? 1 : -1);
            if (wasOpen)
                openSubmenu(0);
        }
        return;
    }
    case VK_UP:
    case VK_DOWN:
        if (inBar)
            openSubmenu(0);
        else
            moveSelection(deepest, virtualKey == VK_DOWN ? 1 : -1);
        return;
    case VK_NEWLINE:
    case VK_ENTER:
        choose(deepest);
        return;
    default:
        // A character of 0 must not get through: menuMnemonic gives 0 for items without a
        // mnemonic, so it would match them all.
        if (character && character != ' ')
            chooseMnemonic(character);
    }
}

// Finds the menu under a cell. True with index -1 means a border, a separator, a disabled item or
// the empty part of a bar. On false, level and index are left unset, so callers test the result
// first.
bool MenuTracker::itemAt(int column, int row, size_t& level, int& index) const
{
    // From the deepest level up, because a submenu may cover part of its parent and is the one on
    // top.
    for (size_t at = levels.size(); at-- > 0;) {
        CellRect cells;
        if (!cellRectOf(levels[at], cells) || !cells.contains(column, row))
            continue;
        level = at;
        index = -1;
        std::shared_ptr<MenuData> data = classDataOf<MenuData>(levels[at]);
        if (!data)
            return true;
        std::lock_guard<std::mutex> hold(data->lock);
        for (size_t i = 0; i < data->items.size(); ++i) {
            bool hit;
            if (at == 0 && rootIsBar) {
                LONG start = cells.column + barItemColumn(data->items, i);
                hit = column >= start && column < start + barItemWidth(data->items[i]);
            } else {
                hit = row == cells.row + 1 + LONG(i);
            }
            if (hit && data->items[i].selectable())
                index = int(i);
        }
        return true;
    }
    return false;
}

void MenuTracker::handleMouse(const InputEvent& event)
{
    size_t level;
    int index;
    bool inside = itemAt(event.column, event.row, level, index);
    bool onBar = inside && level == 0 && rootIsBar;
    switch (event.action) {
    case MouseAction::WheelUp:
    case MouseAction::WheelDown:
        return;
    case MouseAction::Move:
        pointerMoved = true;
        // The highlight follows the pointer only while a button is held, and not along the bar.
        if (inside && index >= 0 && event.button != MouseButton::None && !onBar) {
            closeFrom(level + 1);
            select(level, index);
        }
        return;
    case MouseAction::Press:
        pointerMoved = true;
        if (!inside) {
            cancel();
        } else if (onBar) {
            // Has to be read before closeFrom shortens `levels`. Pressing the bar item whose
            // drop-down is open closes the menu instead of opening it again.
            bool wasOpen = levels.size() > 1 && selectedAt(0) == index;
            closeFrom(1);
            if (wasOpen || index < 0) {
                cancel();
                return;
            }
            select(0, index);
            openSubmenu(0);
        } else if (index >= 0) {
            closeFrom(level + 1);
            select(level, index);
            if (entryAt(levels[level], index).submenu)
                openSubmenu(level);
        }
        return;
    case MouseAction::Release: {
        // Under a bar the release of any button may choose; a pop-up accepts the left or right
        // button only if its flags name it.
        bool allowed = rootIsBar || (event.button == MouseButton::Left && (popupFlags & PU_MOUSEBUTTON1)) ||
                       (event.button == MouseButton::Right && (popupFlags & PU_MOUSEBUTTON2));
        // The release of the click that opened a pop-up chooses nothing.
        if (inside && !onBar && index >= 0 && allowed && pointerMoved) {
            select(level, index);
            choose(level);
        }
        return;
    }
    }
}
