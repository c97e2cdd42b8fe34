// The main window's font command.

#include "ui/main/MainWindowCommands.h"

#include "config/FontChoice.h"
#include "dialogs/FontDialog.h"
#include "platform/pm/Win.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"
#include "ui/WindowMessages.h"
#include "ui/main/MainWindow.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <vector>

namespace {

// The clients of the other list windows: the request and history windows'
// when they are open, and every view's. Collected under the list's lock,
// told after it.
std::vector<HWND> otherListClients(Application& application)
{
    std::vector<HWND> clients;
    if (HWND requests = application.requestWindow->clientWindow)
        clients.push_back(requests);
    if (application.historyWindow)
        if (HWND history = application.historyWindow->clientWindow)
            clients.push_back(history);
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    for (const auto& view : application.openViews)
        if (HWND client = view->client)
            clients.push_back(client);
    return clients;
}

} // namespace

void MainWindowCommands::chooseFont()
{
    Application& application = window.application;
    FontChoice font;
    if (runFontDialog(application.clientWindow, application.config, window.text().presentationSpace, font)) {
        window.applyFont(font);
        for (HWND client : otherListClients(application))
            WinSendMsg(client, WMU_APPLY_FONT, MPFROMP(&font), 0);
    }
}
