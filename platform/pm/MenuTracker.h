#pragma once

#include "platform/pm/PmTypes.h"
#include "platform/screen/InputEvent.h"

#include <cstddef>
#include <vector>

// The user working in a menu: the menu bar of the active frame or a pop-up
// menu. Runs on the input thread; while it is active it takes every key and
// mouse event. A chosen item is posted as WM_COMMAND (CMDSRC_MENU) to the
// menu's owner.
class MenuTracker {
public:
    bool active() const { return !levels.empty(); }

    // index -1 selects nothing yet; openDropDown shows the item's submenu.
    void startBar(HWND bar, int index, bool openDropDown);
    void startPopup(HWND popup, HWND owner, int index, ULONG flags);
    void cancel();

    void handleKey(const InputEvent& event, USHORT virtualKey, unsigned char character);
    void handleMouse(const InputEvent& event);

private:
    int selectedAt(size_t level) const;
    void select(size_t level, int index);
    void moveSelection(size_t level, int step);
    bool openSubmenu(size_t level);
    void closeFrom(size_t level);
    void choose(size_t level);
    void chooseMnemonic(unsigned char character);
    // The level and item under a cell; false when no open menu is there.
    bool itemAt(int column, int row, size_t& level, int& index) const;

    std::vector<HWND> levels; // the bar or pop-up first, then the open drop-downs
    HWND owner = NULLHANDLE;
    bool rootIsBar = false;
    ULONG popupFlags = 0;
    bool pointerMoved = false;
};
