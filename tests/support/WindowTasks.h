#pragma once

#include "platform/pm/Win.h"
#include "ui/view/FileListView.h"

#include <functional>

// A window procedure that runs the task mp1 points at, on the window's own
// thread, when it gets `taskMessage`, and hands every other message on.
template <ULONG taskMessage, PFNWP next>
MRESULT taskProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    if (message == taskMessage) {
        (*static_cast<const std::function<void()>*>(PVOIDFROMMP(mp1)))();
        return 0;
    }
    return next(window, message, mp1, mp2);
}

// Runs a task on a view's own thread, where its request marks live, and
// waits for it: what a test does to the marks, the view itself would do.
inline constexpr ULONG viewTaskMessage = WM_USER + 101;

inline void onViewThread(FileListView& view, const std::function<void()>& task)
{
    WinSubclassWindow(view.client, taskProcedure<viewTaskMessage, FileListView::windowProcedure>);
    WinSendMsg(view.client, viewTaskMessage, MPFROMP(&task), 0);
}
