// Timers of windows, on the device's clock.

#include "platform/pm/Desktop.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

ULONG WinStartTimer(HAB, HWND window, ULONG id, ULONG milliseconds)
{
    std::shared_ptr<Window> target = windowManager().find(window);
    Desktop* desktop = currentDesktop();
    // The root windows made by `WindowManager::reset` have no queue, so they cannot have timers.
    if (!target || !target->queue || !desktop)
        return 0;
    target->queue->startTimer(window, id, milliseconds, desktop->now());
    // Zero reports failure, so a timer started with id 0 reports 1 instead.
    return id ? id : 1;
}

BOOL WinStopTimer(HAB, HWND window, ULONG id)
{
    std::shared_ptr<Window> target = windowManager().find(window);
    return target && target->queue && target->queue->stopTimer(window, id);
}
