/*
 * Gives the control classes their common queries and messages. The lookups take a LockedWindow for
 * the length of one call and return copies, so callers hold no lock while they send messages; a
 * window that is gone yields an empty or zero answer. Group and Tab order build on
 * childrenInOrder, and keys and notifications travel to the owner, not the parent.
 */
#include "platform/pm/ControlSupport.h"

#include "platform/pm/CellGeometry.h"

#include <algorithm>
#include <mutex>

using namespace CellGeometry;

namespace {

} // namespace

void registerControlClasses()
{
    // Later calls, from other threads too, do nothing; a concurrent one waits until the first has
    // finished.
    static std::once_flag once;
    std::call_once(once, [] {
        registerStaticClass();
        registerButtonClass();
        registerEntryFieldClass();
        registerListBoxClass();
        registerComboBoxClass();
        registerSliderClass();
    });
}

ULONG styleOf(HWND handle)
{
    LockedWindow window(handle);
    return window ? window->style : 0;
}

std::string classNameOf(HWND handle)
{
    LockedWindow window(handle);
    return window && window->windowClass ? window->windowClass->name : std::string();
}

std::string textOf(HWND handle)
{
    LockedWindow window(handle);
    return window ? window->text : std::string();
}

bool hasFocus(HWND handle)
{
    // The handle test keeps a null handle from matching when no window has the focus.
    return handle && WinQueryFocus(HWND_DESKTOP) == handle;
}

LONG columnsOf(HWND handle)
{
    // Zeroed so that a failed query leaves no columns. A partial cell counts as a whole one: 81
    // pixels give 11 columns.
    RECTL whole{};
    WinQueryWindowRect(handle, &whole);
    return cellsFor(whole.xRight, cellWidth);
}

LONG rowsOf(HWND handle)
{
    RECTL whole{};
    WinQueryWindowRect(handle, &whole);
    return cellsFor(whole.yTop, cellHeight);
}

std::vector<HWND> childrenInOrder(HWND parent)
{
    std::vector<HWND> children;
    {
        // The inner block ends the LockedWindow once the list is copied, before the sort.
        if (LockedWindow window(parent); window)
            children = window->children;
    }
    // Handles grow with every window made, and the z-order may change.
    std::sort(children.begin(), children.end());
    return children;
}

std::vector<HWND> groupOf(HWND control)
{
    std::vector<HWND> siblings = childrenInOrder(WinQueryWindow(control, QW_PARENT));
    auto self = std::find(siblings.begin(), siblings.end(), control);
    // A control missing from its parent's list forms a group by itself.
    if (self == siblings.end())
        return {control};
    auto first = self;
    // For A, B, C, D with WS_GROUP on A and D, the group of B is A, B, C. Without a marked control
    // before it, the group starts at the first sibling.
    while (first != siblings.begin() && !(styleOf(*first) & WS_GROUP))
        --first;
    // Starts after the control, so its own WS_GROUP does not end the group.
    auto end = self + 1;
    while (end != siblings.end() && !(styleOf(*end) & WS_GROUP))
        ++end;
    return std::vector<HWND>(first, end);
}

bool canTakeFocus(HWND control)
{
    ULONG style = styleOf(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool isKeyDown(MPARAM mp1)
{
    return !(SHORT1FROMMP(mp1) & KC_KEYUP);
}

MRESULT passKeyToOwner(HWND control, MPARAM mp1, MPARAM mp2)
{
    HWND owner = WinQueryWindow(control, QW_OWNER);
    return owner ? WinSendMsg(owner, WM_CHAR, mp1, mp2) : FALSE;
}

MRESULT notifyOwner(HWND control, USHORT code)
{
    HWND owner = WinQueryWindow(control, QW_OWNER);
    // Sent, not posted: the owner has dealt with the notification when this returns.
    return owner ? WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(control, QWS_ID), code), MPFROMLONG(control)) : 0;
}

void focusOnClick(HWND control)
{
    if (!hasFocus(control))
        WinSetFocus(HWND_DESKTOP, control);
}
