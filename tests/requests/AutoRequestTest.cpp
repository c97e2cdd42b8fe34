/*
 * Checks how configured auto-requests become queued requests, how they go when their node is
 * removed, and how one is proposed for a file list. The age of a reference file decides whether an
 * entry is due, so the fixture makes such files with a chosen date in its temporary directory.
 * Message boxes are recorded, and the tests read captions, texts and owners back from that record;
 * a responder can supply the answers. Expected texts with umlauts are converted to code page 437
 * before they are compared.
 */
#include "config/AutoRequestDef.h"
#include "config/AutoRequestRemoval.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "dialogs/ShowMessage.h"
#include "platform/pm/MessageBox.h"
#include "platform/screen/CodePage.h"
#include "requests/AutoRequest.h"
#include "requests/PendingRequests.h"
#include "resources/StringTable.h"
#include "ui/RequestBoxes.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr HWND mainFrame = 3;

class AutoRequestTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The recorded boxes are reached through free functions and outlive a single test, so each
        // test starts by clearing them; otherwise the expected numbers of boxes would include
        // those of earlier tests.
        registerStringTable();
        clearRecordedMessageBoxes();
    }
    // A responder may capture locals of its test by reference, so it must not stay installed for
    // the next one.
    void TearDown() override { setMessageBoxResponder(nullptr); }

    // A reference file last modified at noon `days` calendar days ago.
    std::string referenceFile(const std::string& name, int days)
    {
        const std::string path = directory.file(name);
        writeWholeFile(path, "list");
        std::time_t now = std::time(nullptr);
        std::tm noon{};
        localtime_r(&now, &noon);
        // The day of the month may drop to zero or below; mktime carries it into the month before,
        // so 3 March less 10 days gives -7 and becomes 21 February in a year without a leap day.
        // The -1 in tm_isdst lets mktime find out whether summer time applied on that day, which
        // keeps the result at local noon.
        noon.tm_mday -= days;
        noon.tm_hour = 12;
        noon.tm_min = noon.tm_sec = 0;
        noon.tm_isdst = -1;
        auto when = std::chrono::system_clock::from_time_t(std::mktime(&noon));
        fs::last_write_time(path, std::chrono::file_clock::from_sys(when));
        return path;
    }

    // The entry passes to the list of the configuration; the returned pointer is for looking at
    // it, not for deleting it.
    AutoRequestDef* add(const char* node, const char* name, const std::string& reference, int32_t days)
    {
        auto* entry = new AutoRequestDef(node, name, reference.c_str(), days);
        config.autoRequests.append(entry);
        return entry;
    }

    TempDirectory directory;
    Configuration config;
    PendingRequests requests;
    // The questions as the window 4 asks them.
    QuestionBoxes boxesOf4{4};
};

TEST_F(AutoRequestTest, DueOnlyWhenTheReferenceFileIsOlderThanTheDifference)
{
    // The age must exceed the difference, equality is not enough: 10 days are due against 5 but
    // not against 10, and a file of today is not due against 0. A difference of -1 does not switch
    // the entry off.
    const struct {
        int age;
        int32_t difference;
        bool due;
    } cases[] = {{0, 0, false}, {1, 0, true}, {10, 5, true}, {10, 10, false}, {10, 30, false}, {3, -1, true}};
    for (const auto& c : cases) {
        AutoRequestDef entry("2:240/5", "FILES", referenceFile("ref.lst", c.age).c_str(), c.difference);
        EXPECT_EQ(isDue(entry), c.due) << c.age << " days, difference " << c.difference;
    }
    // Without a reference file there is no age to compare, so the entry is not due even with a
    // difference of 0.
    for (int32_t difference : {0, 30, 100000}) {
        AutoRequestDef missing("2:240/5", "FILES", directory.file("missing.lst").c_str(), difference);
        EXPECT_FALSE(isDue(missing));
    }
}

TEST_F(AutoRequestTest, DueEntriesAreQueuedMarkedAndCountedEveryRun)
{
    // Two of the four are due: old.lst with 40 days against 30 and older.lst with 9 against 7. The
    // file of 2 days is too new and the last one does not exist.
    add("2:240/5", "FILES", referenceFile("old.lst", 40), 30);
    add("2:240/6", "FILES", referenceFile("new.lst", 2), 30);
    add("1:105/42", "NODEDIFF", referenceFile("older.lst", 9), 7);
    add("2:240/7", "FILES", directory.file("missing.lst"), 0);
    int updates = 0;

    EXPECT_EQ(runAutoRequestsWithBox(config, requests, mainFrame, [&] { ++updates; }), 2);
    // The second run queues the same two entries again, since equal requests already in the queue
    // do not hold it back. It passes no callback, so updates stays at the 2 calls of the first
    // run.
    EXPECT_EQ(runAutoRequestsWithBox(config, requests, mainFrame), 2);
    EXPECT_EQ(updates, 2);

    std::vector<std::string> queued;
    // Held for the whole walk, because following depends on links that another holder of the list
    // could change.
    PendingRequests::Lock hold(requests);
    for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry)) {
        queued.push_back(std::string(entry->address.text) + " " + entry->fileName.get());
        // An update request asks only for something newer than the reference file.
        const std::string reference = entry->fileName.get() == std::string("FILES") ? "old.lst" : "older.lst";
        struct stat status;
        ASSERT_EQ(stat(directory.file(reference).c_str(), &status), 0);
        EXPECT_EQ(entry->newerThan, int64_t(status.st_mtime)) << reference;
        EXPECT_STREQ(entry->description.get(), "Auto-Request");
        EXPECT_EQ(entry->size, 0u);
        EXPECT_EQ(entry->ownerView, 0u);
        EXPECT_TRUE(entry->isMarked());
    }
    EXPECT_EQ(queued, (std::vector<std::string>{"2:240/5 FILES", "1:105/42 NODEDIFF", "2:240/5 FILES",
                          "1:105/42 NODEDIFF"}));
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Auto-Request Ergebnis...");
    EXPECT_EQ(boxes[0].text, "Es wurden 2 Auto-Requests im Request-Fenster vorgemerkt.");
    EXPECT_EQ(boxes[0].owner, mainFrame);
    EXPECT_EQ(boxes[0].style & 0xFF, 0x30u);
}

TEST_F(AutoRequestTest, NoEntriesStillReportsZero)
{
    EXPECT_EQ(runAutoRequestsWithBox(config, requests, mainFrame), 0);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Es wurden 0 Auto-Requests im Request-Fenster vorgemerkt.");
    EXPECT_EQ(requests.count(), 0u);
}

TEST_F(AutoRequestTest, RemovingANodeAsksAboutEachOfItsEntriesOnce)
{
    add("2:240/5", "FILES", "C:\\LISTS\\A.ZIP", 30);
    add("1:105/42", "FILES", "C:\\LISTS\\B.ZIP", 30);
    add("2:240/5", "NODEDIFF", "C:\\NL\\NODELIST", 7);
    add("2:240/5", "SPECIAL", "C:\\LISTS\\C.ZIP", 1);
    // The answers go to the entries of 2:240/5 in list order: FILES is removed, NODEDIFF kept and
    // SPECIAL removed. The entry of 1:105/42 is not asked about, and a fourth question would make
    // at() throw.
    std::vector<ULONG> answers{MBID_YES, MBID_NO, MBID_YES};
    size_t asked = 0;
    setMessageBoxResponder([&](const MessageBoxRecord&) { return answers.at(asked++); });

    EXPECT_EQ(removeAutoRequestsOfNode(config, "2:240/5", boxesOf4), 2);
    EXPECT_EQ(asked, 3u);
    ASSERT_EQ(config.autoRequests.count(), 2u);
    EXPECT_EQ(config.autoRequests.first()->nodeAddress, "1:105/42");
    EXPECT_EQ(config.autoRequests.last()->requestName, "NODEDIFF");
    // Two removals leave the value at 1, so it marks a change and does not count them.
    EXPECT_EQ(config.modified, 1u);

    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].caption, utf8ToCp437("Auto-Request-Eintrag löschen"));
    EXPECT_EQ(boxes[1].owner, 4u);
    EXPECT_EQ(boxes[1].style & 0xFF, 0x14u);
    EXPECT_EQ(boxes[1].text, utf8ToCp437("Für diesen Node existiert ein Auto-Request-Eintrag mit folgenden Parametern: "
                                         "\n \nAka: 2:240/5 \nReferenzfile: C:\\NL\\NODELIST \nMagic: NODEDIFF "
                                         "\nTagesdifferenz: 7 \n \nSoll dieser Eintrag ebenfalls entfernt werden?"));
}

TEST_F(AutoRequestTest, RemovingWithNoAnswersKeepsEverything)
{
    add("2:240/5", "FILES", "C:\\LISTS\\A.ZIP", 30);
    // No responder is installed here, so the default answer applies, and it leaves the entry in
    // place. The second call finds no entry of its node and asks nothing, which is why one box is
    // recorded in the end.
    EXPECT_EQ(removeAutoRequestsOfNode(config, "2:240/5", boxesOf4), 0);
    EXPECT_EQ(removeAutoRequestsOfNode(config, "2:240/9", boxesOf4), 0);
    EXPECT_EQ(config.autoRequests.count(), 1u);
    EXPECT_EQ(recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(config.modified, 0u);
}

TEST_F(AutoRequestTest, FileListEntryIsOfferedUnlessAnEqualOneExists)
{
    config.listDirectory = "D:\\MD\\FILELIST";
    FileListDef list("2:240/5", "Point 5", "P5LIST.ZIP", "", "GX[[*]", "", "");
    std::unique_ptr<AutoRequestDef> offered(autoRequestForFileList(config, list));
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->nodeAddress, "2:240/5");
    EXPECT_EQ(offered->requestName, "FILES");
    EXPECT_EQ(offered->referenceFile, "D:\\MD\\FILELIST\\P5LIST.ZIP");
    EXPECT_EQ(offered->dayDifference, 30);

    // Node, name and reference file make two entries equal, the latter two in any letter case; the
    // day difference of 9 instead of 30 does not matter.
    add("2:240/5", "files", "d:\\md\\filelist\\p5list.zip", 9);
    EXPECT_EQ(autoRequestForFileList(config, list), nullptr);
}

} // namespace
