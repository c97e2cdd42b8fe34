#include "support/ProgramFixture.h"

#include "config/PackerDef.h"
#include "filelists/ArchiveBytes.h"
#include "resources/dialogs/DialogIds.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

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
        for (int i = 0; i < 400000; ++i)
            out << entry;
        return path;
    }
    void startWithLists(const std::string& large, const std::string& small)
    {
        start([&](Application& application) {
            application.config.fileLists.append(catalogueEntry("2:240/1", "Gross", large.c_str()));
            application.config.fileLists.append(catalogueEntry("2:240/2", "Klein", small.c_str()));
            copyField(application.config.listDirectory, (directory.path.string() + "/").c_str());
        });
    }
    void press(Key key, uint8_t modifiers = NoModifier)
    {
        device.pressKey(key, modifiers);
        settle();
    }
    using ProgramFixture::press;
};

TEST_F(ShutdownTest, ClosingEndsTheRequestWindowTheSearchAndEveryView)
{
    const std::string small = directory.write("SMALL.LST", "README.TXT 100 01-01-24 Lies mich\r\n");
    startWithLists(largeList(), small);
    press(Key::F11);
    ASSERT_TRUE(eventually([this] { return program().requestWindow->isOpen(); }));
    WinSetActiveWindow(HWND_DESKTOP, program().frameWindow);
    press(Key::Down);
    press(Key::Enter);
    ASSERT_TRUE(eventually([this] { return program().openViews.count() == 1; }));
    settle();
    WinSetActiveWindow(HWND_DESKTOP, program().frameWindow);
    press(Key::Up);
    press(Key::Space);
    press(Key::F7);
    fillIn(searchTextField, "*nirgends*");
    pressDialogButton(DID_OK);
    // Not settled: that would wait for the search to end.
    ASSERT_TRUE(eventually([this] { return program().searchThread.running.load() == 1; }));
    ASSERT_NE(program().searchProgress.load(), nullptr);

    auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(stop());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "the search was told to stop";
    EXPECT_FALSE(program().searchThread.running);
    EXPECT_TRUE(program().searchThread.abort);
    EXPECT_EQ(program().searchProgress.load(), nullptr) << "its dialog went with it";
    EXPECT_EQ(program().openViews.count(), 0u);
    EXPECT_EQ(program().requestWindow, nullptr);
    EXPECT_EQ(program().frameWindow.load(), NULLHANDLE);
}

// The user turns to the main window during a search and ends the program;
// the search ends while the save question is on the screen. The search is
// held in the unpacking of its list: its archiver waits for a gate file.
TEST_F(ShutdownTest, ASearchThatEndsDuringTheSaveQuestionAsksNothing)
{
    const std::string gate = directory.file("gate");
    const std::string archiver = directory.write("gated-unzip", "#!/bin/sh\n"
                                                                "for i in $(seq 500); do [ -e '" + gate +
                                                                    "' ] && exit 1; sleep 0.01; done\nexit 1\n");
    std::filesystem::permissions(archiver, std::filesystem::perms::owner_all);
    const std::string packed = directory.write("02402000.ZIP", zipHeader("FILES.BBS"));
    start([&](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/2000", "Gepackt", packed.c_str()));
        copyField(static_cast<PackerDef*>(application.config.packers.first())->program, archiver.c_str());
        copyField(application.config.listDirectory, (directory.path.string() + "/").c_str());
    });
    setMessageBoxResponder(nullptr);
    press(Key::Space);
    press(Key::F7);
    fillIn(searchTextField, "*");
    pressDialogButton(DID_OK);
    ASSERT_TRUE(eventually([this] { return program().searchThread.running.load() == 1; }));
    config().modified = 1;

    WinPostMsg(client(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(eventually([this] { return onScreen("Konfiguration speichern?"); })) << screenText();
    ASSERT_EQ(program().searchThread.running.load(), 1) << "the search did not wait for its archiver";
    std::ofstream(gate).put('\n');
    ASSERT_TRUE(eventually([this] { return program().searchThread.running.load() == 0; }));
    settle();
    EXPECT_TRUE(onScreen("Konfiguration speichern?")) << "the question was hidden";
    EXPECT_FALSE(onScreen("Entpacken")) << "the search reported its list during the ending";
    EXPECT_FALSE(onScreen("Suchergebnis")) << "the search reported its end during the ending";

    device.pressKey(Key::Enter);
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(std::filesystem::exists(configPath)) << "the configuration was not saved";
}

TEST_F(ShutdownTest, ABusyViewIsWaitedForInSteps)
{
    const std::string small = directory.write("SMALL.LST", "README.TXT 100 01-01-24 Lies mich\r\n");
    startWithLists(small, small);
    press(Key::Enter);
    ASSERT_TRUE(eventually([this] { return program().openViews.count() == 1; }));
    settle();
    FileListView* view;
    {
        std::lock_guard<std::mutex> hold(program().openViews.lock);
        view = static_cast<FileListView*>(program().openViews.first());
    }
    view->notModal = false;
    WinPostMsg(client(), WM_CLOSE, 0, 0);
    DosSleep(300);
    EXPECT_EQ(program().openViews.count(), 1u) << "a view busy with a box is not closed";
    EXPECT_NE(view->client.load(), NULLHANDLE);
    view->notModal = true;
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(program().openViews.count(), 0u);
}

} // namespace
