#include "ui/main/MainWindowCommands.h"

#include "base/PathHelpers.h"
#include "base/TextField.h"
#include "config/AutoRequestDef.h"
#include "config/ConfigurationSaving.h"
#include "config/DialogParams.h"
#include "config/FileListDef.h"
#include "config/NodeSettingsFile.h"
#include "config/ShowMessage.h"
#include "config/dialogs/AutoRequestEditDialog.h"
#include "config/dialogs/AutoRequestsDialog.h"
#include "config/dialogs/FileListsDialog.h"
#include "config/dialogs/FilesBbsDialog.h"
#include "config/dialogs/MiscellaneousDialog.h"
#include "config/dialogs/NodeSettingsDialog.h"
#include "config/dialogs/PackersDialog.h"
#include "config/dialogs/PathsDialog.h"
#include "config/dialogs/RequestFlagsDialog.h"
#include "config/dialogs/UserDialog.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Win.h"
#include "requests/AutoRequest.h"
#include "requests/RequestEntry.h"
#include "config/RequestName.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "resources/dialogs/DialogIds.h"
#include "ui/Application.h"
#include "ui/RequestBoxes.h"
#include "ui/WindowArrangement.h"
#include "ui/main/CatalogueCommands.h"
#include "ui/main/FontChange.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SearchStart.h"
#include "requests/RequestTracking.h"
#include "ui/RequestFollowing.h"
#include "ui/main/TrackingDialog.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestWindow.h"

#include <iterator>
#include <new>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr char manualRequestDescription[] = "Manueller Request";

Configuration& configOf(MainWindow& window)
{
    return window.application.config;
}

void exitProgram(MainWindow& window)
{
    WinPostMsg(window.application.clientWindow, WM_CLOSE, 0, 0);
}

// The request window shows what was queued, when it is open.
void showNewRequests(MainWindow& window)
{
    window.application.requestWindow->showNewRequests();
}

void manualRequest(MainWindow& window)
{
    const FileListDef* entry = window.cursorEntry();
    if (!entry)
        return;
    Session& session = window.application.session;
    char name[Session::requestNameCapacity + 1];
    copyField(name, session.manualRequestName().c_str());
    DialogParams params;
    textInputParams(params, textInputDialog, window.application.frameWindow, name, Session::requestNameCapacity,
                    "Manueller Request...", "Request-File:");
    if (runDialog(params) != DID_OK)
        return;
    session.keepManualRequestName(name);
    const RequestNameProblem problem = requestNameProblem(name, Session::requestNameCapacity);
    if (problem != RequestNameProblem::None) {
        showRefusedName(window.application.frameWindow, name, problem, Session::requestNameCapacity);
        return;
    }
    auto* request = new (std::nothrow) RequestEntry(entry->nodeAddress, name, manualRequestDescription, 0);
    if (!request || !request->address.text || !request->fileName || !request->description) {
        delete request;
        return;
    }
    window.application.pendingRequests.append(request);
    showNewRequests(window);
}

void runAutoRequestsNow(MainWindow& window)
{
    runAutoRequestsWithBox(configOf(window), window.application.pendingRequests, window.application.frameWindow,
        [&window] { showNewRequests(window); });
}

void autoRequestFromList(MainWindow& window)
{
    const FileListDef* entry = window.cursorEntry();
    if (!entry)
        return;
    Configuration& config = configOf(window);
    AutoRequestDef* autoRequest = autoRequestForFileList(config, *entry);
    if (!autoRequest)
        return;
    if (runAutoRequestEditDialog(window.application.clientWindow, config, *autoRequest) != DID_OK) {
        delete autoRequest;
        return;
    }
    config.autoRequests.append(autoRequest);
    config.modified = 1;
}

void openListAtCursor(MainWindow& window)
{
    window.openList(window.cursor.cursorRow());
}

// The marks are the search's input while it runs.
void toggleMarkAtCursor(MainWindow& window)
{
    if (window.searchRunning())
        return;
    window.toggleMark(window.cursor.cursorRow());
    window.lineDown(false);
    window.updatePositions();
}

void markAll(MainWindow& window)
{
    if (!window.searchRunning())
        window.markAll();
}

void unmarkAll(MainWindow& window)
{
    if (!window.searchRunning())
        window.unmarkAll();
}

void saveConfigurationNow(MainWindow& window)
{
    Application& application = window.application;
    saveConfigurationAsked(application.config, application.configPath, application.clientWindow);
}

void openRequestWindow(MainWindow& window)
{
    window.application.requestWindow->openOrActivate(window.application.clientWindow);
}

void openHistoryWindow(MainWindow& window)
{
    if (HistoryWindow* history = window.application.historyWindow)
        history->openOrActivate(window.application.clientWindow);
}

void cascade(MainWindow& window)
{
    cascadeWindows(window.application);
}

void tile(MainWindow& window)
{
    tileWindows(window.application);
}

// The configuration dialogs, owned by the client window, and what the
// window does afterwards.
template <ULONG (*run)(HWND, Configuration&)>
void configure(MainWindow& window)
{
    run(window.application.clientWindow, configOf(window));
}

void configurePaths(MainWindow& window)
{
    configure<runPathsDialog>(window);
    ensureTrailingSeparator(configOf(window).outboundPath);
    ensureTrailingSeparator(configOf(window).listDirectory);
}

// The marked lists by node and list file, the marks a search runs over.
std::set<std::pair<std::string, std::string>> markedLists(const Configuration& config)
{
    std::set<std::pair<std::string, std::string>> marked;
    for (const ListNode* member = config.fileLists.first(); member; member = member->next)
        if (const auto* list = static_cast<const FileListDef*>(member); list->flags & FileListDef::Marked)
            marked.emplace(list->nodeAddress, list->listFile);
    return marked;
}

void markAgain(Configuration& config, const std::set<std::pair<std::string, std::string>>& marked)
{
    for (ListNode* member = config.fileLists.first(); member; member = member->next)
        if (auto* list = static_cast<FileListDef*>(member); marked.count({list->nodeAddress, list->listFile}))
            list->flags |= FileListDef::Marked;
}

// "~OK" unmarks every list, except while a search runs over the marked
// ones: their marks stay until it has ended.
void configureFileLists(MainWindow& window)
{
    Configuration& config = configOf(window);
    const auto marked = window.searchRunning() ? markedLists(config) : std::set<std::pair<std::string, std::string>>{};
    configure<runFileListsDialog>(window);
    markAgain(config, marked);
    window.refresh();
}

// The node settings have a file of their own, written at once.
void configureNodes(MainWindow& window)
{
    Configuration& config = configOf(window);
    const HWND client = window.application.clientWindow;
    if (runNodeSettingsDialog(client, config) != DID_OK)
        return;
    const std::string path = nodeSettingsPath(window.application.configPath);
    if (path.empty())
        showMessage(client, messageInformation, fileErrorTitle, noNodeSettingsFileText);
    else if (!saveNodeSettings(config, path))
        showMessage(client, messageError, fileErrorTitle, nodeSettingsSaveErrorText, path.c_str());
}

// The settings of the watch have a file of their own, written at once; the
// watch follows them from then on.
void configureTracking(MainWindow& window)
{
    Application& application = window.application;
    const HWND client = application.clientWindow;
    const std::string path = TrackingSettings::pathFor(application.configPath);
    TrackingSettings settings;
    if (!path.empty())
        settings.read(path);
    if (runTrackingDialog(client, settings) != DID_OK)
        return;
    if (path.empty()) {
        showMessage(client, messageInformation, fileErrorTitle, noTrackingFileText);
        return;
    }
    if (!settings.write(path)) {
        showMessage(client, messageError, fileErrorTitle, trackingSaveErrorText, path.c_str());
        return;
    }
    stopFollowingRequests(application);
    startFollowingRequests(application);
}

// Commands that may change a saved setting publish the settings afterwards.
const struct {
    USHORT command;
    void (*run)(MainWindow& window);
    bool changesSettings = false;
} commands[] = {
    {loadListCommand, loadList, true},
    {exitCommand, exitProgram},
    {manualRequestCommand, manualRequest},
    {runAutoRequestsCommand, runAutoRequestsNow, true},
    {autoRequestFromListCommand, autoRequestFromList, true},
    {openListCommand, openListAtCursor},
    {toggleMarkCommand, toggleMarkAtCursor},
    {markAllCommand, markAll},
    {unmarkAllCommand, unmarkAll},
    {configurePathsCommand, configurePaths, true},
    {configureFileListsCommand, configureFileLists, true},
    {configureUserCommand, configure<runUserDialog>, true},
    {configurePackersCommand, configure<runPackersDialog>, true},
    {configureAutoRequestsCommand, configure<runAutoRequestsDialog>, true},
    {configureFontCommand, chooseFont, true},
    {configureRequestFlagsCommand, configure<runRequestFlagsDialog>, true},
    {configureFilesBbsCommand, configure<runFilesBbsDialog>, true},
    {configureMiscellaneousCommand, configure<runMiscellaneousDialog>, true},
    {configureNodesCommand, configureNodes, true},
    {configureTrackingCommand, configureTracking},
    {saveConfigurationCommand, saveConfigurationNow},
    {searchCommand, startTextSearch},
    {searchRequestsCommand, startRequestSearch},
    {showRequestWindowCommand, openRequestWindow},
    {showHistoryWindowCommand, openHistoryWindow},
    {cascadeWindowsCommand, cascade},
    {tileWindowsCommand, tile},
    {editEntryCommand, editEntry, true},
    {insertEntryCommand, insertEntry, true},
    {removeEntryCommand, removeEntry, true},
};

} // namespace

void runMainCommand(MainWindow& window, USHORT command)
{
    for (const auto& entry : commands)
        if (entry.command == command) {
            entry.run(window);
            if (entry.changesSettings)
                window.application.publishSettings();
            return;
        }
}
