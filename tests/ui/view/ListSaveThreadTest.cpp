/*
 * Checks that F2 saves the list as the view opened it, and that a save that fails or is given up
 * leaves the old files as they were. The fixture answers the file dialog through a responder, so a
 * test chooses the path, presses F2 and then compares the files on disk, the recorded message
 * boxes and the remembered dialog path. The shown list and most copies are in one directory, and
 * its listing reveals leftover files. Other tests cover packed lists, lists that change on disk
 * while they are shown, and a second F2 during a save.
 */
#include "platform/pm/Dialog.h"
#include "platform/pm/FileDialog.h"
#include "filelists/ArchiverCommandLine.h"
#include "filelists/ChildSession.h"

#include "dialogs/ListFileChoice.h"

#include "ViewFixture.h"
#include "support/FileSizeLimit.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ListSaveThreadTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        clearRecordedFileDialogs();
        // Sets the path the dialog starts with. Tests compare it later: a finished save replaces
        // it, while a cancelled one leaves it alone.
        keepListDialogDirectory(directory.path.string() + "/");
    }

    void TearDown() override
    {
        ViewFixture::TearDown();
        // The responder is set through a free function and outlives this fixture, so it would
        // otherwise answer the dialogs of the next test.
        setFileDialogResponder(nullptr);
    }

    // F2, the file dialog answered with `path` (or cancelled when empty).
    void saveAs(const std::string& path)
    {
        // The path is copied into the responder because the responder stays in place after this
        // method has returned. The chosen name goes back in szFullFile, the same buffer that
        // brings in the initial name.
        setFileDialogResponder([path](FILEDLG& dialog) {
            if (path.empty())
                return DID_CANCEL;
            std::strcpy(dialog.szFullFile, path.c_str());
            return DID_OK;
        });
        press(Key::F2);
    }

    // A set, because a directory is listed in no particular order. Subdirectories are included,
    // which the test of the packed list needs.
    std::set<std::string> filesIn(const fs::path& folder) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    const std::string text = numberedLines(2000);
};

TEST_F(ListSaveThreadTest, SavesACopyOfTheListAndRemembersWhere)
{
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    const std::string copy = directory.file("COPY.TXT");
    saveAs(copy);
    EXPECT_EQ(readWholeFile(copy), text);
    // What is remembered is the full name of the copy, not just its directory.
    EXPECT_EQ(listDialogDirectory(), copy);
    const auto dialogs = recordedFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Liste speichern unter...");
    EXPECT_EQ(dialogs[0].okButton, "Speichern");
    EXPECT_EQ(dialogs[0].flags, FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB);
    EXPECT_EQ(dialogs[0].initialFile, directory.path.string() + "/");
    EXPECT_EQ(dialogs[0].owner, view->frame.load());
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(view->isIdle());

    // Saved again over the copy: replaced whole.
    writeWholeFile(copy, "alt");
    saveAs(copy);
    EXPECT_EQ(readWholeFile(copy), text);
    EXPECT_EQ(filesIn(directory.path), (std::set<std::string>{"LIST.TXT", "COPY.TXT"}));
}

TEST_F(ListSaveThreadTest, ACancelledDialogSavesNothing)
{
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    saveAs("");
    EXPECT_EQ(filesIn(directory.path), std::set<std::string>{"LIST.TXT"});
    EXPECT_EQ(listDialogDirectory(), (directory.path.string() + "/"));
}

TEST_F(ListSaveThreadTest, TheShownFileIsNeverWrittenOver)
{
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    const std::string shown = directory.file("LIST.TXT");
    saveAs(shown);
    // The literal is split after \x81 because a hex escape takes in all hex digits that follow,
    // and the b and e of the word are such digits.
    EXPECT_EQ(boxes(), std::vector<std::string>{"Datei Fehler...|Die Datei \"" + shown +
                                                "\" wird in diesem Fenster angezeigt und kann nicht \x81" "berschrieben "
                                                "werden!"});
    EXPECT_EQ(readWholeFile(shown), text);
    EXPECT_EQ(filesIn(directory.path), std::set<std::string>{"LIST.TXT"});
    // The view still has to be able to read the end of its list after the refusal.
    press(Key::End);
    EXPECT_EQ(row(cursorRow()).substr(0, 10), "LINE001999");
}

TEST_F(ListSaveThreadTest, AFullDiskLeavesTheOldFileAndNoHalfCopy)
{
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    const std::string copy = directory.file("COPY.TXT");
    writeWholeFile(copy, "alt");
    {
        // 2000 lines of at least ten characters are more than 20000 bytes, so the copy must fail
        // part of the way. The block ends the limit before the results are read.
        FileSizeLimit full(10000);
        saveAs(copy);
    }
    EXPECT_EQ(boxes(), std::vector<std::string>{"Datei Fehler...|Fehler beim Schreiben der Datei \"" + copy + "\"!"});
    // The old text can only survive if the target is not overwritten before the new copy is
    // complete.
    EXPECT_EQ(readWholeFile(copy), "alt");
    EXPECT_EQ(filesIn(directory.path), (std::set<std::string>{"LIST.TXT", "COPY.TXT"}));
    EXPECT_TRUE(view->isIdle());
}

TEST_F(ListSaveThreadTest, ACopyIntoAMissingDirectoryIsReported)
{
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    const std::string copy = directory.file("NOWHERE/COPY.TXT");
    saveAs(copy);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Datei Fehler...|Konnte Datei \"" + copy + "\" nicht \x94" "ffnen!"});
}

TEST_F(ListSaveThreadTest, APackedListIsShownUnpackedSavedAsTextAndLeavesNothingBehind)
{
    directory.write("FILES.BBS", text);
    // Packing from inside the directory stores the bare name FILES.BBS in the archive. The text
    // file is then removed, so the view can get the list only by unpacking it.
    fs::current_path(directory.path);
    ArchiverCommandLine line;
    for (const char* word : {"-X", "-q", "NEWBOX.ZIP", "FILES.BBS"})
        line.argument(word);
    ASSERT_EQ(ChildSession("Test", "zip", line).run(), 0) << "zip is needed: apt-get install zip";
    fs::remove(directory.path / "FILES.BBS");
    // The view unpacks below the current directory, so this is where the test looks for the
    // private directory later.
    fs::current_path(work.path);

    FileListView* view = openView(listDef("NEWBOX.ZIP"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
    const std::string copy = directory.file("NEWBOX.TXT");
    saveAs(copy);
    EXPECT_EQ(readWholeFile(copy), text);
    const std::set<std::string> working = filesIn(work.path);
    // Copied now, since the view and its document are gone after closeEverything(). The path is
    // relative to the work directory, and its parent has to be a direct entry there.
    const std::string unpacked = view->document.path;
    EXPECT_EQ(fs::path(unpacked).filename(), "FILES.BBS");
    EXPECT_TRUE(working.count(fs::path(unpacked).parent_path().string())) << "in a private directory of the view's";
    closeEverything();
    EXPECT_FALSE(fs::exists(work.path / unpacked)) << "the unpacked list is deleted";
    for (const std::string& name : filesIn(work.path))
        EXPECT_NE(name.rfind(".zarvo2-list.", 0), 0u) << name << ": the private directory goes with it";
    EXPECT_EQ(filesIn(directory.path), (std::set<std::string>{"NEWBOX.ZIP", "NEWBOX.TXT"}));
}

TEST_F(ListSaveThreadTest, AListReplacedOrGrownMeanwhileIsSavedAsTheViewOpenedIt)
{
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    // A mailer delivers a new list under the same name, by a rename.
    writeWholeFile(directory.file("LIST.NEW"), "NEW.ZIP 1k the new list\r\n");
    // The name now leads to a different file. A save that opened the list again by its name would
    // copy the new one, so the old text has to come from what the view already holds.
    fs::rename(directory.file("LIST.NEW"), directory.file("LIST.TXT"));
    saveAs(directory.file("COPY1.TXT"));
    EXPECT_EQ(readWholeFile(directory.file("COPY1.TXT")), text);
    closeEverything();

    // A list that grows while it is shown is saved as it was when opened.
    view = openList(text);
    ASSERT_NE(view, nullptr);
    // Appending changes the very file that the view has opened, unlike the rename above. The copy
    // therefore has to stop at the length the list had on opening.
    std::FILE* list = std::fopen(directory.file("LIST.TXT").c_str(), "ab");
    ASSERT_NE(list, nullptr);
    std::fputs("LATE.ZIP 1k written after the view opened\r\n", list);
    std::fclose(list);
    saveAs(directory.file("COPY2.TXT"));
    EXPECT_EQ(readWholeFile(directory.file("COPY2.TXT")), text);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ListSaveThreadTest, F2WhileACopyIsUnderWayOffersToGiveItUp)
{
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    const std::string copy = directory.file("COPY.TXT");
    writeWholeFile(copy, "alt");
    setMessageBoxResponder([](const MessageBoxRecord& box) { return (box.style & MB_YESNO) ? MBID_YES : MBID_OK; });
    // The user presses F2 again while the first one's copy begins.
    setFileDialogResponder([&](FILEDLG& dialog) {
        device.pressKey(Key::F2);
        for (int wait = 0; wait < 500 && boxes().empty(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::strcpy(dialog.szFullFile, copy.c_str());
        return DID_OK;
    });
    press(Key::F2);
    settle();
    EXPECT_EQ(boxes(), std::vector<std::string>{"Information...|Die Liste wird noch gespeichert. \n \nSpeichern abbrechen?"});
    EXPECT_EQ(readWholeFile(copy), "alt") << "the copy given up leaves the old file";
    EXPECT_EQ(filesIn(directory.path), (std::set<std::string>{"LIST.TXT", "COPY.TXT"})) << "and nothing half written";
    // A save that is given up does not change the remembered path either, although the dialog was
    // answered with OK.
    EXPECT_EQ(listDialogDirectory(), (directory.path.string() + "/"));
    EXPECT_TRUE(view->isIdle());

    // Without a copy under way F2 saves again.
    clearRecordedMessageBoxes();
    // Replaces the responder above, so this time no second F2 comes in between.
    saveAs(copy);
    EXPECT_EQ(readWholeFile(copy), text);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
