/*
 * Starts the program on configuration files that are sound, damaged, missing or impossible to
 * save, and checks the boxes it shows, what it has loaded and what is on the disk afterwards. The
 * file is prepared before each start because it is read there, and compared after the stop because
 * that is where a save can happen. Tests that start the program several times delete the
 * application between rounds.
 */
#include "support/ProgramFixture.h"

#include "config/ConfigurationFile.h"
#include "dialogs/ListFileChoice.h"
#include "platform/screen/CodePage.h"
#include "resources/CommandIds.h"

#include "support/FileSizeLimit.h"

#include <filesystem>
#include <string>

namespace {

class StartupTest : public ProgramFixture {
protected:
    // A configuration of two lists as the program writes it.
    std::string writtenConfiguration()
    {
        // Returns the exact bytes, so that tests can damage them in a chosen place and later
        // compare the file with them.
        Configuration saved;
        fillCatalogue(saved, 2);
        EXPECT_EQ(saveConfiguration(saved, configPath.c_str()), 1);
        return readWholeFile(configPath);
    }
    std::string caption(size_t box) { return recordedMessageBoxes().at(box).caption; }
};

// Whatever is wrong with the file, the program tells it, runs on what it
// has, and never writes the file unless asked to.
TEST_F(StartupTest, ABadConfigurationFileIsReportedAndLeftAlone)
{
    const std::string good = writtenConfiguration();
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* box;
        ULONG style;
        size_t lists;
    };
    // The truncated file loses its last 20 bytes and still yields both lists, since what was read
    // before the error is kept. Changing only the first four bytes to a later version raises no
    // box at all. The length 4 is given because those bytes contain zeros.
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(configPath); },
         "Datei Fehler...|Die Konfigurationsdatei konnte nicht geöffnet werden!", 0x30, 0},
        {"a directory", [&] { std::filesystem::remove(configPath), std::filesystem::create_directory(configPath); },
         "Datei Fehler...|Fehler beim Lesen der Konfigurationsdatei!", 0x40, 0},
        {"truncated", [&] { writeWholeFile(configPath, good.substr(0, good.size() - 20)); },
         "Datei Fehler...|Fehler beim Lesen der Konfigurationsdatei!", 0x40, 2},
        {"a later version", [&] { writeWholeFile(configPath, std::string("\x00\x00\x03\x00", 4) + good.substr(4)); },
         "", 0, 2},
    };
    for (const Case& c : cases) {
        // The round before may have left a directory under this name, and a file cannot be written
        // over it.
        std::filesystem::remove_all(configPath);
        writeWholeFile(configPath, good);
        c.make();
        const bool isFile = std::filesystem::is_regular_file(configPath);
        const std::string before = isFile ? readWholeFile(configPath) : "";
        clearRecordedMessageBoxes();
        start();
        if (*c.box) {
            ASSERT_EQ(boxTexts().size(), 1u) << c.what;
            EXPECT_EQ(boxTexts()[0], utf8ToCp437(c.box)) << c.what;
            // Just the low byte of the style is compared, so flags above it do not matter here.
            EXPECT_EQ(recordedMessageBoxes()[0].style & 0xFF, c.style) << c.what;
            EXPECT_EQ(recordedMessageBoxes()[0].owner, client()) << c.what;
        } else {
            EXPECT_TRUE(boxTexts().empty()) << c.what;
        }
        EXPECT_EQ(config().fileLists.count(), c.lists) << c.what << ": what was read stays";
        EXPECT_EQ(listDialogDirectory(), config().listDirectory);
        EXPECT_TRUE(stop());
        // Stopping must add no box: a failed read does not count as a change that needs saving.
        EXPECT_EQ(boxTexts().size(), *c.box ? 1u : 0u) << c.what << ": no save prompt";
        if (isFile) {
            EXPECT_EQ(readWholeFile(configPath), before) << c.what;
        } else {
            // Without a regular file there are no bytes to compare. The missing file must not have
            // been created, and the directory must still be there.
            EXPECT_EQ(std::filesystem::exists(configPath), std::string(c.what) != "missing") << c.what;
        }
        delete application;
        // The next round calls start again and needs the pointer free of the deleted application.
        application = nullptr;
    }
}

TEST_F(StartupTest, AFontThatIsNotThereIsReportedAndTheDefaultServes)
{
    Configuration saved;
    saved.fontFace = "Courier";
    ASSERT_EQ(saveConfiguration(saved, configPath.c_str()), 1);
    start();
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "Font Fehler...|Font \"System Monospaced 8 Point\" konnte nicht geladen werden!");
    EXPECT_EQ(recordedMessageBoxes()[0].style & 0xFF, 0x30u);
    EXPECT_TRUE(WinIsWindowVisible(program().frameWindow)) << "the program runs on the default font";
    EXPECT_EQ(rows(), 19u);
}

TEST_F(StartupTest, TheSavePromptSavesOnOkOnlyAndAFailedSaveKeepsTheOldFile)
{
    const std::string old = writtenConfiguration();
    struct Case {
        ULONG answer;
        bool diskFull;
        bool saved;
    };
    for (const Case c : {Case{MBID_CANCEL, false, false}, Case{MBID_OK, true, false}, Case{MBID_OK, false, true}}) {
        writeWholeFile(configPath, old);
        clearRecordedMessageBoxes();
        start();
        // Adds three lists to the two that were loaded, so a successful save leaves five in the
        // file and a refused or failed one two.
        fillCatalogue(config(), 3);
        config().modified = 1;
        // The answer has to be waiting before stop, which raises the prompt and does not return
        // until the program has ended.
        queueAnswer(c.answer);
        {
            // The limit of 100 bytes makes the save fail partway. It exists for the stop alone, so
            // the reading below and the next round's writing are not affected.
            std::unique_ptr<FileSizeLimit> full(c.diskFull ? new FileSizeLimit(100) : nullptr);
            EXPECT_TRUE(stop());
        }
        std::vector<std::string> boxes = boxTexts();
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], utf8ToCp437("Konfiguration wurde verändert...|Konfiguration speichern?"));
        EXPECT_EQ(recordedMessageBoxes()[0].style & 0xFF, 0x11u);
        if (c.diskFull) {
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[1], "Datei Fehler...|Die Konfiguration konnte nicht gespeichert werden!");
        }
        Configuration read;
        ASSERT_EQ(loadConfiguration(read, configPath.c_str()), 1);
        EXPECT_EQ(read.fileLists.count(), c.saved ? 5u : 2u);
        if (!c.saved) {
            // Compared byte for byte, so a save that cut the old file short before failing would
            // be caught.
            EXPECT_EQ(readWholeFile(configPath), old) << "the old file is intact";
        }
        delete application;
        application = nullptr;
    }
}

TEST_F(StartupTest, AnEmptyPathUsesTheDefaultsAndCannotBeSaved)
{
    configPath.clear();
    start();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8ToCp437(
                              "Datei Fehler...|Die Konfigurationsdatei konnte nicht geöffnet werden!")});
    // The program runs on with its defaults after the failed load, so a save can still be
    // requested; without a path it has to end in a box.
    command(saveConfigurationCommand);
    EXPECT_EQ(boxTexts().back(), "Datei Fehler...|Die Konfiguration konnte nicht gespeichert werden!");
}

} // namespace
