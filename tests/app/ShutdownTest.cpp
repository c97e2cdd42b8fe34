/*
 * Ends the running program at awkward moments (during a search, an unpacking, a list save, a batch
 * of requests) and checks that it ends in time and leaves nothing half done. Each test starts the
 * program on a prepared configuration, drives it by keys and posted messages, and waits until the
 * work in question is visibly under way before it asks for the end. The program runs in the test's
 * own process, so its fields can be read both during the work and after the end. The order matters
 * throughout: an end requested before the work has begun would prove nothing.
 */
#include "support/ProgramFixture.h"

#include "config/AkaEntry.h"
#include "config/PackerDef.h"
#include "filelists/ArchiveBytes.h"
#include "platform/pm/FileDialog.h"
#include "requests/RequestEntry.h"
#include "resources/dialogs/DialogIds.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class ShutdownTest : public ProgramFixture {
protected:
    // A list large enough that a search over it is still running when the
    // program is closed.
    std::string largeList()
    {
        std::string path = directory.file("LARGE.LST");
        std::ofstream out(path, std::ios::binary);
        std::string entry = "SOMEFILE.ZIP  123456 01-01-24 Eine Beschreibung, die nichts findet\r\n"
                            "                               und eine zweite Zeile dazu\r\n";
        // The file comes to about 50 MB in 800,000 lines, and none of them contains the text
        // searched for, so the search has to go through all of it.
        for (int i = 0; i < 400000; ++i)
            out << entry;
        return path;
    }
    void startWithLists(const std::string& large, const std::string& small)
    {
        // The large list is the first entry and the small one the second; the tests reach them by
        // Up and Down and depend on this order.
        start([&](Application& application) {
            application.config.fileLists.append(catalogueEntry("2:240/1", "Gross", large.c_str()));
            application.config.fileLists.append(catalogueEntry("2:240/2", "Klein", small.c_str()));
            application.config.listDirectory = (directory.path.string() + "/").c_str();
        });
    }
    void press(Key key, uint8_t modifiers = NoModifier)
    {
        // The wait after the key lasts until the program has nothing left to do, so a key that
        // starts long work must go to the device directly.
        device.pressKey(key, modifiers);
        settle();
    }
    using ProgramFixture::press;

    // Ctrl+Insert over many marked requests, then `end` while it writes.
    void batchEndedBy(const std::function<bool()>& end)
    {
        // Large enough that the end arrives while most requests are still unwritten; the upper
        // bound at the end of this method is derived from it.
        constexpr int requests = 50000;
        const fs::path outbound = directory.path / "OUTBOUND";
        fs::create_directories(outbound);
        start([&](Application& application) {
            Configuration& config = application.config;
            config.outboundPath = (outbound.string() + "/").c_str();
            config.binkleyOutbound = 1;
            // With busy flags on, the batch creates .bsy files as it goes, which gives the check
            // for leftover flags something to find.
            config.useBusyFlags = 1;
            config.useRescanSemaphore = 0;
            config.akas.append(new AkaEntry("2:240/5"));
            for (int i = 0; i < requests; ++i) {
                // Gives each request a node of its own, and so files of its own: i = 12345 becomes
                // 2:13/345.
                const std::string node = "2:" + std::to_string(1 + i / 1000) + "/" + std::to_string(i % 1000);
                auto* entry = new RequestEntry(node.c_str(), "FILES", "Auto-Request", 0);
                entry->flags = RequestEntry::Marked;
                application.pendingRequests.append(entry);
            }
        });
        press(Key::F11);
        ASSERT_TRUE(eventually([this] { return program().requestWindow->isOpen(); }));
        settle();
        // Not settled: that would wait for the whole batch.
        device.pressKey(Key::Insert, Ctrl);
        // The first file in the directory shows that the batch is writing; only then is the
        // program told to end.
        ASSERT_TRUE(eventually([&] { return !fs::is_empty(outbound); }));

        ASSERT_TRUE(end()) << "the program did not end";
        int written = 0;
        for (const auto& entry : fs::directory_iterator(outbound)) {
            // An outbound name is eight hexadecimal digits for net and node, then the extension:
            // 2:13/345 gives 000d0159.req. Position 8 is therefore where the extension starts.
            const std::string name = entry.path().filename().string();
            ASSERT_NE(name.substr(8), ".bsy") << "a busy flag was left";
            if (name.substr(8) != ".req")
                continue;
            ++written;
            EXPECT_EQ(readWholeFile(entry.path().string()), "FILES\r\n");
            // The request and the .dlo of the same node belong together, so a stop between the two
            // would show here as a .req without its partner.
            EXPECT_TRUE(fs::exists(outbound / (name.substr(0, 8) + ".dlo")));
        }
        // At least one request must be written and fewer than 25,000, otherwise the batch either
        // never began or was not cut short.
        EXPECT_GT(written, 0);
        EXPECT_LT(written, requests / 2) << "the batch ran on after the program was told to end";
    }
};

TEST_F(ShutdownTest, ClosingEndsTheRequestWindowTheSearchAndEveryView)
{
    const std::string small = directory.write("SMALL.LST", "README.TXT 100 01-01-24 Lies mich\r\n");
    startWithLists(largeList(), small);
    press(Key::F11);
    ASSERT_TRUE(eventually([this] { return program().requestWindow->isOpen(); }));
    // The request window has just opened; the main window is made active again so that the next
    // keys reach the list of file lists. The same is needed after the view opens.
    WinSetActiveWindow(HWND_DESKTOP, program().frameWindow);
    press(Key::Down);
    press(Key::Enter);
    ASSERT_TRUE(eventually([this] { return openViewCount(program()) == 1; }));
    settle();
    WinSetActiveWindow(HWND_DESKTOP, program().frameWindow);
    // Goes back from the small list to the large one, so that the search runs over the list that
    // takes long.
    press(Key::Up);
    press(Key::Space);
    press(Key::F7);
    fillIn(searchTextField, "*nirgends*");
    pressDialogButton(DID_OK);
    // Not settled: that would wait for the search to end.
    ASSERT_TRUE(eventually([this] { return program().searchThread.running.load() == 1; }));
    // Checked while the search runs, so that the null expected after the end means the dialog was
    // taken down and not that it never existed.
    ASSERT_NE(program().searchProgress.load(), nullptr);

    // Going through the whole list is not an acceptable way to end: the limit covers stopping the
    // search as well as closing all the windows.
    auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(stop());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "the search was told to stop";
    EXPECT_FALSE(program().searchThread.running);
    EXPECT_TRUE(program().searchThread.abort);
    EXPECT_EQ(program().searchProgress.load(), nullptr) << "its dialog went with it";
    EXPECT_EQ(openViewCount(program()), 0u);
    EXPECT_EQ(program().requestWindow, nullptr);
    EXPECT_EQ(program().frameWindow.load(), NULLHANDLE);
}

// The user turns to the main window during a search and ends the program;
// the search ends while the save question is on the screen. The search is
// held in the unpacking of its list: its archiver waits for a gate file.
TEST_F(ShutdownTest, ASearchThatEndsDuringTheSaveQuestionAsksNothing)
{
    const std::string gate = directory.file("gate");
    const std::string started = directory.file("started");
    // The script creates `started` first, so that file proves the archiver is running. It then
    // looks for the gate up to 500 times, at least 5 seconds in all, and gives up by itself if a
    // failed test never opens it. Both ways out return 1, so the unpacking fails and the search
    // has an error it could report.
    const std::string archiver = directory.write("gated-unzip", "#!/bin/sh\n: > '" + started + "'\n"
                                                                "for i in $(seq 500); do [ -e '" + gate +
                                                                    "' ] && exit 1; sleep 0.01; done\nexit 1\n");
    std::filesystem::permissions(archiver, std::filesystem::perms::owner_all);
    const std::string packed = directory.write("02402000.ZIP", zipHeader("FILES.BBS"));
    start([&](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/2000", "Gepackt", packed.c_str()));
        application.config.packers.first()->program = archiver.c_str();
        application.config.listDirectory = (directory.path.string() + "/").c_str();
    });
    // Without a responder the question stays on the screen until a key answers it, which leaves
    // time for the search to end beneath it.
    setMessageBoxResponder(nullptr);
    press(Key::Space);
    press(Key::F7);
    fillIn(searchTextField, "*");
    pressDialogButton(DID_OK);
    ASSERT_TRUE(eventually([this] { return program().searchThread.running.load() == 1; }));
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(started); })) << "the archiver did not start";
    // A changed configuration is what makes closing ask whether to save.
    config().modified = 1;

    WinPostMsg(client(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(eventually([this] { return onScreen("Konfiguration speichern?"); })) << screenText();
    // The search must still be running once the question is up; had it ended earlier, the checks
    // below would pass without testing anything.
    ASSERT_EQ(program().searchThread.running.load(), 1) << "the search did not wait for its archiver";
    std::ofstream(gate).put('\n');
    ASSERT_TRUE(eventually([this] { return program().searchThread.running.load() == 0; }));
    // Gives a box that the search might still raise the time to appear, since the next checks
    // expect that none does.
    settle();
    EXPECT_TRUE(onScreen("Konfiguration speichern?")) << "the question was hidden";
    EXPECT_FALSE(onScreen("Entpacken")) << "the search reported its list during the ending";
    EXPECT_FALSE(onScreen("Suchergebnis")) << "the search reported its end during the ending";

    // Enter accepts the question, and the saved file shows that the answer still reached it after
    // the search had ended.
    device.pressKey(Key::Enter);
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(std::filesystem::exists(configPath)) << "the configuration was not saved";
}

TEST_F(ShutdownTest, ABusyViewIsWaitedForInSteps)
{
    const std::string small = directory.write("SMALL.LST", "README.TXT 100 01-01-24 Lies mich\r\n");
    startWithLists(small, small);
    press(Key::Enter);
    ASSERT_TRUE(eventually([this] { return openViewCount(program()) == 1; }));
    settle();
    FileListView* view;
    {
        // The list of open views is shared with the program's threads, so its lock is held while
        // the first entry is read.
        std::lock_guard<std::mutex> hold(program().openViews.lock);
        view = program().openViews.first();
    }
    // Puts the view into the state it has while a box is open, without opening one. As long as
    // this holds the view is not closed, so the pointer stays usable.
    view->notModal = false;
    WinPostMsg(client(), WM_CLOSE, 0, 0);
    DosSleep(300);
    EXPECT_EQ(openViewCount(program()), 1u) << "a view busy with a box is not closed";
    EXPECT_NE(view->client.load(), NULLHANDLE);
    // No message accompanies the change, so the shutdown has to look at the view again by itself.
    // From here on the view may be deleted at any moment and must not be touched.
    view->notModal = true;
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(openViewCount(program()), 0u);
}

// A view whose list save waits in its file dialog is closed once the save
// has ended: the shutdown is told when the save's thread ends, after the
// dialog has gone.
TEST_F(ShutdownTest, AViewSavingItsListIsClosedOnceTheSaveHasEnded)
{
    const std::string small = directory.write("SMALL.LST", "README.TXT 100 01-01-24 Lies mich\r\n");
    startWithLists(small, small);
    press(Key::Enter);
    ASSERT_TRUE(eventually([this] { return openViewCount(program()) == 1; }));
    settle();
    struct Dialog {
        std::atomic<bool> shown{false}, answered{false};
    };
    // Shared with the responder, which runs on the save's thread and may still be waiting when a
    // failed check leaves this function.
    auto dialog = std::make_shared<Dialog>();
    setFileDialogResponder([dialog](FILEDLG&) {
        dialog->shown = true;
        // Waits at most 10,000 sleeps of a millisecond each, so that a failed test does not leave
        // the save's thread waiting for good.
        for (int waited = 0; waited < 10000 && !dialog->answered; ++waited)
            DosSleep(1);
        return ULONG(DID_CANCEL);
    });
    device.pressKey(Key::F2);
    ASSERT_TRUE(eventually([&] { return dialog->shown.load(); }));
    WinPostMsg(client(), WM_CLOSE, 0, 0);
    // Time enough for a shutdown that ignored the save to close the view, which the next check
    // would then notice.
    DosSleep(300);
    EXPECT_EQ(openViewCount(program()), 1u) << "a view saving its list is not closed";
    dialog->answered = true;
    EXPECT_TRUE(waitForEnd());
    EXPECT_EQ(openViewCount(program()), 0u);
    // The responder is not tied to this test, so it is taken out again before others run.
    setFileDialogResponder(nullptr);
}

// Told to end while Ctrl+Insert writes many requests, by the user or by a
// hang-up of the terminal: the batch stops between two requests. Each
// request written stays whole, the rest is not written, no busy flag is
// left, and the program ends.
TEST_F(ShutdownTest, ClosingStopsABatchOfRequestsBetweenTwoRequests)
{
    // The end is requested from within the program here; the next test uses the same batch with a
    // close reason that comes from the terminal.
    batchEndedBy([this] { return stop(); });
}

TEST_F(ShutdownTest, AHangUpStopsABatchOfRequestsBetweenTwoRequests)
{
    batchEndedBy([this] {
        device.requestClose(CloseReason::HangUp);
        return waitForEnd();
    });
}
// Told to end by a signal while a list is being unpacked: the archiver is
// ended rather than waited for (it could run for a minute), and nothing of
// it runs on.
TEST_F(ShutdownTest, ToldToEndBySignalTheProgramEndsTheArchiverThatRuns)
{
    const fs::path tools = directory.path / "tools";
    fs::create_directories(tools);
    const std::string pidFile = directory.file("archiver.pid");
    // The process number is written under another name and then moved, so a pidFile that exists is
    // complete. exec lets sleep take over the shell's process, so the number read is that of the
    // process to be ended.
    writeWholeFile((tools / "unzip.exe").string(), "#!/bin/sh\necho $$ > " + pidFile + ".new && mv " + pidFile +
                                                       ".new " + pidFile + "\nexec sleep 60\n");
    fs::permissions(tools / "unzip.exe", fs::perms::owner_all);
    setenv("ZARVO2_ARCHIVER_DIR", tools.c_str(), 1);
    setenv("ZARVO2_SESSION_LOG", directory.file("session.log").c_str(), 1);
    setenv("ZARVO2_LOCK_DIR", directory.path.c_str(), 1);
    // A ZIP archive as far as its first member's name.
    std::string zip("PK\x03\x04", 4);
    // Signature, 22 zero bytes, the name length 9 and the extra length 0 make up the 30 bytes of a
    // local file header. The lengths are passed explicitly because a zero byte would otherwise end
    // the string.
    zip += std::string(22, '\0') + std::string("\x09\x00\x00\x00", 4) + "FILES.BBS";
    directory.write("NODE.ZIP", zip);
    start([&](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/1", "Gepackt", "NODE.ZIP"));
        application.config.listDirectory = (directory.path.string() + "/").c_str();
    });
    device.pressKey(Key::Enter);
    ASSERT_TRUE(eventually([&] { return fs::exists(pidFile); })) << "the archiver did not start";
    const pid_t archiver = pid_t(std::atol(readWholeFile(pidFile).c_str()));

    const auto before = std::chrono::steady_clock::now();
    device.requestClose(CloseReason::Terminate);
    const bool ended = waitForEnd();
    // kill with signal 0 also succeeds for an ended process that has not been collected. waitpid
    // tells the two apart: with WNOHANG it returns 0 only for a child that is still running.
    const bool archiverRuns = kill(archiver, 0) == 0 && waitpid(archiver, nullptr, WNOHANG) == 0;
    if (archiverRuns)
        kill(archiver, SIGKILL);
    // Comes before the checks, because a failing ASSERT leaves the function and later tests would
    // inherit the directory.
    unsetenv("ZARVO2_ARCHIVER_DIR");
    ASSERT_TRUE(ended);
    // Far below the 60 seconds of the sleep, so an end that waited for the archiver cannot pass.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(archiverRuns);
}

} // namespace
