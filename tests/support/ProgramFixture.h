#pragma once

// The program on the headless device: its main thread runs on a thread of
// the test as app/ runs it (start-up, message loop, save offer, shutdown),
// so the main window, its commands and dialogs and every thread they start
// are the real ones. Message boxes are answered by the test: by the answers
// it queued, else with the answer that changes nothing.

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "config/FileListDef.h"
#include "platform/pm/MessageBox.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"
#include "ui/main/MainWindow.h"

#include "support/DialogDriver.h"
#include "support/PmFixture.h"
#include "support/ViewCount.h"
#include "support/TempDirectory.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

class ProgramFixture : public PmFixture {
protected:
    void SetUp() override
    {
        PmFixture::SetUp();
        // The archivers' system-wide lock is the test's own: suites that
        // run at once on one machine never wait for each other's archivers.
        setenv("ZARVO2_LOCK_DIR", directory.path.c_str(), 1);
        prepareProgram();
        clearRecordedMessageBoxes();
        setMessageBoxResponder([this](const MessageBoxRecord& box) { return answer(box); });
        configPath = directory.file("zarvo2.cfg");
    }

    void TearDown() override
    {
        if (running) {
            EXPECT_TRUE(stop()) << "the program did not end";
        }
        setMessageBoxResponder(nullptr);
        delete application;
        unsetenv("ZARVO2_LOCK_DIR");
        PmFixture::TearDown();
    }

    // Starts the program's main thread and waits until it is at rest. Before
    // the start, `prepare` may fill the Application the start-up gets.
    void start(const std::function<void(Application&)>& prepare = {}, CommandLine line = {})
    {
        line.configPath = configPath;
        commandLine = line;
        preparation = prepare;
        running = DosCreateThread(&mainThread, programEntry, this, CREATE_READY, 65536) == NO_ERROR;
        ASSERT_TRUE(running);
        settle();
    }

    // Closes the main window as the user does and waits for the program to
    // end; false when it does not within the watchdog time.
    bool stop()
    {
        if (HWND client = application ? application->clientWindow.load() : NULLHANDLE)
            WinPostMsg(client, WM_CLOSE, 0, 0);
        return waitForEnd();
    }
    bool waitForEnd()
    {
        running = false;
        return waitForThread(mainThread);
    }

    void queueAnswer(ULONG answer)
    {
        std::lock_guard<std::mutex> hold(answerLock);
        answers.push_back(answer);
    }

    // Boxes, in order, as "caption|text".
    static std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : recordedMessageBoxes())
            texts.push_back(box.caption + "|" + box.text);
        return texts;
    }

    Application& program() { return *application; }
    MainWindow& mainWindow() { return application->mainWindow; }
    Configuration& config() { return application->config; }
    HWND client() { return application->clientWindow; }
    uint32_t rows() { return application->mainText->rows; }

    // A command of the menus, as the user chooses it.
    void command(USHORT id)
    {
        WinPostMsg(client(), WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        settle();
    }

    // The dialog a command opened, worked as the user does.
    void fillIn(USHORT field, const std::string& text)
    {
        setDialogText(field, text);
        settle();
    }
    void press(USHORT button)
    {
        pressDialogButton(button);
        settle();
    }

    // Where the main window shows its text rows: the frame fills the
    // screen; title bar, menu bar and the top margin come first.
    static constexpr int firstTextRow = 3;
    static constexpr int firstTextColumn = 2;
    std::string rowText(uint32_t row, int count = 40)
    {
        return device.text(firstTextColumn, firstTextRow + int(row), count);
    }
    Cell rowCell(uint32_t row, int column = 0) { return device.cell(firstTextColumn + column, firstTextRow + int(row)); }

    static FileListDef* catalogueEntry(const char* node, const char* description = "Box", const char* listFile = "A.LST")
    {
        return new FileListDef(node, description, listFile, "", "GX[[*]", "*Area: *", "");
    }
    // n entries "2:240/0" to "2:240/<n-1>".
    static void fillCatalogue(Configuration& config, int count)
    {
        for (int i = 0; i < count; ++i)
            config.fileLists.append(catalogueEntry(("2:240/" + std::to_string(i)).c_str()));
    }

    TempDirectory directory;
    std::string configPath;
    Application* application = nullptr;

private:
    static void programEntry(void* self) { static_cast<ProgramFixture*>(self)->runMainThread(); }

    // The program's own run, keeping the Application for the test.
    void runMainThread()
    {
        ProgramSeam seam;
        seam.prepare = [this](Application& made) {
            if (preparation)
                preparation(made);
            application = &made;
        };
        // The test releases it (TearDown, or a test that starts again).
        seam.keep = [this](std::unique_ptr<Application> made) { application = made.release(); };
        runProgram(commandLine, seam);
    }

    ULONG answer(const MessageBoxRecord& box)
    {
        std::lock_guard<std::mutex> hold(answerLock);
        if (!answers.empty()) {
            ULONG given = answers.front();
            answers.pop_front();
            return given;
        }
        if (box.style & MB_YESNO)
            return MBID_NO;
        return (box.style & MB_OKCANCEL) ? MBID_CANCEL : MBID_OK;
    }

    TID mainThread = 0;
    bool running = false;
    CommandLine commandLine;
    std::function<void(Application&)> preparation;
    std::mutex answerLock;
    std::deque<ULONG> answers;
};
