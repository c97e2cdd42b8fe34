/*
 * Starts and stops the watch on written requests and carries its notices to the windows: its
 * callback posts WMU_HISTORY_CHANGED to the views that have a client and to the history window
 * when there is one.
 */
#include "ui/RequestFollowing.h"

#include "platform/dos/HostPath.h"
#include "platform/pm/Win.h"
#include "requests/RequestWatch.h"
#include "ui/Application.h"
#include "ui/WindowMessages.h"
#include "ui/view/FileListView.h"

#include <mutex>

namespace {

// Every view draws the lines of arrived files anew.
void tellViews(Application& application)
{
    // Posting does not wait for a view's window procedure, so the lock is held only for the walk.
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    for (const auto& view : application.openViews)
        if (HWND client = view->client)
            WinPostMsg(client, WMU_HISTORY_CHANGED, 0, 0);
}

} // namespace

void startFollowingRequests(Application& application)
{
    if (!application.requestHistory.enabled())
        return;
    TrackingSettings settings;
    settings.read(TrackingSettings::pathFor(application.configPath.c_str()));
    for (const std::string& inbound : {application.config.secureInboundPath, application.config.unsecureInboundPath})
        if (!inbound.empty())
            settings.inbounds.push_back(mapPath(inbound));
    application.requestWatch = std::make_unique<RequestWatch>(application.requestHistory, settings, [&application] {
        tellViews(application);
        // The handle is loaded once, so the one tested is the one posted to, even if the window
        // closes meanwhile.
        if (HWND history = application.historyWindowClient.load())
            WinPostMsg(history, WMU_HISTORY_CHANGED, 0, 0);
    });
    application.requestWatch->start();
}

void stopFollowingRequests(Application& application)
{
    application.requestWatch.reset();
}
