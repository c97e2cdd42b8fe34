/*
 * Runs WinFileDlg against a temporary directory and checks the lists on the screen, the returned
 * path and the records of dialogs and message boxes. openFileDialog fills the shared request and
 * starts the dialog, the helpers click and type, and the answer is read from request after
 * finish(). As there is one request for all dialogs of a test, one has to be finished before the
 * next is opened. The records and the responder are global, so they are cleared or taken back
 * around the tests.
 */
#include "support/DialogFixture.h"
#include "support/TempDirectory.h"

#include "platform/pm/FileDialog.h"
#include "platform/pm/MessageBox.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Where the dialog's parts stand inside it (66 x 17 inside the border).
constexpr LONG dialogColumns = 66;
constexpr LONG dialogRows = 17;

// request is a member because the dialog writes its answer into it after openFileDialog has
// returned.
class FileDialogTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The records outlive a test, and the first test counts them.
        clearRecordedFileDialogs();
        for (const char* name : {"nodelist.zip", "files.bbs", "ALT.TXT"})
            writeWholeFile(temp.file(name), "x");
        std::filesystem::create_directory(temp.path / "archiv");
        writeWholeFile((temp.path / "archiv" / "alt.zip").string(), "x");
        // The slash at the end marks a directory, so a dialog opened with it starts without a file
        // name.
        directory = temp.path.string() + "/";
    }
    void TearDown() override
    {
        // A responder left in place would answer the dialogs of later tests in place of the user.
        setFileDialogResponder(nullptr);
        DialogFixture::TearDown();
    }

    // Overwrites the answer of the dialog before, so check lReturn and szFullFile first. The run's
    // result is 1 if WinFileDlg returned a handle and 0 if not.
    std::unique_ptr<ModalRun> openFileDialog(const std::string& initial, ULONG flags = FDS_CENTER | FDS_OPEN_DIALOG)
    {
        request = FILEDLG{};
        request.cbSize = sizeof request;
        request.fl = flags;
        request.pszTitle = "Liste laden...";
        request.pszOKButton = "Laden";
        std::strcpy(request.szFullFile, initial.c_str());
        auto run = std::make_unique<ModalRun>([this] { return WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &request) ? 1u : 0u; });
        settle();
        return run;
    }

    std::string screen(LONG column, LONG row, int count)
    {
        POINTL at = cellIn(dialogColumns, dialogRows, column, row);
        return device.text(int(at.x), int(at.y), count);
    }
    void doubleClick(LONG column, LONG row)
    {
        POINTL at = cellIn(dialogColumns, dialogRows, column, row);
        device.doubleClick(int(at.x), int(at.y));
        settle();
    }
    // Enters text in the name field as a user would: Alt+N goes to the field, End and Shift+Home
    // select what is there, and typing replaces it. Enter then submits the text, which may end the
    // dialog.
    void type(const char* text)
    {
        device.typeCharacter('n', Alt);
        device.pressKey(Key::End);
        device.pressKey(Key::Home, Shift);
        device.typeText(text);
        device.pressKey(Key::Enter);
        settle();
    }

    std::string screenText()
    {
        std::string all;
        for (int row = 0; row < device.rows(); ++row)
            all += device.rowText(row) + "\n";
        return all;
    }

    TempDirectory temp;
    std::string directory;
    FILEDLG request{};
};

TEST_F(FileDialogTest, ShowsTheDirectoryAndReturnsTheChosenFile)
{
    auto run = openFileDialog(directory);
    EXPECT_NE(screen(20, -1, 30).find("Liste laden..."), std::string::npos);
    // Five letters in a button of 12 cells leave seven blanks, three on the left and four on the
    // right.
    EXPECT_EQ(screen(20, 16, 12), "   Laden    ");
    // The files are listed in sorted order; SetUp created them the other way round.
    EXPECT_EQ(screen(2, 5, 7), "ALT.TXT");
    EXPECT_EQ(screen(2, 6, 9), "files.bbs");
    EXPECT_EQ(screen(2, 7, 12), "nodelist.zip");
    // Directories have their own list from column 35 on, with the way up as its first entry.
    EXPECT_EQ(screen(35, 5, 2), "..");
    EXPECT_EQ(screen(35, 6, 6), "archiv");
    type("nodelist.zip");
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(run->result(), 1u);
    EXPECT_EQ(request.lReturn, DID_OK);
    EXPECT_EQ(std::string(request.szFullFile), directory + "nodelist.zip");
    auto records = recordedFileDialogs();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].title, "Liste laden...");
    EXPECT_EQ(records[0].initialFile, directory);
    EXPECT_EQ(records[0].chosenFile, directory + "nodelist.zip");
}

TEST_F(FileDialogTest, AnOpenDialogWantsAnExistingFileASaveDialogDoesNot)
{
    auto run = openFileDialog(directory + "fehlt.zip");
    device.pressKey(Key::Enter);
    settle();
    // The refusal is a message inside the dialog and a beep. The dialog stays open, which is why
    // Escape is still needed.
    EXPECT_EQ(screen(1, 15, 26), "Die Datei existiert nicht.");
    EXPECT_FALSE(device.beeps().empty());
    device.pressKey(Key::Escape);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(request.lReturn, DID_CANCEL);
    // Cancelling leaves the path as the caller passed it in.
    EXPECT_EQ(std::string(request.szFullFile), directory + "fehlt.zip");

    // The same kind of missing name is accepted at once when saving.
    run = openFileDialog(directory + "default.rql", FDS_CENTER | FDS_SAVEAS_DIALOG);
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(request.lReturn, DID_OK);
    EXPECT_EQ(std::string(request.szFullFile), directory + "default.rql");
}

TEST_F(FileDialogTest, ASaveAsOntoAFileThatIsThereAsksBeforeReplacingIt)
{
    auto run = openFileDialog(directory + "files.bbs", FDS_CENTER | FDS_SAVEAS_DIALOG);
    device.pressKey(Key::Enter);
    settle();
    EXPECT_NE(screenText().find("Soll sie ersetzt werden?"), std::string::npos);
    // Escape answers the question with No and closes only the message box.
    device.pressKey(Key::Escape);
    settle();
    EXPECT_EQ(screenText().find("Soll sie ersetzt werden?"), std::string::npos);
    EXPECT_EQ(screen(1, 1, 9), "files.bbs") << "No goes back to the dialog";

    type("ALT.TXT");
    EXPECT_NE(screenText().find("Soll sie ersetzt werden?"), std::string::npos);
    // The J of Ja answers the question with Yes, and that also ends the file dialog.
    device.typeCharacter('j');
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(request.lReturn, DID_OK);
    EXPECT_EQ(std::string(request.szFullFile), directory + "ALT.TXT");
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Liste laden...");
    EXPECT_EQ(boxes[0].text, "Die Datei \"" + directory + "files.bbs\" existiert bereits.\n \nSoll sie ersetzt werden?");
    EXPECT_EQ(boxes[1].text, "Die Datei \"" + directory + "ALT.TXT\" existiert bereits.\n \nSoll sie ersetzt werden?");
    EXPECT_EQ(boxes[0].answer, MBID_NO);
    EXPECT_EQ(boxes[1].answer, MBID_YES);

    // Emptied so that the two checks below prove that no further question came.
    clearRecordedMessageBoxes();
    run = openFileDialog(directory + "neu.txt", FDS_CENTER | FDS_SAVEAS_DIALOG);
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(request.lReturn, DID_OK);
    EXPECT_TRUE(recordedMessageBoxes().empty()) << "a new file is not asked about";
    run = openFileDialog(directory + "files.bbs");
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_TRUE(recordedMessageBoxes().empty()) << "an open dialog does not ask";
}

TEST_F(FileDialogTest, DirectoriesAndPatternsAreBrowsed)
{
    auto run = openFileDialog(directory);
    // Column 36 lies within the entry archiv, which begins at column 35 of row 6.
    doubleClick(36, 6);
    EXPECT_EQ(screen(2, 5, 7), "alt.zip");
    // archiv has no directories of its own, so below '..' the list is blank.
    EXPECT_EQ(screen(35, 6, 6), "      ");
    doubleClick(36, 5);
    EXPECT_EQ(screen(35, 6, 6), "archiv") << "'..' went back up";
    // A pattern filters the list and keeps the dialog open: ALT.TXT and files.bbs disappear.
    type("*.zip");
    EXPECT_EQ(screen(2, 5, 12), "nodelist.zip");
    EXPECT_EQ(screen(2, 6, 5), "     ");
    // The name of a directory is entered and not returned as a choice.
    type("archiv");
    EXPECT_EQ(screen(2, 5, 7), "alt.zip");
    // On a file the double click chooses it and ends the dialog, without Enter.
    doubleClick(3, 5);
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(request.lReturn, DID_OK);
    EXPECT_EQ(std::string(request.szFullFile), directory + "archiv/alt.zip");
}

TEST_F(FileDialogTest, DrivePathsAreMappedAndKeptInTheirNotation)
{
    // Created in lower case while the dialog is given capitals, so the path has to be found
    // regardless of case.
    std::filesystem::create_directory(temp.path / "lists");
    writeWholeFile((temp.path / "lists" / "nodelist.zip").string(), "x");
    // Makes the temporary directory the root of drive X.
    setenv("ZARVO2_DRIVE_X", temp.path.c_str(), 1);
    auto run = openFileDialog("X:\\LISTS\\NODELIST.ZIP");
    EXPECT_EQ(screen(1, 1, 13), "NODELIST.ZIP ");
    EXPECT_EQ(screen(2, 5, 12), "nodelist.zip");
    // The entry at this place is '..', which leads from LISTS to the root.
    doubleClick(36, 5);
    EXPECT_EQ(screen(35, 5, 6), "archiv") << "the root of the drive has no '..'";
    // Relative to the root now shown; the result below gets the drive and the backslashes in front
    // of it.
    type("LISTS\\NODELIST.ZIP");
    ASSERT_TRUE(run->finish());
    // Removed only after the dialog has ended, since it needs the mapping, and so that later tests
    // do not see it.
    unsetenv("ZARVO2_DRIVE_X");
    EXPECT_EQ(request.lReturn, DID_OK);
    EXPECT_EQ(std::string(request.szFullFile), "X:\\LISTS\\NODELIST.ZIP");
}

TEST_F(FileDialogTest, TheResponderAnswersAndNoScreenMeansCancel)
{
    // The responder fills in the path and its return value becomes lReturn, so the run finishes
    // without a key.
    setFileDialogResponder([](FILEDLG& dialog) {
        std::strcpy(dialog.szFullFile, "D:\\MD\\FILELIST\\neu.rql");
        return DID_OK;
    });
    auto run = openFileDialog(directory);
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(request.lReturn, DID_OK);
    EXPECT_EQ(std::string(request.szFullFile), "D:\\MD\\FILELIST\\neu.rql");
    setFileDialogResponder(nullptr);

    FILEDLG withoutQueue{};
    withoutQueue.fl = FDS_OPEN_DIALOG;
    // Called directly on the test's thread. With no responder and no message queue it returns at
    // once as cancelled.
    EXPECT_EQ(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &withoutQueue), NULLHANDLE) << "this thread has no queue";
    EXPECT_EQ(withoutQueue.lReturn, DID_CANCEL);
}

} // namespace
