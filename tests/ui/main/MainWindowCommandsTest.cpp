/*
 * Sends keys and menu commands to the main window and checks what they leave behind: pending
 * requests, auto requests, searches, saved files, opened windows and message boxes. Most tests
 * prepare the configuration in the start callback or in files written before the start, then press
 * a key, fill in the dialog and read the result. Answers to questions are queued before the step
 * that asks them. Box texts are in code page 437, so expected texts with umlauts are converted
 * first. Work that goes on after a key, such as opening a view or searching, is waited for.
 */
#include "support/ProgramFixture.h"

#include "config/AutoRequestDef.h"
#include "config/ConfigurationFile.h"
#include "platform/pm/Gpi.h"
#include "platform/screen/CodePage.h"
#include "requests/RequestEntry.h"
#include "resources/CommandIds.h"
#include "resources/dialogs/DialogIds.h"
#include "config/NodeSetting.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class MainWindowCommandsTest : public ProgramFixture {
protected:
    // A reference file last modified long ago.
    std::string oldFile(const std::string& name)
    {
        // 400 days back is well past the 30-day limit the tests give their auto requests, so a
        // request that refers to this file is due.
        std::string path = directory.write(name, "list");
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
        return path;
    }
    // Walks the queue under its own lock, since the program is running meanwhile. A marked entry
    // gets " *" at its end, so one comparison covers address, name, description and mark.
    std::vector<std::string> pending()
    {
        std::vector<std::string> entries;
        PendingRequests::Lock hold(program().pendingRequests);
        for (RequestEntry* entry = program().pendingRequests.first(); entry; entry = PendingRequests::following(entry))
            entries.push_back(std::string(entry->address.text) + " " + entry->fileName.get() + " " +
                              entry->description.get() + (entry->isMarked() ? " *" : ""));
        return entries;
    }
    // The last box as "title|text", or an empty string when none came up; back() must not be
    // called on an empty vector.
    std::string lastBox() { return boxTexts().empty() ? "" : boxTexts().back(); }
    // Settles after the key so that a check right behind it sees the effect. This overload would
    // hide the base class's press for dialog buttons, hence the using declaration below.
    void press(Key key, uint8_t modifiers = NoModifier)
    {
        device.pressKey(key, modifiers);
        settle();
    }
    using ProgramFixture::press;
};

TEST_F(MainWindowCommandsTest, ManualRequestsQueueForTheEntryUnderTheCursor)
{
    start([](Application& application) { fillCatalogue(application.config, 3); });
    // The catalogue's addresses count from 2:240/0, so one step down puts the cursor on 2:240/1.
    // No settle is needed here because the F4 press that follows does it for both keys.
    device.pressKey(Key::Down);
    press(Key::F4);
    EXPECT_EQ(dialogTitle(), "Manueller Request...");
    EXPECT_EQ(dialogText(textInputField), "FILES");
    fillIn(textInputField, "NODELIST");
    press(DID_OK);
    press(Key::F4);
    EXPECT_EQ(dialogText(textInputField), "NODELIST") << "the name typed the first time";
    press(DID_OK);
    // A third dialog with another name is cancelled: the queue must still hold just the two
    // requests confirmed before.
    press(Key::F4);
    fillIn(textInputField, "ANDERS");
    press(DID_CANCEL);
    EXPECT_EQ(pending(), (std::vector<std::string>{"2:240/1 NODELIST Manueller Request",
                                                   "2:240/1 NODELIST Manueller Request"}))
        << "two equal requests, neither marked";
    EXPECT_EQ(config().modified, 0u);

    // Names a request line cannot carry are refused where they are typed.
    clearRecordedMessageBoxes();
    // An empty name and one with path separators each give a box that states the reason, and the
    // queue stays at two entries.
    for (const char* name : {"", "..\\CONFIG.SYS"}) {
        press(Key::F4);
        fillIn(textInputField, name);
        press(DID_OK);
    }
    EXPECT_EQ(pending().size(), 2u);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "Request Fehler...|Der Dateiname \"\" kann nicht angefordert werden! \nUrsache: leerer Name.",
                              "Request Fehler...|Der Dateiname \"..\\CONFIG.SYS\" kann nicht angefordert werden! "
                              "\nUrsache: Pfad-Trenner (/, \\ oder :) im Namen."}));
}

TEST_F(MainWindowCommandsTest, WithoutEntriesTheEntryCommandsDoNothing)
{
    start();
    // With an empty catalogue there is no entry under the cursor, so each of these commands must
    // return without opening a dialog or a view or queueing anything.
    for (USHORT id : {manualRequestCommand, autoRequestFromListCommand, openListCommand, toggleMarkCommand})
        command(id);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), program().frameWindow.load()) << "no dialog came up";
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(config().autoRequests.count(), 0u);
    EXPECT_EQ(openViewCount(program()), 0u);
}

TEST_F(MainWindowCommandsTest, AutoRequestsRunFromTheMenuEveryTime)
{
    start();
    press(Key::F5);
    EXPECT_EQ(lastBox(), "Auto-Request Ergebnis...|Es wurden 0 Auto-Requests im Request-Fenster vorgemerkt.");
    // Only the first of the two is due: OLD.ZIP is 400 days old against a limit of 30. NONE.ZIP
    // does not exist, and a missing reference file queues nothing even with a limit of 0.
    config().autoRequests.append(new AutoRequestDef("2:240/5", "FILES", oldFile("OLD.ZIP").c_str(), 30));
    config().autoRequests.append(new AutoRequestDef("2:240/6", "FILES", directory.file("NONE.ZIP").c_str(), 0));
    // Two runs in a row queue the same request twice, since a run does not look for an equal
    // pending entry. The box counts one run, so it says 1 and not 2.
    press(Key::F5);
    press(Key::F5);
    EXPECT_EQ(lastBox(), "Auto-Request Ergebnis...|Es wurden 1 Auto-Requests im Request-Fenster vorgemerkt.");
    EXPECT_EQ(pending(), (std::vector<std::string>{"2:240/5 FILES Auto-Request *", "2:240/5 FILES Auto-Request *"}));
    EXPECT_EQ(recordedMessageBoxes().back().owner, program().frameWindow.load());
}

TEST_F(MainWindowCommandsTest, AutoRequestsRunAtStartWhenSwitchedOnOrAskedFor)
{
    struct Case {
        uint16_t atStart;
        bool commandLine;
        size_t queued;
    };
    // Either the saved setting or the command line is enough to start a run. The expected number
    // also serves for the boxes, because a run queues one request and shows one report.
    for (const Case c : {Case{0, false, 0}, Case{1, false, 1}, Case{0, true, 1}}) {
        const std::string reference = oldFile("OLD.ZIP");
        Configuration saved;
        saved.autoRequests.append(new AutoRequestDef("2:240/5", "FILES", reference.c_str(), 30));
        saved.autoRequestAtStart = c.atStart;
        // The configuration goes through the file because the start has to read the setting
        // itself; start() gets an empty callback below.
        ASSERT_TRUE(saveConfiguration(saved, configPath.c_str()));
        clearRecordedMessageBoxes();
        CommandLine line;
        line.autoRequest = c.commandLine;
        start({}, line);
        EXPECT_EQ(pending().size(), c.queued) << c.atStart << c.commandLine;
        EXPECT_EQ(boxTexts().size(), c.queued) << "the report comes only with a run";
        EXPECT_TRUE(stop());
        // Each round needs a program of its own. It has to end before its Application is deleted,
        // and the cleared pointer keeps the fixture from touching the deleted object afterwards.
        delete application;
        application = nullptr;
    }
}

TEST_F(MainWindowCommandsTest, AutoRequestFromAListIsOfferedOnce)
{
    start([this](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/5", "Box", "NODE.ZIP"));
        // No separator at the end here: the dialog has to add one, giving /srv/lists/NODE.ZIP as
        // the reference file.
        application.config.listDirectory = "/srv/lists";
    });
    press(Key::F6);
    EXPECT_EQ(dialogTitle(), "Auto-Request editieren");
    EXPECT_EQ(dialogText(referenceFileField), "/srv/lists/NODE.ZIP");
    EXPECT_EQ(dialogText(requestNameField), "FILES");
    // Cancel must leave neither an entry nor the modified flag behind, so the count of 1 further
    // down comes from the confirmed dialog alone.
    press(DID_CANCEL);
    EXPECT_EQ(config().autoRequests.count(), 0u);
    EXPECT_EQ(config().modified, 0u);
    press(Key::F6);
    fillIn(dayDifferenceField, "14");
    press(DID_OK);
    ASSERT_EQ(config().autoRequests.count(), 1u);
    EXPECT_EQ(config().autoRequests.first()->dayDifference, 14);
    EXPECT_EQ(config().modified, 1u);
    // Lower case on purpose: the check for an equal auto request ignores case, so "files" still
    // blocks a new "FILES" and no dialog opens.
    config().autoRequests.first()->requestName = "files";
    press(Key::F6);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), program().frameWindow.load()) << "an equal one exists";
    EXPECT_EQ(config().autoRequests.count(), 1u);
}

TEST_F(MainWindowCommandsTest, SearchesAreRefusedWithTheirReasons)
{
    start([](Application& application) { fillCatalogue(application.config, 2); });
    press(Key::F7);
    EXPECT_EQ(lastBox(), "Information...|Keine Fileliste markiert!");
    // Marks the first list, which gets the next attempts past the "nothing marked" refusal.
    // Ctrl+F7 then fails for its own reason, as it searches for marked pending requests and there
    // are none.
    press(Key::Space);
    press(Key::F7, Ctrl);
    EXPECT_EQ(lastBox(), utf8ToCp437("Information...|Es sind keine vorgemerkten Request im Request-Fenster markiert!"));
    // Set by hand to look like a running search, without a thread behind it. The test therefore
    // has to clear it again itself before it ends.
    program().searchThread.running = 1;
    press(Key::F7);
    EXPECT_EQ(lastBox(), "Information...|Suche noch im Gange!");
    // Neither Space nor '-' may take the mark off the first list while the flag is set.
    press(Key::Space);
    device.typeCharacter('-');
    settle();
    EXPECT_TRUE(config().fileLists.first()->flags & FileListDef::Marked)
        << "marks stay while the search runs";
    program().searchThread.running = 0;
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), program().frameWindow.load()) << "no search dialog came up";
}

TEST_F(MainWindowCommandsTest, ASearchRunsOverTheMarkedListsWithItsProgressDialog)
{
    // The pattern *binkd* fits the first of the two lines only, and only if case is ignored; that
    // gives the 1 in the result box.
    const std::string list = directory.write("NODE.LST", "BINKD.ZIP 100 01-01-24 Mailer\r\nHPT.ZIP 200 01-01-24 Tosser\r\n");
    start([this, &list](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/5", "Box", list.c_str()));
        // The slash is added by hand so that the list directory is a complete prefix for file
        // names.
        application.config.listDirectory = (directory.path.string() + "/").c_str();
    });
    press(Key::Space);
    press(Key::F7);
    EXPECT_EQ(dialogTitle(), "Suche nach...");
    fillIn(searchTextField, "*binkd*");
    press(DID_OK);
    // The run goes on after the dialog is closed, so the test waits for the flag to drop; settle()
    // then lets the window finish with the result before the box is read.
    EXPECT_TRUE(eventually([this] { return !program().searchThread.running; }));
    settle();
    EXPECT_EQ(lastBox(), utf8ToCp437("Suchergebnis...|Es wurden 1 Übereinstimmungen gefunden. \n \nSuchergebnis ansehen?"));
    EXPECT_EQ(program().searchProgress.load(), nullptr) << "the run closed its dialog";
    EXPECT_EQ(program().session.searchQuery().text, "*binkd*");
}

TEST_F(MainWindowCommandsTest, SavingWritesTheFileOrSaysItCouldNot)
{
    start([](Application& application) { fillCatalogue(application.config, 2); });
    config().modified = 1;
    command(saveConfigurationCommand);
    EXPECT_EQ(config().modified, 0u);
    Configuration read;
    ASSERT_EQ(loadConfiguration(read, configPath.c_str()), 1);
    EXPECT_EQ(read.fileLists.count(), 2u);

    // The directory "missing" is never created, so the file cannot be written.
    program().configPath = directory.file("missing/zarvo2.cfg");
    config().modified = 1;
    command(saveConfigurationCommand);
    EXPECT_EQ(lastBox(), "Datei Fehler...|Die Konfiguration konnte nicht gespeichert werden!");
    EXPECT_EQ(recordedMessageBoxes().back().style & 0xFF, 0x40u);
    // A failed save must keep the flag, or the changes would be lost at the end without a
    // question. The test clears it afterwards so that ending the program does not ask.
    EXPECT_EQ(config().modified, 1u);
    config().modified = 0;
}

TEST_F(MainWindowCommandsTest, ASaveOverAFileAnotherInstanceChangedAsksFirst)
{
    {
        // The file has to exist before the start, so that the program has a state of it to compare
        // with later.
        Configuration before;
        fillCatalogue(before, 1);
        ASSERT_EQ(saveConfiguration(before, configPath.c_str()), 1);
    }
    // Another instance on the same file changes the user name and saves.
    auto otherInstanceSaves = [&] {
        // Loads and saves through the normal functions with a separate Configuration, so the
        // running program notices only that the file on disk has changed.
        Configuration other;
        ASSERT_EQ(loadConfiguration(other, configPath.c_str()), 1);
        other.userName = "Andere Instanz";
        ASSERT_EQ(saveConfiguration(other, configPath.c_str()), 1);
    };
    auto userNameOnDisk = [&] {
        Configuration read;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // string.
        EXPECT_EQ(loadConfiguration(read, configPath.c_str()), 1);
        return std::string(read.userName);
    };
    start();
    // Must come after start(): a change made earlier would simply be read in and there would be
    // nothing to ask about.
    otherInstanceSaves();
    config().modified = 1;
    queueAnswer(MBID_NO);
    command(saveConfigurationCommand);
    const std::string question = utf8ToCp437("Konfiguration wurde verändert...|Die Konfigurationsdatei \"" + configPath +
        "\" wurde von einem anderen Programm geändert, seit sie gelesen oder gespeichert wurde. \n \nDie Änderungen "
        "dort überschreiben?");
    EXPECT_EQ(lastBox(), question);
    EXPECT_EQ(userNameOnDisk(), "Andere Instanz") << "No keeps the other instance's file";
    EXPECT_EQ(config().modified, 1u);

    // Yes writes the program's own configuration over the other one, so the foreign user name
    // disappears. The new file then becomes the known state, and the next save runs without a
    // question.
    queueAnswer(MBID_YES);
    command(saveConfigurationCommand);
    EXPECT_EQ(lastBox(), question);
    EXPECT_NE(userNameOnDisk(), "Andere Instanz");
    EXPECT_EQ(config().modified, 0u);
    clearRecordedMessageBoxes();
    config().modified = 1;
    command(saveConfigurationCommand);
    EXPECT_TRUE(boxTexts().empty()) << "its own save is no change to ask about";

    // At the end, after OK to save, the same question.
    otherInstanceSaves();
    config().modified = 1;
    // Two boxes follow each other at the end: OK answers whether to save at all, Yes whether to
    // overwrite the other instance's file.
    queueAnswer(MBID_OK);
    queueAnswer(MBID_YES);
    device.typeCharacter('x', Alt);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(lastBox(), question);
    EXPECT_NE(userNameOnDisk(), "Andere Instanz");
}

TEST_F(MainWindowCommandsTest, PathsEndInASeparatorWhateverTheDialogSays)
{
    // The added separator matches the style of the path: /srv/out gets a slash, C:\LISTS a
    // backslash. The dialog still shows the path as it was; the separators are there once it has
    // closed, even after Cancel.
    start([](Application& application) {
        application.config.outboundPath = "/srv/out";
        application.config.listDirectory = "C:\\LISTS";
    });
    command(configurePathsCommand);
    EXPECT_EQ(dialogText(outboundPathField), "/srv/out");
    press(DID_CANCEL);
    EXPECT_EQ(config().outboundPath, "/srv/out/");
    EXPECT_EQ(config().listDirectory, "C:\\LISTS\\");
}

TEST_F(MainWindowCommandsTest, TheCatalogueDialogRefreshesTheWindow)
{
    start([](Application& application) { fillCatalogue(application.config, 3); });
    command(configureFileListsCommand);
    // Selects the first entry, 2:240/0, for the remove button. After OK the other two move up a
    // row, so row 0 shows 2:240/1 and row 2 is blank.
    WinSendDlgItemMsg(shownDialog(), fileListsListBox, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    press(removeButton);
    press(DID_OK);
    EXPECT_EQ(rowText(0, 7), "2:240/1");
    EXPECT_EQ(rowText(2, 7), "       ");
    EXPECT_EQ(config().modified, 1u);
}

TEST_F(MainWindowCommandsTest, ANewCodePageReachesEveryListWindowAtOnce)
{
    // The byte 84 hex is an umlaut in code page 437, in the file name here and in the box name
    // below, so both windows hold text that depends on the code page.
    const std::string list = directory.write("NODE.LST", "\x84RGER.ZIP 100 01-01-24 Umlaute\r\n");
    start([&list](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/5", "B\x84r", list.c_str()));
    });
    EXPECT_EQ(rowCell(0, 22).codePage, 437);
    // The view has to be open before the font changes, because the point is that windows already
    // showing follow the new choice.
    press(Key::Enter);
    ASSERT_TRUE(eventually([this] { return openViewCount(program()) == 1; }));
    settle();
    command(configureFontCommand);
    EXPECT_EQ(dialogTitle(), utf8ToCp437("Font Auswahl"));
    // The second item of the list box is code page 850.
    WinSendDlgItemMsg(shownDialog(), codePagesListBox, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    press(DID_OK);
    EXPECT_EQ(config().fontCodePage, 850u);
    EXPECT_EQ(config().modified, 1u);
    // Held while the view's presentation space is queried, so that the list of views cannot change
    // under the pointer.
    std::lock_guard<std::mutex> hold(program().openViews.lock);
    auto* view = program().openViews.first();
    ASSERT_TRUE(view);
    FONTMETRICS metrics;
    ASSERT_TRUE(GpiQueryFontMetrics(view->textWindow->presentationSpace, sizeof metrics, &metrics));
    EXPECT_EQ(metrics.usCodePage, 850) << "the view draws in 850";
    ASSERT_TRUE(GpiQueryFontMetrics(program().mainText->presentationSpace, sizeof metrics, &metrics));
    EXPECT_EQ(metrics.usCodePage, 850);
}

TEST_F(MainWindowCommandsTest, TheRequestWindowOpensOnceAndDigitsActivateViews)
{
    const std::string list = directory.write("NODE.LST", "README.TXT 100 01-01-24 Lies mich\r\n");
    start([&list](Application& application) {
        application.config.fileLists.append(catalogueEntry("2:240/5", "Box", list.c_str()));
    });
    press(Key::F11);
    ASSERT_TRUE(eventually([this] { return program().requestWindow->isOpen(); }));
    settle();
    HWND requests = program().requestWindow->frameWindow;
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), requests);
    // F11 is a key of the main window, which must be active again to receive it. The same handle
    // afterwards proves that no second request window was made.
    WinSetActiveWindow(HWND_DESKTOP, program().frameWindow);
    settle();
    press(Key::F11);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), requests) << "activated, not opened again";
    EXPECT_EQ(program().requestWindow->frameWindow.load(), requests);

    WinSetActiveWindow(HWND_DESKTOP, program().frameWindow);
    press(Key::Enter);
    ASSERT_TRUE(eventually([this] { return openViewCount(program()) == 1; }));
    settle();
    // A new view activates itself, so the active window is the view's handle.
    HWND view = WinQueryActiveWindow(HWND_DESKTOP);
    WinSetActiveWindow(HWND_DESKTOP, program().frameWindow);
    settle();
    // Digits count from zero: with one view open, '1' finds nothing and leaves the main window
    // active, and '0' brings up the first view.
    device.typeCharacter('1');
    settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), program().frameWindow.load()) << "no second view";
    device.typeCharacter('0');
    settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), view);
}

TEST_F(MainWindowCommandsTest, AltXAsksToSaveAChangedConfiguration)
{
    start([](Application& application) { fillCatalogue(application.config, 1); });
    // No file was there at the start, so the save question is the only one; the overwrite question
    // would otherwise be the last box.
    config().modified = 1;
    queueAnswer(MBID_OK);
    device.typeCharacter('x', Alt);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(lastBox(), utf8ToCp437("Konfiguration wurde verändert...|Konfiguration speichern?"));
    Configuration read;
    ASSERT_EQ(loadConfiguration(read, configPath.c_str()), 1);
    EXPECT_EQ(read.fileLists.count(), 1u);
}

// The settings per node come from their file beside the configuration at
// the start, and "Nodes" in the configuration menu writes it at OK,
// private, leaving the configuration file alone.
TEST_F(MainWindowCommandsTest, NodeSettingsAreReadAtTheStartAndWrittenBesideTheConfiguration)
{
    const std::string nodes = directory.file("zarvo2.nodes");
    writeWholeFile(nodes, "stale-flag-hours 6\nnode 2:5020/2 password=GEHEIM\nnode kaputt\n");
    start();
    EXPECT_EQ(config().staleFlagHours, 6u);
    EXPECT_EQ(config().nodeSettings.count(), 1u);
    EXPECT_EQ(lastBox(), utf8ToCp437("Datei Fehler...|Zeile 3 der Node-Einstellungen \"" + nodes +
                                     "\" ist fehlerhaft und wurde übergangen!"));

    command(configureNodesCommand);
    EXPECT_EQ(dialogTitle(), "Konfiguration - Nodes");
    press(addButton);
    fillIn(nodeAddressField, "1:105/42");
    // The first OK closes the dialog for the single node, the second confirms the list of nodes
    // and writes the file.
    press(DID_OK);
    press(DID_OK);
    const std::string written = readWholeFile(nodes);
    // The search text starts with a newline because other text comes before the settings in the
    // file. It also fixes the order: the new node follows the one read at the start.
    EXPECT_NE(written.find("\nstale-flag-hours 6\nnode 2:5020/2 password=GEHEIM\nnode 1:105/42\n"), std::string::npos)
        << written;
    // The file can hold passwords, so only its owner may read and write it.
    EXPECT_EQ(std::filesystem::status(nodes).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(configPath)) << "the configuration file is not written";
    // Node settings have their own file, so changing them must not make the program ask to save
    // the configuration.
    EXPECT_EQ(config().modified, 0u);
}

// "Request-Verlauf" in the configuration menu writes the watch's settings
// beside the configuration at OK; days out of range are refused.
TEST_F(MainWindowCommandsTest, TheTrackingSettingsAreWrittenBesideTheConfiguration)
{
    const std::string tracking = directory.file("zarvo2.tracking");
    writeWholeFile(tracking, "arrival-days 3\n");
    start();
    command(configureTrackingCommand);
    EXPECT_EQ(dialogTitle(), "Konfiguration - Request-Verlauf");
    EXPECT_EQ(dialogText(arrivalDaysField), "3");
    EXPECT_EQ(dialogText(mailerLogField), "");
    // One value below the range, one just above it, one with a trailing letter and an empty one.
    // The dialog stays open each time, so the next value goes into the same field; clearing the
    // boxes first ties each message to its own value.
    for (const char* wrong : {"0", "36501", "7x", ""}) {
        clearRecordedMessageBoxes();
        fillIn(arrivalDaysField, wrong);
        press(DID_OK);
        EXPECT_EQ(dialogTitle(), "Konfiguration - Request-Verlauf") << wrong;
        EXPECT_EQ(lastBox(), utf8ToCp437("Format Fehler...|Die Tage müssen eine Zahl von 1 bis 36500 sein!")) << wrong;
    }
    // Blanks around the number are accepted and dropped: the file gets "arrival-days 14".
    fillIn(arrivalDaysField, " 14 ");
    fillIn(mailerLogField, "/var/log/binkd/binkd.log");
    press(DID_OK);
    EXPECT_EQ(readWholeFile(tracking),
              "# zarvo2: how written requests are followed\narrival-days 14\nmailer-log /var/log/binkd/binkd.log\n");
    EXPECT_FALSE(std::filesystem::exists(configPath)) << "the configuration file is not written";

    command(configureTrackingCommand);
    EXPECT_EQ(dialogText(arrivalDaysField), "14");
    // An empty log path removes the whole mailer-log line instead of writing it without a value.
    fillIn(mailerLogField, "");
    press(DID_OK);
    EXPECT_EQ(readWholeFile(tracking), "# zarvo2: how written requests are followed\narrival-days 14\n");
}

} // namespace
