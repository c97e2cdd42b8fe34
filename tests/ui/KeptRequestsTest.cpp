/*
 * Runs the whole program on a simulated device with one small file list, and checks which requests
 * survive a restart. Key presses open the view and mark lines; the helpers then read the pending
 * requests under their lock and the marks on the view's own thread. Tests settle after input
 * before they look, since a view works on a thread of its own. A restart replaces `application`,
 * so a view pointer taken before it must not be used afterwards.
 */
#include "support/ProgramFixture.h"

#include "platform/dos/FileSystem.h"
#include "requests/RequestEntry.h"
#include "requests/RequestJournal.h"
#include "resources/dialogs/DialogIds.h"
#include "ui/view/FileListView.h"
#include "ui/view/RequestMark.h"
#include "support/WindowTasks.h"

#include "support/ByteBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string listText = "Neue Dateien\r\n"
                             "FILES.ZIP   1000  01-02-95  Die Liste\r\n"
                             "TOOLS.ARJ   2048  03-04-96  Werkzeuge\r\n";
// The offset of the line of TOOLS.ARJ.
constexpr uint32_t toolsOffset = 14 + 39;

class KeptRequestsTest : public ProgramFixture {
protected:
    void startOnList()
    {
        const std::string list = listPath;
        start([list](Application& application) {
            application.config.fileLists.append(catalogueEntry("2:240/5", "Box", list.c_str()));
        });
    }
    void restart()
    {
        // The program has to stop before its object is deleted. A failed assertion here leaves
        // only this helper, not the test that called it.
        ASSERT_TRUE(stop());
        delete application;
        application = nullptr;
        // Without this, boxes of the first run would count in what the test expects of the second.
        clearRecordedMessageBoxes();
        startOnList();
    }
    FileListView* openView()
    {
        device.pressKey(Key::Enter);
        // EXPECT, because ASSERT does not compile in a function that returns a value; the callers
        // assert on the pointer instead.
        EXPECT_TRUE(eventually([this] { return readyView() != nullptr; }));
        settle();
        return readyView();
    }
    FileListView* readyView()
    {
        // The lock covers only the look at the list. The pointer returned is good until the view
        // closes or the program stops.
        std::lock_guard<std::mutex> hold(program().openViews.lock);
        auto* view = program().openViews.first();
        return view && !view->initializing ? view : nullptr;
    }
    std::vector<std::string> pending()
    {
        std::vector<std::string> entries;
        PendingRequests::Lock hold(program().pendingRequests);
        for (RequestEntry* entry = program().pendingRequests.first(); entry; entry = PendingRequests::following(entry))
            entries.push_back(std::string(entry->address.text) + " " + entry->fileName.get() +
                              (entry->ownerView ? " view" : ""));
        return entries;
    }
    std::vector<uint32_t> markOffsets(FileListView* view)
    {
        std::vector<uint32_t> offsets;
        // The task can fill a local by reference, because the call returns only after the task has
        // run.
        onViewThread(*view, [&] {
            for (const RequestMark& mark : view->marks)
                offsets.push_back(mark.offset);
        });
        return offsets;
    }
    void closeView(FileListView* view)
    {
        // Posting returns before the view has handled the message, so the helper waits until no
        // view is open.
        WinPostMsg(view->client, WM_CLOSE, 0, 0);
        ASSERT_TRUE(eventually([this] { return openViewCount(program()) == 0; }));
        settle();
    }

    const std::string listPath = directory.write("NODE5.LST", listText);
    const std::string journalPath = directory.file("zarvo2.rql");
};

TEST_F(KeptRequestsTest, PendingRequestsComeBackAtTheNextStartAndTheirViewMarksThemAgain)
{
    startOnList();
    FileListView* view = openView();
    ASSERT_TRUE(view);
    // The cursor starts on the heading, so two steps down reach TOOLS.ARJ and one step would reach
    // FILES.ZIP.
    device.pressKey(Key::Down);
    device.pressKey(Key::Down);
    device.pressKey(Key::Enter);
    settle();
    ASSERT_EQ(pending(), (std::vector<std::string>{"2:240/5 TOOLS.ARJ view"}));
    const std::string description(25, ' ');
    ByteBuilder expected;
    expected.str("2:240/5").str("TOOLS.ARJ").str(description + "+ Werkzeuge\r\n").u32(2048);
    EXPECT_EQ(readWholeFile(journalPath), expected.data()) << "kept at once, as a request list";
    // The second file ties the request to its line: the offset is 53 and the list's size 92.
    EXPECT_EQ(readWholeFile(directory.file("zarvo2.rqm")),
              "0\t2:240/5\tTOOLS.ARJ\t" + listPath + "\t" + std::to_string(toolsOffset) + "\t" +
                  std::to_string(listText.size()) + "\t0\t0\n");

    restart();
    EXPECT_EQ(pending(), (std::vector<std::string>{"2:240/5 TOOLS.ARJ"})) << "back, without a view yet";
    EXPECT_EQ(boxTexts().size(), 1u) << "only the note that there is no configuration file";
    view = openView();
    ASSERT_TRUE(view);
    EXPECT_EQ(markOffsets(view), (std::vector<uint32_t>{toolsOffset})) << "the view marks its line again";
    EXPECT_EQ(pending(), (std::vector<std::string>{"2:240/5 TOOLS.ARJ view"}));
    closeView(view);
    view = openView();
    ASSERT_TRUE(view);
    EXPECT_EQ(markOffsets(view).size(), 1u) << "and again after it was closed";

    // Delete on the line takes the request back, also from the journal.
    device.pressKey(Key::Down);
    device.pressKey(Key::Down);
    device.pressKey(Key::Delete);
    settle();
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(readWholeFile(journalPath), "");
}

TEST_F(KeptRequestsTest, AListThatChangedSinceKeepsTheRequestsButMarksNoLine)
{
    startOnList();
    FileListView* view = openView();
    ASSERT_TRUE(view);
    device.pressKey(Key::Down);
    device.pressKey(Key::Enter);
    settle();
    // Written out instead of calling restart(), because the list must change between stop and
    // start. The five bytes put in front move the line of FILES.ZIP from 14 to 19 and the size
    // from 92 to 97.
    ASSERT_TRUE(stop());
    delete application;
    application = nullptr;
    directory.write("NODE5.LST", "Neu: " + listText);
    startOnList();
    view = openView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(markOffsets(view).empty());
    EXPECT_EQ(pending(), (std::vector<std::string>{"2:240/5 FILES.ZIP"}));
}

TEST_F(KeptRequestsTest, AJournalAnotherInstanceKeepsIsLeftAloneAndTheUserIsTold)
{
    // Stays open until the test ends, so the program finds the journal held from its start on.
    RequestJournal other;
    ASSERT_EQ(other.open(journalPath), RequestJournal::Access::Kept);
    OwnedList<RequestEntry> kept;
    kept.append(new RequestEntry("2:240/9", "OTHER.ZIP", "", 1));
    ASSERT_TRUE(other.replace(kept));
    kept.clear();
    const std::string before = readWholeFile(journalPath);
    startOnList();
    ASSERT_EQ(boxTexts().size(), 2u);
    // \x84 is the a umlaut in code pages 437 and 850.
    EXPECT_EQ(boxTexts().back(), "Vorgemerkte Requests...|Die vorgemerkten Requests in \"" + journalPath +
                              "\" h\x84lt ein anderes Zarvo/2. \nDie Requests dieser Sitzung werden nicht gespeichert.");
    EXPECT_TRUE(pending().empty()) << "the other instance's requests stay its own";
    FileListView* view = openView();
    ASSERT_TRUE(view);
    device.pressKey(Key::Down);
    device.pressKey(Key::Enter);
    settle();
    EXPECT_EQ(pending().size(), 1u);
    EXPECT_EQ(readWholeFile(journalPath), before);
}

TEST_F(KeptRequestsTest, WithoutAConfigurationFileNothingIsKept)
{
    // Must come before the start, where the program takes up its configuration.
    configPath.clear();
    startOnList();
    FileListView* view = openView();
    ASSERT_TRUE(view);
    device.pressKey(Key::Down);
    device.pressKey(Key::Enter);
    settle();
    EXPECT_EQ(pending().size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path), {}), 1) << "only the list";
}

} // namespace
