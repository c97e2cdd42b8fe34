/*
 * Drives the dialog that edits one file list entry: its fields and check boxes, and the button
 * that browses for a list file. Fields are filled from the entry when the dialog opens and go back
 * to it on OK, while Cancel leaves it as it was. The file dialog is answered by a responder that a
 * test installs before pressing the button, and what was asked of it is recorded for checking
 * afterwards.
 */
#include "dialogs/ConfigurationDialogFixture.h"

#include "config/FileListDef.h"
#include "dialogs/FileListEditDialog.h"
#include "dialogs/ListFileChoice.h"
#include "platform/pm/FileDialog.h"
#include "resources/dialogs/DialogIds.h"

#include "support/TempDirectory.h"

#include <cstring>

namespace {

class FileListEditDialogTest : public ConfigurationDialogFixture {
protected:
    // The responder and the records outlast a test, so they are cleared here, before the base
    // fixture clears its own.
    void TearDown() override
    {
        setFileDialogResponder(nullptr);
        clearRecordedFileDialogs();
        ConfigurationDialogFixture::TearDown();
    }
    // Answers the file dialogs that follow with this path and OK. The path is captured by value
    // because the responder is called after this function has returned.
    void choose(const std::string& path)
    {
        setFileDialogResponder([path](FILEDLG& dialog) {
            std::strcpy(dialog.szFullFile, path.c_str());
            return DID_OK;
        });
    }

    FileListDef list{"2:240/5", "Fido Box", "NODE.ZIP", "NODE.TXT", "GX[[*]", "*Area: *", "", };
    TempDirectory lists;
    TempDirectory elsewhere;
};

TEST_F(FileListEditDialogTest, OkTakesEveryFieldAndTheTwoBitsKeepingTheMark)
{
    // The mark has no check box, so OK must carry it over. The other two flags start on and off,
    // and both are clicked, which leaves the mark and `ScanAreas`.
    list.flags = FileListDef::Marked | FileListDef::UseUnsecureInbound;
    open([&] { return runFileListEditDialog(HWND_DESKTOP, config, list); });
    EXPECT_EQ(text(archiveMemberField), "NODE.TXT");
    EXPECT_TRUE(checked(useUnsecureInboundCheckBox));
    EXPECT_FALSE(checked(scanAreasCheckBox));
    setText(nodeAddressField, "2:240/6");
    setText(descriptionField, "Andere Box");
    setText(formatStringField, "GXS[[*]");
    setText(areaStartMaskField, "Area *");
    setText(areaEndMaskField, "----*");
    click(useUnsecureInboundCheckBox);
    click(scanAreasCheckBox);
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(list.nodeAddress, "2:240/6");
    EXPECT_EQ(list.description, "Andere Box");
    EXPECT_EQ(list.formatString, "GXS[[*]");
    EXPECT_EQ(list.areaStartMask, "Area *");
    EXPECT_EQ(list.areaEndMask, "----*");
    EXPECT_EQ(list.flags, FileListDef::Marked | FileListDef::ScanAreas);
}

TEST_F(FileListEditDialogTest, BrowseFillsNameAndAddressAndStaysOpen)
{
    config.listDirectory = (lists.path.string() + "/").c_str();
    // Sets the directory the file dialog starts in; the first recorded dialog is checked against
    // it below.
    keepListDialogDirectory(config.listDirectory);
    struct Case {
        std::string chosen;
        std::string listFile;
        const char* address;
    };
    // A file from the list directory is entered by name alone, one from elsewhere with its whole
    // path. The address comes from the eight digits of the name, four for the net and four for the
    // node: 00690042 gives 69/42.
    const Case cases[] = {
        {lists.write("00690042.ZIP", "x"), "00690042.ZIP", "2:69/42"},
        {elsewhere.write("02400005.ARJ", "x"), elsewhere.file("02400005.ARJ"), "2:240/5"},
    };
    // The entry carries over: OK in the first pass stores 2:69/42, so the second pass has to
    // change the address to get 2:240/5.
    for (const Case& c : cases) {
        choose(c.chosen);
        open([&] { return runFileListEditDialog(HWND_DESKTOP, config, list); });
        press(browseButton);
        EXPECT_TRUE(stillOpen());
        EXPECT_EQ(text(listFileField), c.listFile);
        EXPECT_EQ(text(nodeAddressField), c.address);
        EXPECT_EQ(text(descriptionField), "Fido Box") << "nothing else changes";
        EXPECT_EQ(ok(), DID_OK);
        EXPECT_EQ(list.listFile, c.listFile);
    }
    auto dialogs = recordedFileDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, "Liste laden...");
    EXPECT_EQ(dialogs[0].okButton, "Laden");
    EXPECT_EQ(dialogs[0].initialFile, config.listDirectory);
    EXPECT_EQ(dialogs[0].flags, FDS_CENTER | FDS_OPEN_DIALOG | FDS_ENABLEFILELB);
}

TEST_F(FileListEditDialogTest, BrowseCancelledOrRefusedChangesNoField)
{
    setFileDialogResponder([](FILEDLG&) { return DID_CANCEL; });
    open([&] { return runFileListEditDialog(HWND_DESKTOP, config, list); });
    press(browseButton);
    EXPECT_EQ(text(listFileField), "NODE.ZIP");

    setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_OK; });
    // Code page 437 has no euro sign, so the name arrives with a question mark in its place and is
    // refused. This responder replaces the cancelling one while the dialog stays open.
    choose(elsewhere.write("€uro.zip", "x"));
    press(browseButton);
    EXPECT_EQ(text(listFileField), "NODE.ZIP");
    EXPECT_EQ(text(nodeAddressField), "2:240/5");
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Format Fehler...");
    // Names the path as it was converted, with the question mark, not as it was chosen.
    EXPECT_EQ(boxes[0].text, "\"" + elsewhere.file("?uro.zip") + "\" ist kein korrekter Pfadname!");
    EXPECT_EQ(cancel(), DID_CANCEL);
    EXPECT_EQ(list.listFile, "NODE.ZIP");
}

} // namespace
