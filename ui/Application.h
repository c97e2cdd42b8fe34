#pragma once

#include "base/OwnedThreads.h"
#include "config/Configuration.h"
#include "config/PublishedSettings.h"
#include "platform/pm/PmTypes.h"
#include "requests/PendingRequests.h"
#include "requests/RequestHistory.h"
#include "requests/RequestJournal.h"
#include "ui/Session.h"
#include "ui/main/MainWindow.h"
#include "ui/search/SearchThread.h"

#include <atomic>
#include <memory>
#include <string>

class FileListView;
class HistoryWindow;
class RequestWatch;
class RequestWindow;
class TextWindow;

// The program's one top-level object, made by the start-up and released at
// its end: the settings, the open views, the pending requests, the search
// thread, and the main window it belongs to. Every window of the program
// works on it; the main window's client keeps it as its window pointer.
class Application {
public:
    // Title bar, system menu, menu, sizing border, minimise and maximise
    // buttons, both scroll bars, shell position, task list, no byte
    // alignment, accelerator table: the frame of every list window.
    static constexpr ULONG listFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINBUTTON |
                                            FCF_MAXBUTTON | FCF_VERTSCROLL | FCF_HORZSCROLL | FCF_SHELLPOSITION |
                                            FCF_TASKLIST | FCF_NOBYTEALIGN | FCF_ACCELTABLE;

    // The default configuration, empty lists, the search thread object,
    // and the class "MainWindow" registered once per process.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The main window; 0 before it exists and after the shutdown destroyed
    // it. Other threads read them (Alt+X posts WM_CLOSE to the frame).
    std::atomic<HWND> clientWindow{NULLHANDLE};
    std::atomic<HWND> frameWindow{NULLHANDLE};
    ULONG frameFlags = listFrameFlags;
    // The main thread's own settings: read from the file, changed by the
    // dialogs and the catalogue's commands, saved. No other thread looks at
    // them; they read `settings`, which publishSettings brings up to date
    // after every change.
    Configuration config;
    PublishedSettings settings;
    void publishSettings();
    Session session;
    // The views whose threads run, and those that ended until they are
    // released; every look from another thread holds openViews.lock. A
    // view's window, its idle state and its leaving tell those who wait.
    OwnedThreads<FileListView> openViews;
    // The progress dialog of the running search; made by the main window,
    // released by the search thread when the run ends.
    std::atomic<SearchProgressDialog*> searchProgress{nullptr};
    // Where the pending requests are kept across runs (declared first, so
    // that it outlives them).
    RequestJournal requestJournal;
    PendingRequests pendingRequests;
    // Where written requests are recorded and followed; set at start, and
    // the watch that follows them (stopped by the shutdown).
    RequestHistory requestHistory;
    std::unique_ptr<RequestWatch> requestWatch;
    // The client of the history window while it is open.
    std::atomic<HWND> historyWindowClient{NULLHANDLE};
    std::string configPath;
    SearchThread searchThread;

    // The main window's text window, the request window and the history
    // window objects: they live from the start-up to the shutdown, which
    // waits for their threads and releases them.
    std::unique_ptr<TextWindow> mainText;
    std::unique_ptr<RequestWindow> requestWindow;
    std::unique_ptr<HistoryWindow> historyWindow;

    // The main thread's anchor block and queue: the main window's timer
    // runs on them, and its close posts the quit to the queue.
    HAB anchorBlock = NULLHANDLE;
    HMQ messageQueue = NULLHANDLE;
    MainWindow mainWindow{*this};
};
