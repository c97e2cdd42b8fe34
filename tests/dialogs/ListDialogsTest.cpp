/*
 * Drives the dialogs for file lists, packers, auto-requests and addresses with the clicks and keys
 * of a user, then compares the configuration with what was done. A test fills config, starts a
 * dialog with open(), works its controls by id and ends it with ok() or cancel(). While an edit
 * dialog is nested on top, the control helpers address that one, so press(DID_OK) closes the
 * nested dialog and ok() the list dialog below it. Most checks rest on one contract: edits stay in
 * copies until the list dialog's OK, and config.modified becomes 1 when something changed.
 */
#include "dialogs/ConfigurationDialogFixture.h"

#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/FileListDef.h"
#include "config/PackerDef.h"
#include "dialogs/AutoRequestsDialog.h"
#include "dialogs/DialogControls.h"
#include "dialogs/FileListEditDialog.h"
#include "dialogs/FileListsDialog.h"
#include "dialogs/PackersDialog.h"
#include "dialogs/UserDialog.h"
#include "platform/screen/CodePage.h"
#include "resources/dialogs/DialogIds.h"

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class ListDialogsTest : public ConfigurationDialogFixture {
protected:
    // Links a new entry into config.fileLists, so it has to run before the dialog opens and takes
    // its copies. Archive name and patterns are the same for each entry, as the tests tell entries
    // apart by address, description and flags.
    FileListDef* addList(const char* node, const char* description, uint8_t flags = 0)
    {
        auto* list = new FileListDef(node, description, "LIST.ZIP", "", "GX[[*]", "*Area: *", "");
        list->flags = flags;
        config.fileLists.append(list);
        return list;
    }
    // The screen cell of a line of a list box of the dialog on top.
    POINTL cellOfLine(USHORT list, int line)
    {
        SWP box;
        HWND window = WinWindowFromID(shownDialog(), list);
        WinQueryWindowPos(window, &box);
        POINTL top{0, box.cy - 1 - line * 10};
        WinMapWindowPoints(window, HWND_DESKTOP, &top, 1);
        // Turns the height around: on a screen 250 high, y 249 gives row 0 and y 239 gives row 1.
        return POINTL{top.x / 8, (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - top.y) / 10};
    }
    // Reads the entries held by the configuration itself, not the lines the dialog shows. Calling
    // it while a dialog is open thus proves that an edit has not got through yet. Each entry
    // becomes its address, a space and its description, in list order.
    std::vector<std::string> catalogue() const
    {
        std::vector<std::string> nodes;
        for (FileListDef* entry = config.fileLists.first(); entry; entry = entry->next)
            nodes.push_back(std::string(entry->nodeAddress) + " " +
                            entry->description);
        return nodes;
    }
};

// Marks last for one visit to the dialog: OK clears Marked in the stored entries, yet this does
// not count as a change to save.
TEST_F(ListDialogsTest, OkWithoutChangesUnmarksTheCatalogueButLeavesModified)
{
    addList("2:240/5", "Fido Box", FileListDef::Marked | FileListDef::ScanAreas);
    addList("1:105/42", "Dragon", FileListDef::Marked);
    open([&] { return runFileListsDialog(HWND_DESKTOP, config); });
    ASSERT_EQ(itemCount(fileListsListBox), 2);
    // The address column is 21 characters wide (7 of address and 14 blanks) and the description
    // column 51 (8 and 43). Later tests cut the description out of a line at offset 21 for this
    // reason.
    EXPECT_EQ(item(fileListsListBox, 0), std::string("2:240/5") + std::string(14, ' ') + "Fido Box" +
                                             std::string(43, ' '));
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(config.modified, 0u);
    EXPECT_EQ(catalogue(), (std::vector<std::string>{"2:240/5 Fido Box", "1:105/42 Dragon"}));
    auto* first = config.fileLists.first();
    EXPECT_EQ(first->flags, FileListDef::ScanAreas) << "the mark goes, the other bits stay";
    EXPECT_EQ(first->next->flags, 0);
}

// Walks through one session with an added, a changed, a discarded and a removed entry. The steps
// build on each other, because the line numbers used for select() depend on what was added or
// removed before.
TEST_F(ListDialogsTest, AddChangeAndRemoveWorkOnCopiesUntilOk)
{
    addList("2:240/5", "Fido Box");
    addList("1:105/42", "Dragon");
    open([&] { return runFileListsDialog(HWND_DESKTOP, config); });

    // Adding opens the edit dialog already filled with a default address and description. The new
    // line joins the list box when that dialog ends with OK, which takes the count from 2 to 3.
    press(addButton);
    EXPECT_EQ(text(nodeAddressField), "2:9999/999") << "the nested dialog shows the new entry";
    EXPECT_EQ(text(descriptionField), "Neue Box");
    setText(descriptionField, "Neu");
    press(DID_OK);
    EXPECT_EQ(itemCount(fileListsListBox), 3);

    select(fileListsListBox, 0);
    press(editButton);
    setText(descriptionField, "Umbenannt");
    press(DID_OK);
    EXPECT_EQ(item(fileListsListBox, 0).substr(21, 9), "Umbenannt");

    // A cancelled edit dialog must leave its line alone, so the description column still reads
    // Dragon.
    select(fileListsListBox, 1);
    press(editButton);
    setText(descriptionField, "verworfen");
    press(DID_CANCEL);
    EXPECT_EQ(item(fileListsListBox, 1).substr(21, 6), "Dragon");

    select(fileListsListBox, 1);
    press(removeButton);
    EXPECT_EQ(itemCount(fileListsListBox), 2);
    // The list box also holds 2 lines now, but different ones: the catalogue still has the removed
    // entry and the old description, which the next check confirms.
    EXPECT_EQ(catalogue().size(), 2u) << "nothing reaches the catalogue before OK";
    EXPECT_EQ(catalogue()[0], "2:240/5 Fido Box");

    EXPECT_EQ(ok(), DID_OK);
    // The new entry was appended behind the existing ones, so it moves up to second place once
    // Dragon is gone.
    EXPECT_EQ(catalogue(), (std::vector<std::string>{"2:240/5 Umbenannt", "2:9999/999 Neu"}));
    EXPECT_EQ(config.modified, 1u);
}

// Removes the one entry and adds a default one, so that the dialog's list has the same length as
// the catalogue but other content. The comparison by text would notice a copy that got through,
// where a count would not.
TEST_F(ListDialogsTest, CancelKeepsTheCatalogue)
{
    addList("2:240/5", "Fido Box");
    open([&] { return runFileListsDialog(HWND_DESKTOP, config); });
    select(fileListsListBox, 0);
    press(removeButton);
    press(addButton);
    press(DID_OK);
    EXPECT_EQ(cancel(), DID_CANCEL);
    EXPECT_EQ(catalogue(), std::vector<std::string>{"2:240/5 Fido Box"});
    EXPECT_EQ(config.modified, 0u);
}

// No line is selected when the dialog opens, so both buttons have nothing to work on. The list
// dialog must remain the active window and keep its line.
TEST_F(ListDialogsTest, ChangeAndRemoveWithoutASelectionDoNothing)
{
    addList("2:240/5", "Fido Box");
    open([&] { return runFileListsDialog(HWND_DESKTOP, config); });
    press(editButton);
    EXPECT_EQ(shownDialog(), WinQueryActiveWindow(HWND_DESKTOP));
    EXPECT_EQ(itemCount(fileListsListBox), 1) << "no nested dialog came up";
    press(removeButton);
    EXPECT_EQ(itemCount(fileListsListBox), 1);
    // OK after buttons that did nothing must not report a change either.
    ok();
    EXPECT_EQ(config.modified, 0u);
}

// Auto-requests belong to a node, so removing a node's list asks about each auto-request with the
// same address. Two of the three entries match 2:240/5; the one for 1:105/42 must not be asked
// about. Unlike the lists, the auto-requests are changed at once and not on copies.
TEST_F(ListDialogsTest, RemovingAListAsksAboutEachAutoRequestOfItsNode)
{
    addList("2:240/5", "Fido Box");
    config.autoRequests.append(new AutoRequestDef("2:240/5", "FILES", "C:\\LISTS\\A.ZIP", 30));
    config.autoRequests.append(new AutoRequestDef("1:105/42", "FILES", "C:\\LISTS\\B.ZIP", 30));
    config.autoRequests.append(new AutoRequestDef("2:240/5", "NODEDIFF", "C:\\NL\\NODELIST", 7));
    // The first match (FILES) is kept by No, the second (NODEDIFF) deleted by Yes. at() throws if
    // a third question comes, so a question about the other node cannot pass unnoticed.
    std::vector<ULONG> answers{MBID_NO, MBID_YES};
    size_t asked = 0;
    setMessageBoxResponder([&](const MessageBoxRecord&) { return answers.at(asked++); });
    open([&] { return runFileListsDialog(HWND_DESKTOP, config); });
    select(fileListsListBox, 0);
    press(removeButton);
    EXPECT_EQ(asked, 2u);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, utf8ToCp437("Auto-Request-Eintrag löschen"));
    EXPECT_NE(boxes[1].text.find("Magic: NODEDIFF"), std::string::npos);
    EXPECT_EQ(cancel(), DID_CANCEL);
    // Of three entries the FILES one and the one for 1:105/42 remain, which makes the latter the
    // last. The list itself is back, since its removal was made on the copies that Cancel dropped.
    ASSERT_EQ(config.autoRequests.count(), 2u) << "the auto-request stays deleted after Abbrechen";
    EXPECT_EQ(config.autoRequests.last()->nodeAddress, "1:105/42");
    EXPECT_EQ(catalogue().size(), 1u);
}

// Enter on the selected line, or a double click on a line, opens it in the
// edit dialog as the dialog's main button ("~Ändern", "~Editieren") does.
TEST_F(ListDialogsTest, EnterAndADoubleClickOnALineEditIt)
{
    addList("2:240/5", "Fido Box");
    addList("1:105/42", "Dragon");
    config.autoRequests.append(new AutoRequestDef("2:240/5", "FILES", "/srv/NODE.ZIP", 30));
    config.autoRequests.append(new AutoRequestDef("1:105/42", "ALLFILES", "/srv/ALL.ZIP", 7));
    struct Case {
        std::function<ULONG()> run;
        USHORT list;
        USHORT field; // of the edit dialog
        const char* first;
        const char* second;
    };
    // The packers need no preparation here, because the configuration already holds some, with
    // unzip.exe first and unarj.exe second.
    const Case cases[] = {
        {[&] { return runFileListsDialog(HWND_DESKTOP, config); }, fileListsListBox, nodeAddressField, "2:240/5",
         "1:105/42"},
        {[&] { return runPackersDialog(HWND_DESKTOP, config); }, packersListBox, packerProgramField, "unzip.exe",
         "unarj.exe"},
        {[&] { return runAutoRequestsDialog(HWND_DESKTOP, config); }, autoRequestsListBox, requestNameField, "FILES",
         "ALLFILES"},
    };
    for (const Case& c : cases) {
        open(c.run);
        HWND listDialog = shownDialog();
        // Enter goes to the control that has the focus, so the list box must have it before the
        // key is pressed.
        focusControl(listDialog, c.list);
        select(c.list, 1);
        device.pressKey(Key::Enter);
        settle();
        ASSERT_NE(shownDialog(), listDialog) << c.list << ": Enter opened no edit dialog";
        EXPECT_EQ(text(c.field), c.second);
        press(DID_CANCEL);
        ASSERT_EQ(shownDialog(), listDialog);
        POINTL first = cellOfLine(c.list, 0);
        // One column to the right of the box's left edge is enough to hit the text of the line.
        device.doubleClick(int(first.x) + 1, int(first.y));
        settle();
        ASSERT_NE(shownDialog(), listDialog) << c.list << ": a double click opened no edit dialog";
        EXPECT_EQ(text(c.field), c.first);
        press(DID_CANCEL);
        EXPECT_EQ(cancel(), DID_CANCEL);
    }
}

// No control is focused or selected by the test before it types. If the field opened with the
// cursor in an unselected text, the typed address would be mixed with 2:240/5 instead of replacing
// it.
TEST_F(ListDialogsTest, TheAddressFieldOpensSelectedSoThatTypingReplacesIt)
{
    config.akas.append(new AkaEntry("2:240/5"));
    open([&] { return runUserDialog(HWND_DESKTOP, config); });
    device.typeText("1:234/5");
    settle();
    EXPECT_EQ(text(akasComboBox), "1:234/5");
    EXPECT_EQ(cancel(), DID_CANCEL);
}

// Where an address is entered, one that names no node is refused: the
// focus goes to it with its text selected for typing it anew.
TEST_F(ListDialogsTest, AnAddressThatNamesNoNodeIsRefusedWhereItIsEntered)
{
    struct Dialog {
        const char* what;
        std::function<ULONG()> run;
        USHORT field;
        USHORT button; // takes the address
    };
    // This entry stands outside the catalogue and is handed to the edit dialog directly. It lives
    // through all rounds, so it ends up with the accepted address.
    FileListDef list("2:240/5", "Fido Box", "NODE.ZIP", "", "GX[[*]", "*Area: *", "");
    config.akas.append(new AkaEntry("2:240/5"));
    const Dialog dialogs[] = {
        {"7002", [&] { return runFileListEditDialog(HWND_DESKTOP, config, list); }, nodeAddressField, DID_OK},
        {"7003", [&] { return runUserDialog(HWND_DESKTOP, config); }, akasComboBox, addButton},
    };
    // The refused ones have a net that is no number, two addresses run together, and a missing
    // node part. An address with a point, as in 1:105/42.7, is accepted.
    const std::pair<const char*, bool> addresses[] = {
        {"2:BIG/", false}, {"1:234/52:240/5555.7", false}, {"2:240", false}, {"1:105/42.7", true}};
    for (const Dialog& dialog : dialogs)
        for (const auto& [address, taken] : addresses) {
            open(dialog.run);
            setText(dialog.field, address);
            press(dialog.button);
            if (!taken) {
                ASSERT_TRUE(stillOpen()) << dialog.what << " " << address;
                // In a combo box the focus lies on the entry field inside it, whose parent carries
                // the id. For a plain entry field the focused window itself has the id, so either
                // match counts.
                HWND focus = WinQueryFocus(HWND_DESKTOP);
                EXPECT_TRUE(WinQueryWindowUShort(focus, QWS_ID) == dialog.field ||
                            WinQueryWindowUShort(WinQueryWindow(focus, QW_PARENT), QWS_ID) == dialog.field)
                    << dialog.what << " " << address << ": the focus is elsewhere";
                // EM_QUERYSEL gives the start in the low half and the end in the high half. The
                // difference must equal the text length, such as 6 for 2:BIG/.
                MRESULT selection = WinSendMsg(focus, EM_QUERYSEL, 0, 0);
                EXPECT_EQ(SHORT2FROMMR(selection) - SHORT1FROMMR(selection), std::strlen(address))
                    << dialog.what << " " << address << ": its text is not selected";
                if (dialog.field == akasComboBox) {
                    EXPECT_EQ(itemCount(akasComboBox), 1) << address;
                }
                // Cancel drops what the dialog's list gained, so the next round starts with the
                // single address again.
                EXPECT_EQ(cancel(), DID_CANCEL);
            } else if (dialog.field == akasComboBox) {
                EXPECT_EQ(itemCount(akasComboBox), 2) << address;
                EXPECT_EQ(cancel(), DID_CANCEL);
            } else {
                // In the edit dialog the tested button is OK itself, so an accepted address ends
                // the dialog and is already stored in the entry.
                EXPECT_TRUE(dialogRun->finish()) << dialog.what << " " << address;
                EXPECT_EQ(list.nodeAddress, address);
            }
        }
}

// Addresses that differ in case alone count as the same one, and an empty field adds nothing. Both
// leave the count at 1, so the later rise to 2 comes from the fsxnet address.
TEST_F(ListDialogsTest, UserAddsAddressesOnceWhateverTheirCase)
{
    config.akas.append(new AkaEntry("2:240/5@fidonet"));
    open([&] { return runUserDialog(HWND_DESKTOP, config); });
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    EXPECT_EQ(WinQueryWindowUShort(WinQueryWindow(focus, QW_PARENT), QWS_ID), akasComboBox)
        << "the focus starts in the address field";
    EXPECT_EQ(text(akasComboBox), "2:240/5@fidonet") << "the first address stands in the field";
    setText(akasComboBox, "2:240/5@FIDONET");
    press(addButton);
    EXPECT_EQ(itemCount(akasComboBox), 1);
    setText(akasComboBox, "");
    press(addButton);
    EXPECT_EQ(itemCount(akasComboBox), 1);
    setText(akasComboBox, "21:1/100@fsxnet");
    press(addButton);
    EXPECT_EQ(itemCount(akasComboBox), 2);
    EXPECT_EQ(ok(), DID_OK);
    ASSERT_EQ(config.akas.count(), 2u);
    EXPECT_EQ(config.akas.last()->address, "21:1/100@fsxnet");
    EXPECT_EQ(config.userName, "Egon Platzhalter");
    EXPECT_EQ(config.modified, 1u);
}

// OK compares before it stores: an unchanged dialog leaves modified at 0, while the second run
// edits the name and removes the first address, so the second one moves to the front.
TEST_F(ListDialogsTest, UserNameIsTakenOnlyWhenEdited)
{
    config.akas.append(new AkaEntry("2:240/5"));
    config.akas.append(new AkaEntry("1:105/42"));
    open([&] { return runUserDialog(HWND_DESKTOP, config); });
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(config.modified, 0u) << "neither the name nor the addresses changed";

    open([&] { return runUserDialog(HWND_DESKTOP, config); });
    setText(userNameField, "Erika Mustermann");
    select(akasComboBox, 0);
    press(removeButton);
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(config.userName, "Erika Mustermann");
    ASSERT_EQ(config.akas.count(), 1u);
    EXPECT_EQ(config.akas.first()->address, "1:105/42");
    EXPECT_EQ(config.modified, 1u);
}

// The edit dialog works on a copy of the packer, whose program reaches the configuration with the
// OK of the list dialog. Name and signature length must survive that way back, although the edit
// dialog is not used to change them.
TEST_F(ListDialogsTest, PackersAreEditedOnCopies)
{
    open([&] { return runPackersDialog(HWND_DESKTOP, config); });
    ASSERT_EQ(itemCount(packersListBox), 6);
    EXPECT_EQ(item(packersListBox, 1), "ARJ Packer");
    select(packersListBox, 1);
    press(editButton);
    EXPECT_EQ(text(packerProgramField), "unarj.exe");
    setText(packerProgramField, "/opt/arj/unarj");
    press(DID_OK);
    auto* arj = config.packers.first()->next;
    EXPECT_EQ(arj->program, "unarj.exe") << "not before OK";
    EXPECT_EQ(ok(), DID_OK);
    // The entry is looked up again, so the check does not depend on OK keeping the same objects in
    // the list.
    arj = config.packers.first()->next;
    EXPECT_EQ(arj->program, "/opt/arj/unarj");
    EXPECT_EQ(arj->name, "ARJ Packer");
    EXPECT_EQ(arj->signatureLength, 2);
    EXPECT_EQ(config.packers.count(), 6u);
    EXPECT_EQ(config.modified, 1u);
}

// A new auto-request starts with defaults, and its reference file begins with the configured list
// directory, so that a file name is all there is left to add.
TEST_F(ListDialogsTest, AutoRequestsAddWithDefaultsAndTakeTheStartSwitch)
{
    config.listDirectory = "/srv/fido/lists/";
    open([&] { return runAutoRequestsDialog(HWND_DESKTOP, config); });
    EXPECT_FALSE(checked(autoRequestAtStartCheckBox));
    press(addButton);
    EXPECT_EQ(text(nodeAddressField), "2:9999/999");
    EXPECT_EQ(text(requestNameField), "FILES");
    EXPECT_EQ(text(dayDifferenceField), "30");
    EXPECT_EQ(text(referenceFileField), "/srv/fido/lists/");
    setText(referenceFileField, "/srv/fido/lists/NODE.ZIP");
    press(DID_OK);
    ASSERT_EQ(itemCount(autoRequestsListBox), 1);
    // The columns are 15, 15, 8 and 40 characters wide; the last is 24 characters of path and 16
    // blanks.
    EXPECT_EQ(item(autoRequestsListBox, 0), "2:9999/999     FILES          30      /srv/fido/lists/NODE.ZIP" +
                                                 std::string(16, ' '));
    EXPECT_EQ(ok(), DID_OK);
    ASSERT_EQ(config.autoRequests.count(), 1u);
    EXPECT_EQ(config.modified, 1u);

    // Reset so that the second run shows whether the check box counts as a change without any edit
    // to the list.
    config.modified = 0;
    open([&] { return runAutoRequestsDialog(HWND_DESKTOP, config); });
    click(autoRequestAtStartCheckBox);
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(config.autoRequestAtStart, 1);
    EXPECT_EQ(config.modified, 1u) << "the switch alone changed";
}

} // namespace
