/*
 * Keeps keyboard accelerator tables and finds the command a key event stands for.
 * registerAccelTable stores a table under a resource id, WinLoadAccelTable gives out a handle to
 * it, and translateAccel searches the table behind a handle. A frame window holds just the handle,
 * guarded by the window manager's lock, while tableLock guards both maps here.
 */
#include "platform/pm/AccelTable.h"

#include "platform/pm/FrameWindow.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

using Table = std::vector<ACCEL>;

std::mutex tableLock;
std::map<ULONG, std::shared_ptr<const Table>> registered;
std::map<HACCEL, std::shared_ptr<const Table>> loaded;
HACCEL nextTable = 1;

bool matches(const ACCEL& entry, USHORT flags, USHORT character, USHORT virtualKey)
{
    // Ctrl and Alt must agree both ways: an entry for Ctrl+X does not answer Ctrl+Alt+X.
    bool ctrl = flags & KC_CTRL, alt = flags & KC_ALT, shift = flags & KC_SHIFT;
    if (ctrl != bool(entry.fs & AF_CONTROL) || alt != bool(entry.fs & AF_ALT))
        return false;
    if (entry.fs & AF_VIRTUALKEY)
        return (flags & KC_VIRTUALKEY) && virtualKey == entry.key && shift == bool(entry.fs & AF_SHIFT);
    // Shift is not compared for character entries; the character alone decides.
    if (entry.fs & AF_CHAR)
        return (flags & KC_CHAR) && character == entry.key;
    return false;
}

} // namespace

bool registerAccelTable(ULONG resourceId, std::vector<ACCEL> entries)
{
    std::lock_guard<std::mutex> hold(tableLock);
    // Registering an id again affects later loads only; handles already given out keep the table
    // they were loaded with.
    registered[resourceId] = std::make_shared<const Table>(std::move(entries));
    return true;
}

bool translateAccel(HACCEL table, USHORT flags, USHORT character, USHORT virtualKey, USHORT& command)
{
    if (flags & KC_KEYUP)
        return false;
    std::shared_ptr<const Table> entries;
    {
        std::lock_guard<std::mutex> hold(tableLock);
        auto found = loaded.find(table);
        if (found == loaded.end())
            return false;
        // Sharing the constant table lets the search run after the lock is released, even if the
        // id is registered anew meanwhile.
        entries = found->second;
    }
    for (const ACCEL& entry : *entries)
        if (matches(entry, flags, character, virtualKey)) {
            command = entry.cmd;
            return true;
        }
    return false;
}

HACCEL WinLoadAccelTable(HAB, HMODULE, ULONG id)
{
    std::lock_guard<std::mutex> hold(tableLock);
    auto found = registered.find(id);
    if (found == registered.end())
        return NULLHANDLE;
    HACCEL handle = nextTable++;
    loaded[handle] = found->second;
    return handle;
}

BOOL WinSetAccelTable(HAB, HACCEL table, HWND frame)
{
    WindowManager& manager = windowManager();
    std::lock_guard<std::mutex> hold(manager.lock);
    Window* window = manager.window(frame);
    auto data = window ? classDataOf<FrameData>(*window) : nullptr;
    if (!data)
        return FALSE;
    data->accelTable = table;
    return TRUE;
}

HACCEL WinQueryAccelTable(HAB, HWND frame)
{
    WindowManager& manager = windowManager();
    std::lock_guard<std::mutex> hold(manager.lock);
    Window* window = manager.window(frame);
    auto data = window ? classDataOf<FrameData>(*window) : nullptr;
    return data ? data->accelTable : NULLHANDLE;
}
