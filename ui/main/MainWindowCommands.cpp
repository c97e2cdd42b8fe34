/*
 * Carries out the main window's menu and key commands, found by their id in two tables. The tables
 * differ in what follows: after a command of the settings table the settings are published again,
 * after the others they are not. Most handlers work on the entry under the cursor or run a dialog
 * directly on the shared configuration. While a search runs, the marks in the catalogue are its
 * input, so the marking commands do nothing and the file list dialog has its marks restored.
 */
#include "ui/main/MainWindowCommands.h"

#include "base/PathHelpers.h"
#include "base/TextField.h"
#include "config/AutoRequestDef.h"
#include "config/FileListDef.h"
#include "config/NodeSettingsFile.h"
#include "config/RequestName.h"
#include "dialogs/AutoRequestEditDialog.h"
#include "dialogs/AutoRequestsDialog.h"
#include "dialogs/DialogParams.h"
#include "dialogs/FileListsDialog.h"
#include "dialogs/FilesBbsDialog.h"
#include "dialogs/MiscellaneousDialog.h"
#include "dialogs/NodeSettingsDialog.h"
#include "dialogs/PackersDialog.h"
#include "dialogs/PathsDialog.h"
#include "dialogs/RequestFlagsDialog.h"
#include "dialogs/ShowMessage.h"
#include "dialogs/UserDialog.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Win.h"
#include "requests/AutoRequest.h"
#include "requests/RequestEntry.h"
#include "requests/RequestTracking.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "resources/dialogs/DialogIds.h"
#include "ui/Application.h"
#include "ui/ConfigurationBoxes.h"
#include "ui/RequestBoxes.h"
#include "ui/RequestFollowing.h"
#include "ui/main/MainWindow.h"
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

// The request window shows what was queued, when it is open.
void showNewRequests(MainWindow& window)
{
    window.application.requestWindow->showNewRequests();
}

// The marked lists by node and list file, the marks a search runs over.
std::set<std::pair<std::string, std::string>> markedLists(const Configuration& config)
{
    // The keys are copies of the strings, not pointers to entries, so they stay valid when the
    // dialog replaces or removes entries.
    std::set<std::pair<std::string, std::string>> marked;
    for (const FileListDef& list : config.fileLists)
        if (list.flags & FileListDef::Marked)
            marked.emplace(list.nodeAddress, list.listFile);
    return marked;
}

// Only adds marks, so an empty set changes nothing. An entry whose node address or file was edited
// no longer matches its key and is not marked again; two entries with the same pair both are.
void markAgain(Configuration& config, const std::set<std::pair<std::string, std::string>>& marked)
{
    for (FileListDef& list : config.fileLists)
        if (marked.count({list.nodeAddress, list.listFile}))
            list.flags |= FileListDef::Marked;
}

} // namespace

void MainWindowCommands::manualRequest()
{
    const FileListDef* entry = window.cursorEntry();
    if (!entry)
        return;
    Session& session = window.application.session;
    char name[Session::requestNameCapacity + 1];
    // The dialog starts with the name kept from the last manual request, in a buffer with one
    // place more than the capacity for the closing zero.
    copyField(name, session.manualRequestName().c_str());
    DialogParams params;
    textInputParams(params, textInputDialog, window.application.frameWindow, name, Session::requestNameCapacity,
                    "Manueller Request...", "Request-File:");
    if (runDialog(params) != DID_OK)
        return;
    // Kept before the check, so a refused name is offered again for correction instead of having
    // to be typed anew.
    session.keepManualRequestName(name);
    const RequestNameProblem problem = requestNameProblem(name, Session::requestNameCapacity);
    if (problem != RequestNameProblem::None) {
        showRefusedName(window.application.frameWindow, name, problem, Session::requestNameCapacity);
        return;
    }
    auto* request = new (std::nothrow) RequestEntry(entry->nodeAddress.c_str(), name, manualRequestDescription, 0);
    // Each text of the request is allocated separately and may be missing even if the object
    // exists. Such a partial request is deleted and never reaches the pending ones; a complete one
    // belongs to them after the append.
    if (!request || !request->address.text || !request->fileName || !request->description) {
        delete request;
        return;
    }
    window.application.pendingRequests.append(request);
    showNewRequests(window);
}

void MainWindowCommands::runAutoRequestsNow()
{
    // The callback lets an open request window show what was queued. The run at program start
    // passes no such callback.
    runAutoRequestsWithBox(window.application.config, window.application.pendingRequests, window.application.frameWindow,
        [this] { showNewRequests(window); });
}

void MainWindowCommands::autoRequestFromList()
{
    const FileListDef* entry = window.cursorEntry();
    if (!entry)
        return;
    Configuration& config = window.application.config;
    // The new auto-request belongs to this method until it is appended: a cancel deletes it, and
    // only an OK marks the configuration as modified.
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

void MainWindowCommands::openListAtCursor()
{
    window.openList(window.cursor.cursorRow());
}

// The marks are the search's input while it runs.
void MainWindowCommands::toggleMarkAtCursor()
{
    if (window.searchRunning())
        return;
    window.toggleMark(window.cursor.cursorRow());
    // The cursor moves on after the toggle, so repeating the key marks consecutive entries. The
    // slider positions are then brought in line with the new row.
    window.cursorDown(false);
    window.updateSliderPositions();
}

void MainWindowCommands::markAll()
{
    if (!window.searchRunning())
        window.markAll();
}

void MainWindowCommands::unmarkAll()
{
    if (!window.searchRunning())
        window.unmarkAll();
}

void MainWindowCommands::saveConfigurationNow()
{
    Application& application = window.application;
    saveConfigurationWithBoxes(application.config, application.configPath.c_str(), application.clientWindow);
}

void MainWindowCommands::openRequestWindow()
{
    window.application.requestWindow->openOrActivate(window.application.clientWindow);
}

void MainWindowCommands::openHistoryWindow()
{
    // There may be no history window object at all; the command then does nothing.
    if (HistoryWindow* history = window.application.historyWindow.get())
        history->openOrActivate(window.application.clientWindow);
}

// One handler for all dialogs that need just an owner and the configuration. Each instance is an
// ordinary member without parameters, so it fits the command table. The dialog's result is
// dropped, so a handler calling this cannot tell OK from a cancel.
template <ULONG (*dialog)(HWND, Configuration&)>
void MainWindowCommands::configure()
{
    dialog(window.application.clientWindow, window.application.config);
}

void MainWindowCommands::configurePaths()
{
    configure<runPathsDialog>();
    Configuration& config = window.application.config;
    // Done after a cancel as well as after OK, so both directories end in a separator whichever
    // way the dialog was left.
    config.outboundPath = withTrailingSeparator(config.outboundPath.c_str());
    config.listDirectory = withTrailingSeparator(config.listDirectory.c_str());
}

// "~OK" unmarks every list, except while a search runs over the marked
// ones: their marks stay until it has ended.
void MainWindowCommands::configureFileLists()
{
    Configuration& config = window.application.config;
    // The marks must be noted before the dialog runs, since its OK clears them. Without a search
    // the set stays empty and the cleared marks are left cleared.
    const auto marked = window.searchRunning() ? markedLists(config) : std::set<std::pair<std::string, std::string>>{};
    configure<runFileListsDialog>();
    markAgain(config, marked);
    window.refresh();
}

// The node settings have a file of their own, written at once.
void MainWindowCommands::configureNodes()
{
    Configuration& config = window.application.config;
    const HWND client = window.application.clientWindow;
    if (runNodeSettingsDialog(client, config) != DID_OK)
        return;
    const std::string path = nodeSettingsPath(window.application.configPath.c_str());
    // Neither failure undoes the dialog: the changed node settings stay in the configuration in
    // memory, and the user is told that they were not written.
    if (path.empty())
        showMessage(client, messageInformation, fileErrorTitle, noNodeSettingsFileText);
    else if (!saveNodeSettings(config, path))
        showMessage(client, messageError, fileErrorTitle, nodeSettingsSaveErrorText, path.c_str());
}

// The settings of the watch have a file of their own, written at once; the
// watch follows them from then on.
void MainWindowCommands::configureTracking()
{
    Application& application = window.application;
    const HWND client = application.clientWindow;
    const std::string path = TrackingSettings::pathFor(application.configPath.c_str());
    // Without a path, the dialog opens with the defaults of a new object. That there is no file to
    // write to is told only after OK.
    TrackingSettings settings;
    if (!path.empty())
        settings.read(path);
    if (runTrackingDialog(client, settings) != DID_OK)
        return;
    if (path.empty()) {
        showMessage(client, messageInformation, fileErrorTitle, noTrackingFileText);
        return;
    }
    // A failed write returns before the restart below, so the watch goes on undisturbed as it was.
    if (!settings.write(path)) {
        showMessage(client, messageError, fileErrorTitle, trackingSaveErrorText, path.c_str());
        return;
    }
    // The restart comes only after the file is written, and the old watch is stopped before the
    // new one starts.
    stopFollowingRequests(application);
    startFollowingRequests(application);
}

// A command that changes the shared configuration belongs in this table, otherwise the change is
// not published. Publishing follows even when the dialog was cancelled, as the handlers return
// nothing.
const WindowCommand<MainWindowCommands> MainWindowCommands::settingCommands[] = {
    {loadListCommand, &MainWindowCommands::loadList},
    {runAutoRequestsCommand, &MainWindowCommands::runAutoRequestsNow},
    {autoRequestFromListCommand, &MainWindowCommands::autoRequestFromList},
    {configurePathsCommand, &MainWindowCommands::configurePaths},
    {configureFileListsCommand, &MainWindowCommands::configureFileLists},
    {configureUserCommand, &MainWindowCommands::configure<runUserDialog>},
    {configurePackersCommand, &MainWindowCommands::configure<runPackersDialog>},
    {configureAutoRequestsCommand, &MainWindowCommands::configure<runAutoRequestsDialog>},
    {configureFontCommand, &MainWindowCommands::chooseFont},
    {configureRequestFlagsCommand, &MainWindowCommands::configure<runRequestFlagsDialog>},
    {configureFilesBbsCommand, &MainWindowCommands::configure<runFilesBbsDialog>},
    {configureMiscellaneousCommand, &MainWindowCommands::configure<runMiscellaneousDialog>},
    {configureNodesCommand, &MainWindowCommands::configureNodes},
    {editEntryCommand, &MainWindowCommands::editEntry},
    {insertEntryCommand, &MainWindowCommands::insertEntry},
    {removeEntryCommand, &MainWindowCommands::removeEntry},
};

// These commands run without publishing. The tracking dialog is among them because its settings go
// to their own file and not into the configuration.
const WindowCommand<MainWindowCommands> MainWindowCommands::commands[] = {
    {manualRequestCommand, &MainWindowCommands::manualRequest},
    {openListCommand, &MainWindowCommands::openListAtCursor},
    {toggleMarkCommand, &MainWindowCommands::toggleMarkAtCursor},
    {markAllCommand, &MainWindowCommands::markAll},
    {unmarkAllCommand, &MainWindowCommands::unmarkAll},
    {configureTrackingCommand, &MainWindowCommands::configureTracking},
    {saveConfigurationCommand, &MainWindowCommands::saveConfigurationNow},
    {searchCommand, &MainWindowCommands::startTextSearch},
    {searchRequestsCommand, &MainWindowCommands::startRequestSearch},
    {showRequestWindowCommand, &MainWindowCommands::openRequestWindow},
    {showHistoryWindowCommand, &MainWindowCommands::openHistoryWindow},
};

// The order decides who gets an id: commands shared by the windows first, then the settings table,
// then the rest. An id present in several places runs only at the first.
void MainWindowCommands::run(USHORT id)
{
    if (runSharedWindowCommand(window.application, id))
        return;
    if (runWindowCommand(*this, settingCommands, id))
        window.application.publishSettings();
    else
        runWindowCommand(*this, commands, id);
}
