#pragma once

// The program's windows on the headless device: the resources registered,
// an Application whose list directory is a fresh temporary directory, its
// request window object, and a way to wait for threads the windows start.

#include "resources/StringTable.h"
#include "resources/accelerators/AccelTables.h"
#include "resources/dialogs/DialogTemplates.h"
#include "resources/menus/Menus.h"
#include "ui/Application.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include "support/PmFixture.h"
#include "support/ViewCount.h"
#include "support/TempDirectory.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

class ApplicationFixture : public PmFixture {
protected:
    void SetUp() override
    {
        PmFixture::SetUp();
        // The archivers' system-wide lock is the test's own: suites that
        // run at once on one machine never wait for each other's archivers.
        setenv("ZARVO2_LOCK_DIR", directory.path.c_str(), 1);
        registerStringTable();
        registerMenus();
        registerAccelTables();
        registerDialogTemplates();
        application = std::make_unique<Application>();
        application->config.listDirectory = (directory.path.string() + "/").c_str();
        application->requestWindow = std::make_unique<RequestWindow>(*application);
        application->historyWindow = std::make_unique<HistoryWindow>(*application);
    }

    void TearDown() override
    {
        closeEverything();
        application.reset();
        unsetenv("ZARVO2_LOCK_DIR");
        PmFixture::TearDown();
    }

    // Closes the request window, the history window and every view, and
    // waits for their threads.
    void closeEverything()
    {
        RequestWindow& requests = *application->requestWindow;
        if (HWND client = requests.clientWindow)
            WinPostMsg(client, WM_CLOSE, 0, 0);
        if (requests.running) {
            EXPECT_TRUE(waitForThread(requests.threadId));
        }
        HistoryWindow& history = *application->historyWindow;
        if (HWND client = history.clientWindow)
            WinPostMsg(client, WM_CLOSE, 0, 0);
        if (history.running) {
            EXPECT_TRUE(waitForThread(history.threadId));
        }
        // A view leaves the open views as its thread ends, and the list
        // tells whoever waits for it; the list joins the threads that left.
        OwnedThreads<FileListView>& views = application->openViews;
        {
            std::unique_lock<std::mutex> hold(views.lock);
            while (FileListView* view = views.first()) {
                WinPostMsg(view->client, WM_CLOSE, 0, 0);
                ASSERT_TRUE(views.waitFor(hold, watchdog, [&] { return views.first() != view; }))
                    << "a view did not close";
            }
        }
        views.releaseEnded();
    }

    // The test stands for the main thread, which owns application->config:
    // what it changed there the program's threads see once published, as
    // the program publishes after each change. Every helper that lets a
    // thread of the program work publishes first.
    void publish() { application->publishSettings(); }

    // The first open view, once its window is ready; none when there is none.
    FileListView* readyView()
    {
        std::lock_guard<std::mutex> hold(application->openViews.lock);
        auto* view = application->openViews.first();
        return view && !view->initializing ? view : nullptr;
    }

    TempDirectory directory;
    std::unique_ptr<Application> application;
};
