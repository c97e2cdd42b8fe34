/*
 * Registers the resources the windows load, then carries one program run from PM initialization to
 * termination. runProgram sets up the anchor block, the queue and the Application, and
 * runApplication takes that object through window creation, the message loop, the save question
 * and shutDown. The steps share their state through the Application, so a start-up that stops
 * halfway leaves what it made there for shutDown to release. prepareProgram has to run before
 * runProgram, since the windows load what it registers by id.
 */
#include "app/Startup.h"

#include "app/CommandLine.h"
#include "app/Shutdown.h"
#include "dialogs/ShowMessage.h"
#include "filelists/Unpacking.h"
#include "platform/pm/Win.h"
#include "platform/screen/HeldResources.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "resources/WindowIds.h"
#include "resources/accelerators/AccelTables.h"
#include "resources/dialogs/DialogTemplates.h"
#include "resources/menus/MenuIds.h"
#include "resources/menus/Menus.h"
#include "ui/Application.h"
#include "ui/ConfigurationBoxes.h"
#include "ui/TextFonts.h"
#include "ui/TextWindow.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestWindow.h"

#include <new>

namespace {

// The main window's text: margins top, bottom, left, right; no spacing.
constexpr LONG topMargin = 10, bottomMargin = 20, leftMargin = 10, rightMargin = 10;

bool createTextWindow(Application& application)
{
    const HWND client = application.clientWindow;
    application.mainText.reset(new (std::nothrow) TextWindow(application.anchorBlock, client, client,
                                                             TextWindow::windowProcedure, topMargin, bottomMargin,
                                                             leftMargin, rightMargin, 0));
    // The tests short-circuit, so a failed allocation ends here before create would use the null
    // pointer.
    return application.mainText && TextWindow::classRegistered() && application.mainText->create(mainTextWindowId);
}

void selectConfiguredFont(Application& application)
{
    const Configuration& config = application.config;
    // The leading :: calls the global function that takes the text window, not this one. A font
    // that fails to load costs only a message; the start goes on.
    if (!::selectConfiguredFont(*application.mainText, config))
        showMessage(application.clientWindow, messageInformation, fontErrorTitle, fontNotLoadedText);
}

bool startUp(Application& application, const CommandLine& line)
{
    application.configPath = line.configPath;
    application.mainWindow.autoRequestAtStart = line.autoRequest;
    if (!MainWindow::classRegistered() || !application.mainWindow.create(mainMenu))
        return false;
    if (!createTextWindow(application))
        return false;
    selectConfiguredFont(application);
    // Made invisible, so every box of the creation came before it.
    WinShowWindow(application.frameWindow, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, application.frameWindow);
    // A failed allocation leaves a null pointer, which the checks below turn into a failed start.
    application.requestWindow.reset(new (std::nothrow) RequestWindow(application));
    application.historyWindow.reset(new (std::nothrow) HistoryWindow(application));
    return application.requestWindow && application.requestWindow->classRegistered() && application.historyWindow &&
           application.historyWindow->classRegistered();
}

void runMessageLoop(HAB anchorBlock)
{
    QMSG message;
    // WinGetMsg returns FALSE for WM_QUIT, which ends the loop.
    while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
        WinDispatchMsg(anchorBlock, &message);
}

void offerToSave(Application& application)
{
    Configuration& config = application.config;
    const HWND frame = application.frameWindow;
    // An unchanged configuration returns before the box is shown; any answer but OK leaves it
    // unsaved.
    if (!config.modified ||
        showMessage(frame, messageOkCancelQuery, configurationChangedTitle, saveConfigurationText) != MBID_OK)
        return;
    saveConfigurationWithBoxes(config, application.configPath.c_str(), frame);
}

// Once the loop has ended the program is ending: the save question is the
// last one asked, and nothing another thread still finishes (a search, a
// view's search) opens a box or a window above it.
void runApplication(Application& application, const CommandLine& line)
{
    allowSessions();
    if (startUp(application, line)) {
        runMessageLoop(application.anchorBlock);
        announceEnd(application);
        offerToSave(application);
    }
    // Also reached after a failed start-up, where announceEnd above was skipped; shutDown calls it
    // itself.
    shutDown(application);
}

} // namespace

void prepareProgram()
{
    registerStringTable();
    registerMenus();
    registerAccelTables();
    registerDialogTemplates();
    bindArchiveFormats();
}

int runProgram(const CommandLine& line, const ProgramSeam& seam)
{
    HAB anchorBlock = WinInitialize(0);
    if (!anchorBlock)
        return 1;
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    std::unique_ptr<Application> application(queue ? new (std::nothrow) Application : nullptr);
    if (application) {
        application->anchorBlock = anchorBlock;
        application->messageQueue = queue;
        if (seam.prepare)
            seam.prepare(*application);
        runApplication(*application, line);
        if (seam.keep)
            seam.keep(std::move(application));
        // The Application goes before the queue it refers to. If keep took it, the pointer is
        // already null and this does nothing.
        application.reset();
    }
    if (queue)
        WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    return 0;
}
