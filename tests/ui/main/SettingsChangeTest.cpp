#include "support/ProgramFixture.h"

#include "config/PackerDef.h"
#include "filelists/ArchiveBytes.h"
#include "resources/CommandIds.h"
#include "resources/dialogs/DialogIds.h"
#include "ui/view/FileListView.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace {

const std::string packersTitle = "Konfiguration - Filelisten";

class SettingsChangeTest : public ProgramFixture {
protected:
    // An unzip that waits for the gate file, then "extracts" FILES.BBS into
    // the directory it runs in.
    std::string gatedArchiver()
    {
        const std::string archiver =
            directory.write("gated-unzip", "#!/bin/sh\n"
                                           "for i in $(seq 1000); do [ -e '" + gate() + "' ] && break; sleep 0.01; done\n"
                                           "printf 'README.TXT 100 01-01-24 Lies mich\\r\\n' > FILES.BBS\n");
        std::filesystem::permissions(archiver, std::filesystem::perms::owner_all);
        return archiver;
    }
    std::string gate() { return directory.file("gate"); }
    void press(Key key, uint8_t modifiers = NoModifier)
    {
        device.pressKey(key, modifiers);
        settle();
    }
    using ProgramFixture::press;
};

// "~OK" in the archiver dialog replaces the archivers while a view walks
// them to unpack its list: the view goes on with the archivers it opened
// with, and the next list opened unpacks with the new ones.
TEST_F(SettingsChangeTest, ArchiversReplacedWhileAViewUnpacksLeaveItsUnpackingAlone)
{
    const std::string archiver = gatedArchiver();
    const std::string packed = directory.write("02402000.ZIP", zipHeader("FILES.BBS"));
    start([&](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/2000", "Gepackt", packed.c_str()));
        application.config.packers.first()->program = archiver.c_str();
    });
    clearRecordedMessageBoxes();
    device.pressKey(Key::Enter);
    ASSERT_TRUE(eventually([this] { return openViewCount(program()) == 1; }));

    // Not settled: the view waits in its archiver.
    WinPostMsg(client(), WM_COMMAND, MPFROMSHORT(configurePackersCommand), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    ASSERT_TRUE(eventually([this] { return dialogTitle() == packersTitle; })) << screenText();
    pressDialogButton(DID_OK);
    ASSERT_TRUE(eventually([this] { return dialogTitle() != packersTitle; }));
    std::ofstream(gate()).put('\n');

    ASSERT_TRUE(eventually([this] { return onScreen("README.TXT 100 01-01-24 Lies mich"); })) << screenText();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    EXPECT_EQ(config().packers.first()->program, archiver.c_str());
}

// "~OK" in "Filelisten" unmarks every list, but not while a search runs
// over the marked ones: their marks stay as they are until it has ended.
TEST_F(SettingsChangeTest, OkInTheFileListsKeepsTheMarksWhileASearchRuns)
{
    const std::string archiver = gatedArchiver();
    const std::string packed = directory.write("02402000.ZIP", zipHeader("FILES.BBS"));
    const std::string plain = directory.write("PLAIN.LST", "NOTHING.TXT 100 01-01-24 Nichts\r\n");
    start([&](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/2000", "Gepackt", packed.c_str()));
        application.config.fileLists.append(catalogueEntry("2:240/1", "Frei", plain.c_str()));
        application.config.fileLists.append(catalogueEntry("2:240/2", "Ohne Marke", plain.c_str()));
        application.config.packers.first()->program = archiver.c_str();
        application.config.listDirectory = (directory.path.string() + "/").c_str();
    });
    auto marks = [this] {
        std::string shown;
        for (const FileListDef* member = config().fileLists.first(); member; member = member->next)
            shown += member->flags & FileListDef::Marked ? 'M' : '-';
        return shown;
    };
    press(Key::Space);
    press(Key::Space);
    ASSERT_EQ(marks(), "MM-");
    press(Key::F7);
    fillIn(searchTextField, "*");
    pressDialogButton(DID_OK);
    ASSERT_TRUE(eventually([this] { return program().searchThread.running.load() == 1; }));

    // Not settled: the search waits in its archiver.
    WinPostMsg(client(), WM_COMMAND, MPFROMSHORT(configureFileListsCommand), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    ASSERT_TRUE(eventually([this] { return dialogTitle() == packersTitle; })) << screenText();
    pressDialogButton(DID_OK);
    ASSERT_TRUE(eventually([this] { return dialogTitle() != packersTitle; }));
    // Answered once the main window has finished the command.
    WinSendMsg(client(), WM_NULL, 0, 0);
    EXPECT_EQ(marks(), "MM-") << "the marks of the search's lists went";
    ASSERT_EQ(program().searchThread.running.load(), 1) << "the search did not wait for its archiver";

    std::ofstream(gate()).put('\n');
    ASSERT_TRUE(eventually([this] { return program().searchThread.running.load() == 0; }));
    settle();
    command(configureFileListsCommand);
    ASSERT_EQ(dialogTitle(), packersTitle);
    press(DID_OK);
    EXPECT_EQ(marks(), "---") << "without a search, OK unmarks every list";
}

} // namespace
