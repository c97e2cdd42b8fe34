#pragma once

// The request window on the headless device, with helpers to fill the
// pending requests, type at the window and read back its rows.

#include "platform/pm/CellGeometry.h"
#include "platform/pm/Colours.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/FileDialog.h"
#include "platform/pm/MessageBox.h"
#include "config/FileListDef.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"
#include "ui/TextWindow.h"
#include "ui/requests/RequestWindow.h"

#include "support/ApplicationFixture.h"
#include "support/WindowTasks.h"

#include <functional>
#include <string>
#include <vector>

// The main window's stand-in records what it receives and runs tasks given
// to it on its thread, as the main thread's own commands would run.
inline constexpr ULONG runTaskMessage = WM_USER + 100;


class RequestWindowFixture : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        clearRecordedMessageBoxes();
        clearRecordedFileDialogs();
        // Boxes are answered as a user would who changes nothing.
        setMessageBoxResponder([](const MessageBoxRecord& box) {
            const ULONG buttons = box.style & 0xF;
            return buttons == MB_OKCANCEL ? MBID_CANCEL : buttons == MB_YESNO ? MBID_NO : MBID_OK;
        });
    }
    void TearDown() override
    {
        closeEverything();
        closeMainWindow();
        ApplicationFixture::TearDown();
        setMessageBoxResponder(nullptr);
        setFileDialogResponder(nullptr);
    }

    RequestWindow& window() { return *application->requestWindow; }

    // A frame in the main window's place, with a text window of the font
    // the program selects, on a thread of its own; its client records what
    // it receives.
    void openMainWindow()
    {
        WinRegisterClass(NULLHANDLE, "MainStandIn", taskProcedure<runTaskMessage, recordingProcedure>, 0, 4);
        mainWindow = std::make_unique<WindowThread>([this] {
            ULONG flags = Application::listFrameFlags & ~FCF_ACCELTABLE & ~FCF_MENU;
            HWND client = NULLHANDLE;
            HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "MainStandIn", "Zarvo/2", 0, NULLHANDLE,
                                            0, &client);
            auto& mainText = application->mainText;
            mainText = std::make_unique<TextWindow>(WinInitialize(0), client, client, TextWindow::windowProcedure,
                                                    10, 20, 10, 10, 0);
            mainText->create(5001);
            const Configuration& config = application->config;
            mainText->selectFont(config.fontFace.c_str(), config.fontHeight, 0, USHORT(config.fontCodePage), false);
            application->clientWindow = client;
            application->frameWindow = frame;
        });
        ASSERT_TRUE(eventually([this] { return application->frameWindow.load() != NULLHANDLE; }));
        settle();
    }
    // Runs `task` on the main window's thread and waits for it.
    void onMainThread(const std::function<void()>& task)
    {
        WinSendMsg(application->clientWindow, runTaskMessage, MPFROMP(&task), 0);
    }
    void closeMainWindow()
    {
        if (HWND frame = application->frameWindow.exchange(NULLHANDLE))
            WinDestroyWindow(frame);
        application->clientWindow = NULLHANDLE;
        application->mainText.reset();
        mainWindow.reset();
    }

    // A view of a list of `lines` entries, once its window is ready.
    FileListView* openView(const std::string& file, const char* address, const std::string& text)
    {
        directory.write(file, text);
        FileListDef def(address, "Eine Box", file.c_str(), "", "GX[[*]", "*Area: *", "");
        publish();
        const size_t before = openViewCount(*application);
        EXPECT_NE(application->openViews.start(std::make_unique<FileListView>(*application, def)),
                  WorkerThread::startFailed);
        FileListView* ready = nullptr;
        EXPECT_TRUE(eventually([&] {
            std::lock_guard<std::mutex> hold(application->openViews.lock);
            auto* last = application->openViews.last();
            ready = application->openViews.count() > before && last && !last->initializing ? last : nullptr;
            return ready != nullptr;
        }));
        settle();
        return ready;
    }
    PendingRequests& pending() { return application->pendingRequests; }

    RequestEntry* add(const std::string& name, uint32_t size = 1000, bool marked = false,
                      const char* address = "2:240/5", const char* description = "Beschreibung")
    {
        auto* entry = new RequestEntry(address, name.c_str(), description, size);
        if (marked)
            entry->flags = RequestEntry::Marked;
        pending().append(entry);
        return entry;
    }
    // F0.ZIP, F1.ZIP, ... of 1000 bytes each.
    void addNumbered(int count)
    {
        for (int i = 0; i < count; ++i)
            add("F" + std::to_string(i) + ".ZIP");
    }

    std::unique_ptr<WindowThread> mainWindow;

    // Every entry goes the way the window's own discard takes them.
    void clearRequests()
    {
        while (RequestEntry* entry = pending().first())
            window().discardRequest(entry->id);
    }

    void openRequestWindow()
    {
        publish();
        window().openOrActivate(HWND_DESKTOP);
        ASSERT_TRUE(eventually([this] { return window().isOpen(); }));
        settle();
    }

    void press(Key key, uint8_t modifiers = NoModifier)
    {
        publish();
        device.pressKey(key, modifiers);
        settle();
    }
    void type(char character)
    {
        publish();
        device.typeCharacter(static_cast<unsigned char>(character));
        settle();
    }
    // A message straight to the window's client, as the text window will
    // pass on what it leaves to its parent.
    void post(ULONG message, MPARAM mp1 = 0, MPARAM mp2 = 0)
    {
        publish();
        WinPostMsg(window().clientWindow, message, mp1, mp2);
        settle();
    }
    void command(USHORT id) { post(WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE)); }

    struct Position {
        uint32_t top;
        uint32_t cursor;
        bool operator==(const Position&) const = default;
    };
    // The window's own state, read while its thread is at rest.
    Position position() { return {window().cursor.topIndex(), window().cursor.cursorRow()}; }
    uint16_t columnOffset() { return window().cursor.columnOffset(); }
    uint32_t rows() { return window().textWindow->rows; }

    std::vector<std::string> pendingNames()
    {
        std::vector<std::string> names;
        PendingRequests::Lock hold(pending());
        for (const RequestEntry* entry = pending().first(); entry; entry = PendingRequests::following(entry))
            names.push_back(entry->fileName.get());
        return names;
    }
    std::vector<std::string> markedNames()
    {
        std::vector<std::string> names;
        PendingRequests::Lock hold(pending());
        for (const RequestEntry* entry = pending().first(); entry; entry = PendingRequests::following(entry))
            if (entry->isMarked())
                names.push_back(entry->fileName.get());
        return names;
    }

    // Where a text row (or the summary line, one below the separator) is
    // in the window's client and on the screen.
    POINTL clientPointOfRow(uint32_t row)
    {
        const TextWindow& text = *window().textWindow;
        SWP size{};
        WinQueryWindowPos(text.window, &size);
        return POINTL{text.leftMargin + 1, size.cy - text.topMargin - LONG(row) * text.pitch() - text.pitch() / 2};
    }
    POINTL screenCellOfRow(uint32_t row)
    {
        POINTL point = clientPointOfRow(row);
        point.x = window().textWindow->leftMargin;
        WinMapWindowPoints(window().clientWindow, HWND_DESKTOP, &point, 1);
        return POINTL{CellGeometry::columnOf(point.x), CellGeometry::rowOf(point.y, device.rows() * CellGeometry::cellHeight)};
    }
    // The text of a row inside the window, from its first column on.
    std::string rowText(uint32_t row, int count = 60)
    {
        POINTL cell = screenCellOfRow(row);
        return device.text(cell.x, cell.y, count);
    }
    Cell firstCell(uint32_t row)
    {
        POINTL cell = screenCellOfRow(row);
        return device.cell(cell.x, cell.y);
    }
    bool highlighted(uint32_t row) { return firstCell(row).background == deviceColour(CLR_CYAN, true); }
    // The device row of the first row showing `text`; -1 when none does.
    int rowOf(const std::string& text)
    {
        for (int row = 0; row < device.rows(); ++row)
            if (device.rowText(row).find(text) != std::string::npos)
                return row;
        return -1;
    }
    std::string summaryText()
    {
        const int row = rowOf("Requests markiert mit insgesamt");
        return row >= 0 ? device.rowText(row) : "";
    }
};
