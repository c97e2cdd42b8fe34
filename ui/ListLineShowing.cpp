/*
 * Brings the line a request came from back on screen. A ready view of the same list is looked for
 * first and gets the offset posted; otherwise a new view is opened from the catalogue entry. The
 * search runs under the lock of the open views, while activation and posting come after it is
 * released.
 */
#include "ui/ListLineShowing.h"

#include "base/StringHelpers.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "platform/pm/Win.h"
#include "ui/Application.h"
#include "ui/WindowMessages.h"
#include "ui/view/FileListView.h"

#include <new>

namespace {

bool sameList(const FileListDef& def, const ListLine& line)
{
    return compareNoCase(def.listFile.c_str(), line.listFile.c_str()) == 0 &&
           compareNoCase(def.nodeAddress.c_str(), line.node.c_str()) == 0;
}

// The view of the list that is ready, under the list's lock: its client and
// frame, and whether its text has the size the line was taken from.
struct OpenView {
    HWND client = NULLHANDLE;
    HWND frame = NULLHANDLE;
    bool unchanged = false;
};

// Copies the handles out, so no view pointer is used once the lock is gone; a null client means no
// match.
OpenView viewOf(Application& application, const ListLine& line)
{
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    for (const auto& view : application.openViews) {
        if (!view->initializing && !view->document.isResult && view->client && sameList(view->document.def, line))
            return {view->client, view->frame, view->document.openedSize == line.listSize};
    }
    return {};
}

} // namespace

ListLineShown showListLine(Application& application, const ListLine& line, HWND errorOwner)
{
    if (const OpenView view = viewOf(application, line); view.client) {
        // An offset counts only in a text of the same size: one taken at size 5000 is not used
        // when the view opened 5200.
        if (!view.unchanged) {
            WinSetActiveWindow(HWND_DESKTOP, view.frame);
            return ListLineShown::ListChanged;
        }
        WinPostMsg(view.client, WMU_SHOW_OFFSET, MPFROMLONG(line.offset), 0);
        return ListLineShown::InView;
    }
    const auto settings = application.settings.current();
    const FileListDef* entry = nullptr;
    for (const FileListDef* list = settings->fileLists.first(); list && !entry; list = list->next)
        if (sameList(*list, line))
            entry = list;
    // entry points into settings, which therefore stays in scope until the view is constructed.
    if (!entry)
        return ListLineShown::NotInCatalogue;
    std::unique_ptr<FileListView> view(new (std::nothrow) FileListView(application, *entry));
    if (!view)
        return ListLineShown::NotOpened;
    view->lineAtOpen = {line.offset, line.listSize};
    return FileListView::open(std::move(view), errorOwner) ? ListLineShown::InView : ListLineShown::NotOpened;
}
