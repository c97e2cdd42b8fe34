/*
 * Checks a desktop on a headless device: the screen size taken at opening, input while one window
 * is busy, and how a program ends on a close request. Windows live on threads of their own while
 * the test thread plays the user. Their procedures record messages in the shared messageLog(),
 * which the test thread reads. Handles and answers come back through references or the one
 * MainProgram, so a settle() or another wait has to stand between an action and its check.
 */
#include "support/PmFixture.h"

#include "platform/pm/MessageBox.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace {

// A device that learns its size when it is opened, as a terminal does.
class LateSizedDevice : public HeadlessDevice {
public:
    LateSizedDevice() : HeadlessDevice(132, 43) {}
    bool open(InputSink& sink) override
    {
        // Set before the base class opens, so a size query made during open() already gets 132 x
        // 43 and not 80 x 25.
        opened = true;
        return HeadlessDevice::open(sink);
    }
    int columns() const override { return opened ? HeadlessDevice::columns() : 80; }
    int rows() const override { return opened ? HeadlessDevice::rows() : 25; }

private:
    std::atomic<bool> opened{false};
};

TEST(DesktopTest, TheScreenHasTheSizeTheDeviceFoundWhenItOpened)
{
    LateSizedDevice device;
    ASSERT_TRUE(startDesktop(device));
    // A cell counts 8 x 10 pixels, which makes 1056 x 430; a size taken before open() would give
    // 640 x 250.
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 132 * 8);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 43 * 10);
    stopDesktop();
}

// A client that stays busy with the first key it gets until the test lets
// it go on, as a window reading a long list does.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    bool holding = false;
};
Gate gate;

MRESULT busyProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    messageLog().add(hwnd, msg, mp1, mp2);
    if (msg == WM_CHAR && !(SHORT1FROMMP(mp1) & KC_KEYUP)) {
        std::unique_lock<std::mutex> hold(gate.lock);
        gate.holding = true;
        // The wait releases the mutex, so the test can lock it and set open. Its limit is twice
        // the watchdog time: received() gives up after one, so the click cannot pass its check
        // just because this wait ran out. Once open is true, later keys pass without stopping.
        gate.changed.wait_for(hold, 2 * watchdog, [] { return gate.open; });
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class DesktopInputTest : public PmFixture {
protected:
    static std::unique_ptr<WindowThread> openFrame(const char* clientClass, LONG x, HWND& client)
    {
        // client is filled in on the new thread, so the caller's variable must outlive the
        // creation and be read only after settle(). At 320 x 250 pixels, or 40 x 25 cells, frames
        // at x = 0 and x = 320 stand side by side.
        return std::make_unique<WindowThread>([clientClass, x, &client] {
            ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
            HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, clientClass, clientClass, 0, NULLHANDLE, 0, &client);
            WinSetWindowPos(frame, HWND_TOP, x, 0, 320, 250, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        });
    }

    // Waits, within the watchdog time, until the log holds a message.
    static bool received(HWND window, ULONG msg)
    {
        auto until = std::chrono::steady_clock::now() + watchdog;
        while (messageLog().of(window, msg).empty())
            if (std::chrono::steady_clock::now() > until)
                return false;
            else
                DosSleep(1);
        return true;
    }
};

TEST_F(DesktopInputTest, InputForABusyWindowQueuesWhileTheOthersAnswer)
{
    WinRegisterClass(NULLHANDLE, "Frei", recordingProcedure, 0, 4);
    WinRegisterClass(NULLHANDLE, "Beschaeftigt", busyProcedure, 0, 4);
    HWND idle = NULLHANDLE, busy = NULLHANDLE;
    auto idleThread = openFrame("Frei", 320, idle);
    settle();
    // Opened last, so SWP_ACTIVATE leaves the focus here and the typed keys go to this window.
    auto busyThread = openFrame("Beschaeftigt", 0, busy);
    settle();
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), busy);
    messageLog().clear();

    // The 'a' stops its window and the other nine letters have to wait. Column 60 is pixel 480,
    // inside the idle frame (320 to 639), so the click moves the focus there and the 'z' must
    // follow it.
    device.typeText("abcdefghij");
    device.click(60, 12); // into the other window
    device.typeCharacter('z');
    EXPECT_TRUE(received(idle, WM_BUTTON1DOWN)) << "the click waited for the busy window";
    EXPECT_TRUE(received(idle, WM_CHAR)) << "the key after the click waited for the busy window";
    EXPECT_EQ(messageLog().of(busy, WM_CHAR).size(), 1u);

    {
        std::lock_guard<std::mutex> hold(gate.lock);
        gate.open = true;
        gate.changed.notify_all();
    }
    settle();
    std::string typed;
    // WM_CHAR reports key releases too, so those are left out.
    for (const LoggedMessage& key : messageLog().of(busy, WM_CHAR))
        if (!(SHORT1FROMMP(key.mp1) & KC_KEYUP))
            typed += char(SHORT1FROMMP(key.mp2));
    EXPECT_EQ(typed, "abcdefghij");
    EXPECT_TRUE(busyThread->stop());
    EXPECT_TRUE(idleThread->stop());
}

// The program's main thread as it runs: its main window (with a task list
// entry) and message loop; WM_USER asks a question meanwhile; after the
// loop it asks whether to save, as the shutdown does.
struct MainProgram {
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    std::atomic<ULONG> question{0};
    std::atomic<ULONG> saveAnswer{0};

    static MRESULT clientProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
    {
        messageLog().add(hwnd, msg, mp1, mp2);
        // The call returns only when the question is answered; until then run()'s loop is held up
        // inside this procedure.
        if (msg == WM_USER)
            program().question = WinMessageBox(HWND_DESKTOP, hwnd, "Liste laden?", "Frage...", 0, MB_YESNO);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    static MainProgram& program()
    {
        static MainProgram running;
        return running;
    }
    static void run()
    {
        MainProgram& self = program();
        HAB anchorBlock = WinInitialize(0);
        HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
        WinRegisterClass(anchorBlock, "MainClient", clientProcedure, 0, 4);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_SHELLPOSITION | FCF_TASKLIST;
        self.frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "MainClient", "Hauptfenster", 0, NULLHANDLE,
                                        0, &self.client);
        QMSG message;
        // WinDefWindowProc answers WM_CLOSE by posting WM_QUIT, which makes WinGetMsg return
        // FALSE. Window and queue are destroyed only after the save question, since the message
        // box needs both.
        while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
            WinDispatchMsg(anchorBlock, &message);
        self.saveAnswer = WinMessageBox(HWND_DESKTOP, self.frame, "Konfiguration speichern?",
                                        "Konfiguration wurde ver\x84ndert...", 0, MB_OKCANCEL | MB_ICONQUESTION);
        WinDestroyWindow(self.frame);
        WinDestroyMsgQueue(queue);
        WinTerminate(anchorBlock);
    }
};

class CloseRequestTest : public PmFixture {
protected:
    void SetUp() override
    {
        PmFixture::SetUp();
        MainProgram& program = MainProgram::program();
        // The MainProgram is static and outlives each test, so answers from the test before must
        // be wiped.
        program.question = program.saveAnswer = 0;
        clearRecordedMessageBoxes();
        ASSERT_EQ(DosCreateThread(&thread, [](void*) { MainProgram::run(); }, nullptr, CREATE_READY, 16384), NO_ERROR);
        settle();
    }
    void TearDown() override
    {
        setMessageBoxResponder(nullptr);
        // The program has to end before the fixture takes the desktop down. The tests have
        // normally waited for the thread already, so a second wait must succeed as well.
        EXPECT_TRUE(waitForThread(thread));
        PmFixture::TearDown();
    }

    TID thread = 0;
};

TEST_F(CloseRequestTest, CtrlCClosesTheMainWindowAndTheSaveQuestionIsAsked)
{
    setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_OK; });
    device.requestClose(CloseReason::Interrupt);
    ASSERT_TRUE(waitForThread(thread));
    EXPECT_EQ(messageLog().of(MainProgram::program().client, WM_CLOSE).size(), 1u);
    EXPECT_EQ(MainProgram::program().saveAnswer, MBID_OK);
    std::vector<MessageBoxRecord> boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Konfiguration speichern?");
}

TEST_F(CloseRequestTest, AfterSigtermOrSighupNobodyIsAsked)
{
    // A question on the screen when the terminal goes: it closes with the
    // answer that changes nothing, and so does every later one.
    WinPostMsg(MainProgram::program().client, WM_USER, 0, 0);
    settle();
    ASSERT_NE(device.rowText(11).find("Liste laden?"), std::string::npos);
    // Set once the first box is on the screen. It would answer OK, so MBID_NO and MBID_CANCEL
    // below show that it is not asked after the hang-up.
    setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_OK; });
    device.requestClose(CloseReason::HangUp);
    ASSERT_TRUE(waitForThread(thread));
    EXPECT_EQ(MainProgram::program().question, MBID_NO);
    EXPECT_EQ(MainProgram::program().saveAnswer, MBID_CANCEL);
    EXPECT_EQ(messageLog().of(MainProgram::program().client, WM_CLOSE).size(), 1u);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Noch eine?", "Frage...", 0, MB_YESNO), MBID_NO);
}

} // namespace
