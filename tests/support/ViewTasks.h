#pragma once

#include "platform/pm/Win.h"
#include "ui/view/FileListView.h"

#include <functional>

// Runs a task on a view's own thread, where its request marks live, and
// waits for it: what a test does to the marks, the view itself would do.
inline constexpr ULONG viewTaskMessage = WM_USER + 101;

inline MRESULT viewTaskProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    if (message == viewTaskMessage) {
        (*static_cast<const std::function<void()>*>(PVOIDFROMMP(mp1)))();
        return 0;
    }
    return FileListView::windowProcedure(window, message, mp1, mp2);
}

inline void onViewThread(FileListView& view, const std::function<void()>& task)
{
    WinSubclassWindow(view.client, viewTaskProcedure);
    WinSendMsg(view.client, viewTaskMessage, MPFROMP(&task), 0);
}
