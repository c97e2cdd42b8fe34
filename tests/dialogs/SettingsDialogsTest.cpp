/*
 * Checks the dialogs that edit single settings: paths, flags, search options, numbers and one
 * packer. A test opens a dialog on a configuration, search query or entry, sets its fields, and
 * reads the object back after OK or Cancel. Two matters recur: which input is refused and gets the
 * focus, and when config.modified is set. Some dialogs store their texts before they check their
 * numbers, so a refused OK can leave part of the input in the object.
 */
#include "dialogs/ConfigurationDialogFixture.h"

#include "config/SearchQuery.h"

#include "config/AutoRequestDef.h"
#include "config/PackerDef.h"
#include "dialogs/AutoRequestEditDialog.h"
#include "dialogs/FilesBbsDialog.h"
#include "dialogs/MiscellaneousDialog.h"
#include "dialogs/PackerEditDialog.h"
#include "dialogs/PathsDialog.h"
#include "dialogs/RequestFlagsDialog.h"
#include "dialogs/RequestSearchDialog.h"
#include "dialogs/SearchDialog.h"
#include "resources/dialogs/DialogIds.h"

#include <cstring>

namespace {

class SettingsDialogsTest : public ConfigurationDialogFixture {};

// Runs two dialogs one after the other on the same configuration. Fields that were not touched,
// such as activationOnly, must come back from OK with the value they had.
TEST_F(SettingsDialogsTest, OkTakesEveryFieldOverAndSetsModified)
{
    open([&] { return runPathsDialog(HWND_DESKTOP, config); });
    EXPECT_EQ(text(outboundPathField), "D:\\MD\\NETMAIL\\");
    setText(outboundPathField, "/srv/fido/out");
    setText(listDirectoryField, "/srv/fido/lists/");
    click(binkleyOutboundCheckBox);
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(config.outboundPath, "/srv/fido/out") << "the main window adds the separator, not the dialog";
    EXPECT_EQ(config.listDirectory, "/srv/fido/lists/");
    EXPECT_EQ(config.binkleyOutbound, 1);
    EXPECT_EQ(config.modified, 1u);

    // Cleared by hand, since the first dialog's OK has set it and the second has to set it again
    // on its own.
    config.modified = 0;
    open([&] { return runMiscellaneousDialog(HWND_DESKTOP, config); });
    EXPECT_TRUE(checked(useRescanSemaphoreCheckBox));
    EXPECT_TRUE(checked(activationOnlyCheckBox));
    click(useRescanSemaphoreCheckBox);
    click(scrollTrackingCheckBox);
    setText(busyFlagExtensionField, "CSY");
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(config.useRescanSemaphore, 0);
    EXPECT_EQ(config.scrollTracking, 1);
    EXPECT_EQ(config.activationOnly, 1);
    EXPECT_EQ(config.busyFlagExtension, "CSY");
    EXPECT_EQ(config.modified, 1u);
}

// The length limit belongs to the field, so surplus letters are stopped while typing and not cut
// off at OK.
TEST_F(SettingsDialogsTest, EntryFieldsHoldNoMoreThanTheirSetting)
{
    open([&] { return runMiscellaneousDialog(HWND_DESKTOP, config); });
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(shownDialog(), busyFlagExtensionField));
    settle();
    // End takes the cursor behind the existing text and drops a selection. Without it the typed
    // letters could replace BSY, and the field would show ABC.
    device.pressKey(Key::End);
    device.typeText("ABCDEF");
    settle();
    EXPECT_EQ(text(busyFlagExtensionField), "BSY") << "the field is full at three characters";
    ok();
    EXPECT_EQ(config.busyFlagExtension, "BSY");
}

// Cancel, Escape and the close box leave everything as it was, whatever
// was typed or clicked before.
TEST_F(SettingsDialogsTest, CancelChangesNothing)
{
    // One dialog with a text field and a check box to disturb. An id of 0 means that the case
    // leaves out this kind of control. All run functions take both a configuration and a query, so
    // that one loop can serve dialogs that work on either.
    struct Case {
        const char* dialog;
        std::function<ULONG(Configuration&, SearchQuery&)> run;
        USHORT field;
        USHORT checkBox;
    };
    const Case cases[] = {
        {"7000", [](Configuration& c, SearchQuery&) { return runPathsDialog(HWND_DESKTOP, c); }, outboundPathField,
         binkleyOutboundCheckBox},
        {"7011", [](Configuration& c, SearchQuery&) { return runMiscellaneousDialog(HWND_DESKTOP, c); }, rescanSemaphorePathField,
         useBusyFlagsCheckBox},
        {"7013", [](Configuration& c, SearchQuery&) { return runRequestFlagsDialog(HWND_DESKTOP, c); }, 0, holdFlagCheckBox},
        {"7014", [](Configuration&, SearchQuery& q) { return runSearchDialog(HWND_DESKTOP, q); }, searchTextField,
         caseSensitiveCheckBox},
        {"7015", [](Configuration&, SearchQuery& q) { return runRequestSearchDialog(HWND_DESKTOP, q); }, 0,
         ignoreExtensionCheckBox},
        {"7016", [](Configuration& c, SearchQuery&) { return runFilesBbsDialog(HWND_DESKTOP, c); }, filesBbsNameField, 0},
    };
    for (const Case& c : cases)
        for (Key key : {Key::Escape, Key::None}) {
            // New objects for each round keep a change that slipped through in one dialog from
            // showing up under the name of another.
            Configuration fresh;
            SearchQuery query;
            open([&] { return c.run(fresh, query); });
            if (c.field)
                setText(c.field, "geändert");
            if (c.checkBox)
                click(c.checkBox);
            ULONG result;
            if (key == Key::None) {
                result = cancel();
            } else {
                device.pressKey(key);
                settle();
                // Escape has to end the dialog by itself, so the result may be read once finish()
                // confirms the end.
                ASSERT_TRUE(dialogRun->finish()) << c.dialog;
                result = dialogRun->result();
            }
            EXPECT_EQ(result, DID_CANCEL) << c.dialog;
            // All settings are compared in each round, not just those of the dialog at hand. Ones
            // it does not touch pass with their defaults, which saves a list of checks per dialog.
            Configuration defaults;
            EXPECT_EQ(fresh.outboundPath, defaults.outboundPath) << c.dialog;
            EXPECT_EQ(fresh.rescanSemaphorePath, defaults.rescanSemaphorePath) << c.dialog;
            EXPECT_EQ(query.text, "") << c.dialog;
            EXPECT_EQ(fresh.filesBbsName, "FILES.BBS") << c.dialog;
            EXPECT_EQ(fresh.binkleyOutbound, 0) << c.dialog;
            EXPECT_EQ(fresh.useBusyFlags, 0) << c.dialog;
            EXPECT_EQ(fresh.netmailAttributes, defaults.netmailAttributes) << c.dialog;
            EXPECT_FALSE(query.caseSensitive) << c.dialog;
            EXPECT_TRUE(query.ignoreExtension) << c.dialog;
            EXPECT_EQ(fresh.modified, 0u) << c.dialog;
        }
}

// OK builds the attributes from the check boxes alone instead of changing the old value. Starting
// from Kill, Hold and 0x1, the test switches Hold off and Dir on, so Kill and Dir remain and 0x1
// is lost.
TEST_F(SettingsDialogsTest, RequestFlagsShowTheBitsAndTheKindAndOkRebuildsThem)
{
    config.flowFileKind = Configuration::NormalFlow;
    config.netmailAttributes = Configuration::Kill | Configuration::Hold | 0x1; // private: not shown
    open([&] { return runRequestFlagsDialog(HWND_DESKTOP, config); });
    EXPECT_TRUE(checked(normalFlowRadio));
    EXPECT_FALSE(checked(directFlowRadio));
    EXPECT_TRUE(checked(killFlagCheckBox));
    EXPECT_TRUE(checked(holdFlagCheckBox));
    EXPECT_FALSE(checked(crashFlagCheckBox));
    // The radio buttons form one group: choosing one must take the mark from the one set before.
    click(holdFlowRadio);
    EXPECT_FALSE(checked(normalFlowRadio)) << "one kind at a time";
    click(holdFlagCheckBox);
    click(dirFlagCheckBox);
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(config.flowFileKind, Configuration::HoldFlow);
    EXPECT_EQ(config.netmailAttributes, uint32_t(Configuration::Kill | Configuration::Dir))
        << "bits the dialog does not show are cleared";
    EXPECT_EQ(config.modified, 1u);
}

// The search dialogs store into the query they are given. As that is not part of the
// configuration, modified stays 0 after both.
TEST_F(SettingsDialogsTest, SearchDialogsTakeTheirSettingsWithoutModified)
{
    SearchQuery query;
    open([&] { return runSearchDialog(HWND_DESKTOP, query); });
    setText(searchTextField, "*zip*&!*beta*");
    setText(areaMaskField, "*Fido*");
    click(caseSensitiveCheckBox);
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(query.text, "*zip*&!*beta*");
    EXPECT_EQ(query.areaMask, "*Fido*");
    EXPECT_TRUE(query.caseSensitive);

    // Set beforehand so that the dialog has to show the first-match button as chosen, and the
    // click on the other one is a real change.
    query.discardAfterEnd = false;
    open([&] { return runRequestSearchDialog(HWND_DESKTOP, query); });
    EXPECT_TRUE(checked(discardAtFirstMatchRadio));
    click(ignoreExtensionCheckBox);
    click(discardAtSearchEndRadio);
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_FALSE(query.ignoreExtension);
    // The check box for this was not clicked, so the value is the one the query started with,
    // carried through OK.
    EXPECT_TRUE(query.discardFound);
    EXPECT_TRUE(query.discardAfterEnd);
    EXPECT_EQ(config.modified, 0u);
}

// The two buttons for the time of discarding depend on the check box above them. The state must be
// right when the dialog opens and follow each click, in both directions.
TEST_F(SettingsDialogsTest, DiscardTimingIsOfferedOnlyWhileFoundRequestsAreDiscarded)
{
    SearchQuery query;
    query.discardFound = false;
    open([&] { return runRequestSearchDialog(HWND_DESKTOP, query); });
    EXPECT_FALSE(enabled(discardAtFirstMatchRadio));
    EXPECT_FALSE(enabled(discardAtSearchEndRadio));
    click(discardFoundCheckBox);
    EXPECT_TRUE(enabled(discardAtFirstMatchRadio));
    EXPECT_TRUE(enabled(discardAtSearchEndRadio));
    click(discardFoundCheckBox);
    EXPECT_FALSE(enabled(discardAtSearchEndRadio));
    cancel();
}

// Checks what the day field accepts and what has already reached the entry when it refuses.
TEST_F(SettingsDialogsTest, DayFieldTakesDigitsOnly)
{
    struct Case {
        const char* typed;
        bool accepted;
        int32_t days;
    };
    // Signs, blanks and letters are refused and leave the 30 in place, while an empty field counts
    // as 0. Of ten digits the first nine are taken, 123456789, and nine digits always fit into the
    // 32 bits of the setting.
    const Case cases[] = {{"12a", false, 30}, {"", true, 0}, {"365", true, 365}, {"-5", false, 30}, {" 7", false, 30},
                          {"1234567890", true, 123456789}};
    for (const Case& c : cases) {
        // A new entry per case, because even a refused OK changes its address.
        AutoRequestDef entry("2:240/5", "FILES", "C:\\LISTS\\A.ZIP", 30);
        open([&] { return runAutoRequestEditDialog(HWND_DESKTOP, config, entry); });
        EXPECT_EQ(text(dayDifferenceField), "30");
        // Changed along with the number to show the order of the steps: the new address is in the
        // entry although the number was refused.
        setText(nodeAddressField, "2:240/6");
        setText(dayDifferenceField, c.typed);
        press(DID_OK);
        EXPECT_EQ(stillOpen(), !c.accepted) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(focusId(), dayDifferenceField) << c.typed;
            EXPECT_EQ(entry.nodeAddress, "2:240/6") << "the texts are taken before the number is refused";
            // Cancel ends the dialog but does not take back the address that the refused OK has
            // stored; the days remain at 30.
            EXPECT_EQ(cancel(), DID_CANCEL);
        } else {
            ASSERT_TRUE(dialogRun->finish());
            EXPECT_EQ(dialogRun->result(), DID_OK);
        }
        EXPECT_EQ(entry.dayDifference, c.days) << c.typed;
    }
}

// OK works through the fields in order: name and prefix, then indent, then length. It stops at the
// first number it refuses, keeps what it has stored so far and puts the focus on the refused
// field.
TEST_F(SettingsDialogsTest, FilesBbsNumbersAreCheckedInOrder)
{
    struct Case {
        const char* prefix;
        const char* indent;
        const char* length;
        USHORT refused; // 0: accepted
        int indentAfter;
        int lengthAfter;
    };
    // An indent of 256 is too large, and characters behind the number are refused, even a blank.
    // Leading blanks and a sign are allowed, and an empty field gives 0. The length must have room
    // for indent and prefix: with 25 and the two characters of the prefix, 26 is refused and 27
    // accepted. A length of 0 therefore needs the empty prefix. The number of twenty digits does
    // not fit into 64 bits and must be refused, not wrapped. In the last case the indent of 30
    // stays although the length is refused.
    const Case cases[] = {
        {"+ ", "256", "1000", filesBbsIndentField, 25, 1000},
        {"+ ", "12x", "1000", filesBbsIndentField, 25, 1000},
        {"+ ", "12 ", "1000", filesBbsIndentField, 25, 1000},
        {"+ ", "", "1000", 0, 0, 1000},
        {"+ ", "  +12", "80", 0, 12, 80},
        {"", "-0", "", 0, 0, 0},
        {"+ ", "25", "26", descriptionLengthField, 25, 1000},
        {"+ ", "25", "27", 0, 25, 27},
        {"+ ", "25", "65536", descriptionLengthField, 25, 1000},
        {"+ ", "25", "99999999999999999999", descriptionLengthField, 25, 1000},
        {"+ ", "30", "x", descriptionLengthField, 30, 1000},
    };
    for (const Case& c : cases) {
        // A fresh configuration gives each case the starting values of 25 and 1000, which the
        // refused cases expect to find again.
        Configuration fresh;
        open([&] { return runFilesBbsDialog(HWND_DESKTOP, fresh); });
        EXPECT_EQ(text(filesBbsIndentField), "25");
        setText(filesBbsNameField, "files.bbs");
        setText(filesBbsPrefixField, c.prefix);
        setText(filesBbsIndentField, c.indent);
        setText(descriptionLengthField, c.length);
        press(DID_OK);
        std::string what = std::string(c.indent) + " / " + c.length;
        if (c.refused) {
            EXPECT_TRUE(stillOpen()) << what;
            EXPECT_EQ(focusId(), c.refused) << what;
            // Modified is set after all checks have passed, so it stays 0 here although the name
            // has been stored.
            EXPECT_EQ(fresh.modified, 0u) << what;
            cancel();
        } else {
            ASSERT_TRUE(dialogRun->finish()) << what;
            EXPECT_EQ(fresh.modified, 1u) << what;
        }
        EXPECT_EQ(fresh.filesBbsName, "files.bbs") << "taken before any number";
        EXPECT_EQ(fresh.filesBbsIndent, c.indentAfter) << what;
        EXPECT_EQ(fresh.filesBbsDescriptionLength, c.lengthAfter) << what;
    }
}

// The separator follows the style of the path: a slash after /srv/fido/in, a backslash after
// E:\UNSECURE.
TEST_F(SettingsDialogsTest, FilesBbsInboundsEndInASeparator)
{
    open([&] { return runFilesBbsDialog(HWND_DESKTOP, config); });
    setText(secureInboundField, "/srv/fido/in");
    setText(unsecureInboundField, "E:\\UNSECURE");
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(config.secureInboundPath, "/srv/fido/in/");
    EXPECT_EQ(config.unsecureInboundPath, "E:\\UNSECURE\\");

    // A path that fills its field still gets its separator, and the
    // settings beside it stay as they were.
    const std::string fullWidth = "/" + std::string(254, 'i');
    open([&] { return runFilesBbsDialog(HWND_DESKTOP, config); });
    setText(secureInboundField, fullWidth);
    EXPECT_EQ(ok(), DID_OK);
    // The typed path has 255 characters, so the stored one has 256 with its separator. The prefix
    // is compared as well, to show that the longer text did not run into another setting.
    EXPECT_EQ(config.secureInboundPath, fullWidth + "/");
    EXPECT_EQ(config.filesBbsPrefix, "+ ");
}

// The dialog edits the packer it is given, here a copy of the first one in the configuration. The
// name has to stay, and modified is left to the dialog that holds the list.
TEST_F(SettingsDialogsTest, PackerEditChangesProgramAndOptionsOnly)
{
    PackerDef packer(*config.packers.first());
    open([&] { return runPackerEditDialog(HWND_DESKTOP, config, packer); });
    EXPECT_EQ(text(packerProgramField), "unzip.exe");
    setText(packerProgramField, "/usr/local/bin/unzip.exe");
    setText(packerOptionsField, "-o");
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(packer.program, "/usr/local/bin/unzip.exe");
    EXPECT_EQ(packer.options, "-o");
    EXPECT_EQ(packer.name, "ZIP Packer");
    EXPECT_EQ(config.modified, 0u) << "the archiver list sets it";
}

} // namespace
