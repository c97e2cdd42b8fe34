// The clipboard: text kept in the process and handed to the device, which
// on a terminal puts it on the terminal's own clipboard.

#include "platform/dos/SharedMemory.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Win.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

namespace {

std::mutex lock;
std::condition_variable released;
bool opened = false;
std::thread::id opener;
void* text = nullptr;

bool isOpenHere()
{
    return opened && opener == std::this_thread::get_id();
}

} // namespace

// Waits while another thread has the clipboard open, as PM does.
BOOL WinOpenClipbrd(HAB)
{
    std::unique_lock<std::mutex> hold(lock);
    if (isOpenHere())
        return FALSE;
    released.wait(hold, [] { return !opened; });
    opened = true;
    opener = std::this_thread::get_id();
    return TRUE;
}

BOOL WinEmptyClipbrd(HAB)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!isOpenHere())
        return FALSE;
    if (text)
        DosFreeMem(text);
    text = nullptr;
    return TRUE;
}

BOOL WinSetClipbrdData(HAB, uintptr_t data, ULONG format, ULONG formatInfo)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!isOpenHere() || format != CF_TEXT || formatInfo != CFI_POINTER || !data)
        return FALSE;
    if (text)
        DosFreeMem(text);
    text = reinterpret_cast<void*>(data);
    if (Desktop* desktop = currentDesktop())
        desktop->device().setClipboardText(static_cast<const char*>(text));
    return TRUE;
}

uintptr_t WinQueryClipbrdData(HAB, ULONG format)
{
    std::lock_guard<std::mutex> hold(lock);
    return isOpenHere() && format == CF_TEXT ? reinterpret_cast<uintptr_t>(text) : 0;
}

BOOL WinCloseClipbrd(HAB)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!isOpenHere())
        return FALSE;
    opened = false;
    released.notify_all();
    return TRUE;
}
