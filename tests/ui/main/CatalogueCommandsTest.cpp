/*
 * Drives the main window's catalogue commands for loading, changing, inserting and removing file
 * lists, and compares the resulting list, the modified flag, the message boxes and the drawn rows.
 * A test fills the configuration before the program runs, sets the clicked row or the chosen file,
 * sends a command and then works the dialog that comes up. Answers must be queued before the step
 * that opens their message box, and the file must be chosen before the load command. Views open
 * with a delay, so their state is polled for.
 */
#include "support/ProgramFixture.h"

#include "dialogs/ListFileChoice.h"

#include "config/AutoRequestDef.h"
#include "platform/pm/FileDialog.h"
#include "platform/screen/CodePage.h"
#include "resources/CommandIds.h"
#include "resources/dialogs/DialogIds.h"
#include "ui/view/FileListView.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class CatalogueCommandsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Ends in a slash so that tests can append a bare file name, and so that it equals the
        // initial file the load dialog is given.
        lists = directory.file("lists") + "/";
        std::filesystem::create_directory(lists);
    }
    // The responder would otherwise go on answering file dialogs after its test, and the recorded
    // dialogs would spoil the next test's count.
    void TearDown() override
    {
        setFileDialogResponder(nullptr);
        clearRecordedFileDialogs();
        ProgramFixture::TearDown();
    }

    // The entries go in through the start callback, so the program already has them when its
    // window first shows. Each gets the list file A.LST, which is why the tests expect text such
    // as "2:240/5 A.LST".
    void startWithLists(std::vector<const char*> nodes)
    {
        start([this, nodes](Application& application) {
            for (const char* node : nodes)
                application.config.fileLists.append(catalogueEntry(node));
            application.config.listDirectory = lists.c_str();
        });
    }
    // Must run before the load command. The path is captured by value because the responder is
    // called later, when a temporary such as lists + "NODE.ZIP" is already gone.
    void choose(const std::string& path)
    {
        setFileDialogResponder([path](FILEDLG& dialog) {
            std::strcpy(dialog.szFullFile, path.c_str());
            return DID_OK;
        });
    }
    // One "address file" string per entry, in list order, so a comparison checks the position of
    // an entry as well as its content.
    std::vector<std::string> catalogue()
    {
        std::vector<std::string> entries;
        for (FileListDef* entry = config().fileLists.first(); entry; entry = entry->next) {
            auto* list = entry;
            entries.push_back(std::string(list->nodeAddress) + " " + list->listFile);
        }
        return entries;
    }
    bool viewOpens() { return eventually([this] { return openViewCount(program()) == 1; }); }
    // Returns null while there is no view or the first one is still initializing, so it can serve
    // as the condition for eventually(). The lock covers only the lookup; the view has to stay
    // open while the caller uses the pointer.
    FileListView* readyView()
    {
        std::lock_guard<std::mutex> hold(program().openViews.lock);
        auto* view = program().openViews.first();
        return view && !view->initializing ? view : nullptr;
    }
    // Stands in for the right click that opens the menu: the commands take their entry from this
    // zero-based row. It may lie below the last entry.
    void rightClickedRow(int16_t row) { mainWindow().popupRow = row; }

    std::string lists;
};

TEST_F(CatalogueCommandsTest, ALoadedListFromTheListDirectoryKeepsItsNameAndIsTakenOnYes)
{
    // The dialog's address is derived from the eight digits of the name, read as decimal: 0069 and
    // 0042 become net 69 and node 42, giving 2:69/42.
    const std::string list = lists + "00690042.LST";
    writeWholeFile(list, "README.TXT 100 01-01-24 Lies mich\r\n");
    startWithLists({"2:240/5"});
    choose(list);
    command(loadListCommand);
    EXPECT_EQ(dialogTitle(), "Konfiguration - Fileliste Editieren");
    EXPECT_EQ(dialogText(nodeAddressField), "2:69/42");
    EXPECT_EQ(dialogText(listFileField), "00690042.LST");
    EXPECT_EQ(dialogText(descriptionField), "Neue Box");
    EXPECT_EQ(dialogText(areaStartMaskField), "*Area: *");
    fillIn(descriptionField, "Neue Liste");
    // The question comes up while OK is being handled, so its answer has to be waiting before the
    // press.
    queueAnswer(MBID_YES);
    press(DID_OK);
    EXPECT_EQ(boxTexts().back(), "Aufnehmen...|In Liste der Filelisten aufnehmen?");
    EXPECT_EQ(catalogue(), (std::vector<std::string>{"2:240/5 A.LST", "2:69/42 00690042.LST"}));
    EXPECT_EQ(config().modified, 1u);
    EXPECT_TRUE(viewOpens());
    EXPECT_EQ(listDialogDirectory(), list) << "the next file dialog starts there";
    auto dialogs = recordedFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Liste laden...");
    EXPECT_EQ(dialogs[0].initialFile, lists);
}

TEST_F(CatalogueCommandsTest, ALoadedListAnsweredNoIsOnlyViewed)
{
    // A second directory keeps the file out of the list directory, so the entry cannot be
    // shortened to a bare name.
    TempDirectory elsewhere;
    const std::string list = elsewhere.write("NODELIST.TXT", "README.TXT 100 01-01-24 Lies mich\r\n");
    startWithLists({});
    choose(list);
    command(loadListCommand);
    EXPECT_EQ(dialogText(listFileField), list) << "outside the list directory: the whole path";
    // The name is split after four characters even without digits: NODELIST becomes NODE/LIST. The
    // dialog then refuses that as an address and stays open after OK.
    EXPECT_EQ(dialogText(nodeAddressField), "2:NODE/LIST");
    press(DID_OK);
    EXPECT_EQ(dialogText(nodeAddressField), "2:NODE/LIST") << "an address that names no node is refused";
    fillIn(nodeAddressField, "2:240/5");
    press(DID_OK);
    EXPECT_TRUE(catalogue().empty());
    EXPECT_EQ(config().modified, 0u);
    EXPECT_TRUE(viewOpens());
}

TEST_F(CatalogueCommandsTest, ALoadedSearchResultOpensWithoutQuestions)
{
    writeWholeFile(lists + "NODE.ZIP", "README.TXT 100 01-01-24 Lies mich\r\n");
    // The empty NODE.rsl with the same base name sets this file apart from an ordinary list,
    // although NODE.ZIP itself holds a normal list line.
    writeWholeFile(lists + "NODE.rsl", "");
    startWithLists({});
    choose(lists + "NODE.ZIP");
    command(loadListCommand);
    EXPECT_NE(dialogTitle(), "Konfiguration - Fileliste Editieren");
    for (const std::string& box : boxTexts())
        EXPECT_EQ(box.find("Aufnehmen"), std::string::npos);
    EXPECT_TRUE(catalogue().empty());
    ASSERT_TRUE(eventually([this] { return readyView(); }));
    EXPECT_TRUE(readyView()->document.isResult);
}

TEST_F(CatalogueCommandsTest, CancellingTheEditKeepsEverything)
{
    writeWholeFile(lists + "NODE.LST", "");
    startWithLists({"2:240/5"});
    // Taken after the start, because a load that goes through moves this directory to the loaded
    // file.
    const std::string before = listDialogDirectory();
    choose(lists + "NODE.LST");
    command(loadListCommand);
    press(DID_CANCEL);
    EXPECT_EQ(catalogue(), std::vector<std::string>{"2:240/5 A.LST"});
    EXPECT_EQ(openViewCount(program()), 0u);
    EXPECT_EQ(listDialogDirectory(), before);
    EXPECT_EQ(boxTexts().size(), 1u) << "only the note about the missing configuration";
}

TEST_F(CatalogueCommandsTest, ChangeKeepsThePlaceButNotTheMark)
{
    startWithLists({"2:240/1", "2:240/2", "2:240/3"});
    // Both flags are set so that the check below can tell them apart: the edit drops Marked and
    // carries ScanAreas over.
    config().fileLists.at(1)->flags = FileListDef::Marked | FileListDef::ScanAreas;
    rightClickedRow(1);
    command(editEntryCommand);
    EXPECT_EQ(dialogText(nodeAddressField), "2:240/2");
    fillIn(nodeAddressField, "2:240/22");
    press(DID_OK);
    EXPECT_EQ(catalogue(), (std::vector<std::string>{"2:240/1 A.LST", "2:240/22 A.LST", "2:240/3 A.LST"}));
    EXPECT_EQ(config().fileLists.at(1)->flags, FileListDef::ScanAreas);
    EXPECT_EQ(config().modified, 1u);
    EXPECT_EQ(rowText(1, 8), "2:240/22");
}

TEST_F(CatalogueCommandsTest, ARowBelowTheLastDesignatesTheLastEntry)
{
    startWithLists({"2:240/1", "2:240/2"});
    struct Case {
        USHORT command;
        std::vector<std::string> after;
    };
    // Row 7 with two entries falls back to index 1, the last one. The insert after the cancelled
    // edit therefore lands at the end.
    rightClickedRow(7);
    command(editEntryCommand);
    EXPECT_EQ(dialogText(nodeAddressField), "2:240/2");
    press(DID_CANCEL);
    command(insertEntryCommand);
    EXPECT_EQ(dialogText(nodeAddressField), "2:9999/999");
    press(DID_OK);
    EXPECT_EQ(catalogue(), (std::vector<std::string>{"2:240/1 A.LST", "2:240/2 A.LST", "2:9999/999 newbox.zip"}));
    rightClickedRow(0);
    command(insertEntryCommand);
    fillIn(nodeAddressField, "2:240/15");
    press(DID_OK);
    EXPECT_EQ(catalogue()[1], "2:240/15 newbox.zip") << "inserted right after the clicked entry";
    // The catalogue now holds four entries, so row 9 means the one at index 3, the first
    // newbox.zip. Removing it leaves 2:240/2 at the end.
    rightClickedRow(9);
    queueAnswer(MBID_OK);
    command(removeEntryCommand);
    EXPECT_EQ(boxTexts().back(), "Entfernen...|Soll diese Fileliste wirklich aus der Liste entfernt werden?");
    EXPECT_EQ(catalogue().back(), "2:240/2 A.LST");
    EXPECT_EQ(catalogue().size(), 3u);
}

TEST_F(CatalogueCommandsTest, InsertIntoAnEmptyCatalogueAddsTheFirstEntry)
{
    startWithLists({});
    // Row 0 is valid on screen but has no entry behind it, so only insert may act on it.
    rightClickedRow(0);
    command(editEntryCommand);
    command(removeEntryCommand);
    EXPECT_EQ(boxTexts().size(), 1u) << "change and remove do nothing on an empty catalogue";
    command(insertEntryCommand);
    press(DID_OK);
    EXPECT_EQ(catalogue(), std::vector<std::string>{"2:9999/999 newbox.zip"});
    EXPECT_EQ(rowText(0, 10), "2:9999/999");
    EXPECT_EQ(rowCell(0).background, LightCyan) << "the cursor sits on the new entry";
}

TEST_F(CatalogueCommandsTest, RemovingAsksFirstThenAboutTheNodesAutoRequests)
{
    start([](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/5"));
        application.config.fileLists.append(catalogueEntry("2:240/6"));
        application.config.autoRequests.append(new AutoRequestDef("2:240/5", "FILES", "C:\\A.ZIP", 30));
        application.config.autoRequests.append(new AutoRequestDef("2:240/5", "NODEDIFF", "C:\\B.ZIP", 7));
    });
    // The first removal runs with no answer queued and must leave both the lists and the auto
    // requests alone.
    rightClickedRow(0);
    command(removeEntryCommand);
    EXPECT_EQ(catalogue().size(), 2u) << "Abbrechen keeps the list";
    EXPECT_EQ(config().autoRequests.count(), 2u);
    // Answers are used up in order: OK removes the list, No keeps the FILES request, Yes deletes
    // NODEDIFF. One auto request is left, and it must be FILES.
    queueAnswer(MBID_OK);
    queueAnswer(MBID_NO);
    queueAnswer(MBID_YES);
    command(removeEntryCommand);
    EXPECT_EQ(catalogue(), std::vector<std::string>{"2:240/6 A.LST"});
    ASSERT_EQ(config().autoRequests.count(), 1u);
    EXPECT_EQ(config().autoRequests.first()->requestName, "FILES");
    EXPECT_EQ(config().modified, 1u);
    EXPECT_EQ(rowText(0, 7), "2:240/6");
}

} // namespace
