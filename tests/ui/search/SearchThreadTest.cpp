#include "config/FileListDef.h"
#include "platform/pm/Dialog.h"
#include "platform/screen/CodePage.h"
#include "resources/dialogs/DialogIds.h"
#include "ui/search/SearchProgressDialog.h"
#include "ui/search/SearchThread.h"
#include "ui/view/RequestMark.h"

#include "../requests/RequestWindowFixture.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The query *zip* matches PKZIP.EXE and UNZIP.EXE here and TOOLS.ZIP in the second list, three in
// all, regardless of case.
const char firstList[] = "PKZIP.EXE   40000  Der Packer\r\n"
                         "README.TXT   1000  Lies mich\r\n"
                         "UNZIP.EXE   30000  Der Entpacker\r\n";
const char secondList[] = "TOOLS.ZIP   5000  Werkzeuge\r\n"
                          "NOTHING.TXT 1000  Nichts\r\n";

// The search as the main window starts it (F7, Ctrl+F7) and the shutdown
// ends it, with its progress dialog on the main window's thread.
class SearchThreadTest : public RequestWindowFixture {
protected:
    void SetUp() override
    {
        // The base must come first, as it sets up the application and directory that the lists are
        // put into.
        RequestWindowFixture::SetUp();
        addList("2:240/1", "Erste Liste", "ONE.LST", firstList);
        addList("2:240/2", "Zweite Liste", "TWO.LST", secondList);
        searchFor("*zip*");
        openMainWindow();
    }

    void addList(const char* node, const char* description, const char* file, const char* text)
    {
        directory.write(file, text);
        auto* list = new FileListDef(node, description, file, "", "GX[[*]", "*Area: *", "");
        list->flags = FileListDef::Marked;
        application->config.fileLists.append(list);
    }

    void searchFor(const char* text)
    {
        // Starts from the query in force and changes its text alone, so that options a test has
        // set before remain.
        SearchQuery query = application->session.searchQuery();
        query.text = text;
        application->session.keepSearchQuery(query);
    }

    // What the main window gives the search when it starts it.
    std::unique_ptr<SearchJob> job()
    {
        publish();
        return std::make_unique<SearchJob>(application->settings.current(), application->session.searchQuery(),
                                           application->config.fileLists);
    }

    void answerResultQuestion(ULONG answer)
    {
        // Replaces the fixture's responder, which cancels OK/Cancel boxes. The answer is given to
        // any box, whatever its buttons.
        setMessageBoxResponder([answer](const MessageBoxRecord&) { return answer; });
    }

    // Steps 5 and 6 of starting a search, on the main thread; the run is
    // waited for.
    void search(SearchRun::Mode mode, bool withDialog = true)
    {
        SearchThread& thread = application->searchThread;
        onMainThread([&] {
            if (withDialog)
                application->searchProgress = SearchProgressDialog::open();
            thread.prepare(job(), mode);
            // The assertion leaves just this task and not the function around it.
            ASSERT_NE(thread.start(), WorkerThread::startFailed);
        });
        // Waits outside the task, so the main thread goes on handling messages while the search
        // runs and ends.
        ASSERT_TRUE(waitForThread(thread.threadId));
        settle();
    }

    std::set<std::string> resultFiles()
    {
        std::set<std::string> names;
        // Whatever is neither a list nor a text counts as a result, so leftover files of an
        // unexpected kind fail the tests too. The set sorts the names, which a test below relies
        // on.
        for (const auto& entry : fs::directory_iterator(directory.path))
            if (entry.path().extension() != ".LST" && entry.path().extension() != ".TXT")
                names.insert(entry.path().filename().string());
        return names;
    }

    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : recordedMessageBoxes()) {
            // Checks the owner along with collecting the text: the boxes must belong to the main
            // frame.
            EXPECT_EQ(box.owner, application->frameWindow);
            texts.push_back(box.caption + "|" + box.text);
        }
        return texts;
    }

    bool dialogShown() { return rowOf("Filelisten Suche...") >= 0; }

    const HeadlessDevice::Beep endTone{1380, 500};
};

std::string itemText(HWND dialog, ULONG id)
{
    char text[80] = "";
    WinQueryDlgItemText(dialog, id, sizeof text, text);
    return text;
}

TEST_F(SearchThreadTest, TheProgressDialogShowsWhatTheSearchLeavesAndItsButtonOnlyAsksToStop)
{
    SearchProgressDialog* progress = nullptr;
    onMainThread([&] { progress = SearchProgressDialog::open(); });
    ASSERT_NE(progress, nullptr);
    settle();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(itemText(progress->window(), matchCountText), "0");

    // Fills the dialog from a thread other than the one that opened it, as a running search does.
    std::thread searching([progress] {
        progress->showTitle("*zip*");
        progress->showList("Erste Liste");
        progress->showMatches(7);
        progress->showIncrement(39);
    });
    searching.join();
    settle();
    EXPECT_EQ(itemText(progress->window(), searchExpressionText), "*zip*");
    EXPECT_EQ(itemText(progress->window(), searchedListText), "Erste Liste");
    EXPECT_EQ(itemText(progress->window(), matchCountText), "7");
    // Asks for the slider arm's position in increments, not pixels, so the value set comes back as
    // 39.
    EXPECT_EQ(SHORT1FROMMP(WinSendDlgItemMsg(progress->window(), progressSlider, SLM_QUERYSLIDERINFO,
                                             MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), 0)),
              39);

    EXPECT_FALSE(progress->stopRequested());
    press(Key::Enter); // "~Suche beenden", the default button
    EXPECT_TRUE(progress->stopRequested());
    press(Key::Escape);
    EXPECT_TRUE(WinIsWindow(NULLHANDLE, progress->window())) << "only the run closes the dialog";

    // Closed on the thread that opened it.
    onMainThread([&] { SearchProgressDialog::close(progress); });
    settle();
    EXPECT_FALSE(dialogShown());
}

TEST_F(SearchThreadTest, ATextSearchEndsWithTheToneAndShowsItsResultInAViewThatDeletesIt)
{
    answerResultQuestion(MBID_OK);
    search(SearchRun::TextSearch);
    EXPECT_EQ(application->searchProgress.load(), nullptr);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(device.beeps(), std::vector<HeadlessDevice::Beep>{endTone});
    EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8ToCp437(
                              "Suchergebnis...|Es wurden 3 Übereinstimmungen gefunden. \n \nSuchergebnis ansehen?")});

    FileListView* view = nullptr;
    // The view starts on a thread of its own, so its being ready has to be waited for after the
    // search has ended.
    ASSERT_TRUE(eventually([&] { return (view = readyView()) != nullptr; }));
    settle();
    EXPECT_TRUE(view->document.deleteOnClose);
    EXPECT_EQ(std::string(view->title).rfind("Suchergebnis: ", 0), 0u);
    const std::set<std::string> files = resultFiles();
    // The two names are in sorted order, and the last one must be the .rsl file. Closing the view
    // must remove both.
    ASSERT_EQ(files.size(), 2u) << "the result text and its index";
    EXPECT_EQ(fs::path(*files.rbegin()).extension(), ".rsl");

    closeEverything();
    EXPECT_TRUE(resultFiles().empty());
}

TEST_F(SearchThreadTest, NoMatchesOrCancelLeaveNoResultFiles)
{
    const struct {
        const char* what;
        const char* searchText;
        ULONG answer;
        const char* box;
    } cases[] = {
        {"no match", "*.ARJ", MBID_OK, "Suchergebnis...|Keine Übereinstimmungen gefunden!"},
        {"cancelled", "*zip*", MBID_CANCEL,
         "Suchergebnis...|Es wurden 3 Übereinstimmungen gefunden. \n \nSuchergebnis ansehen?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes add up across searches, so those of the case before are cleared to compare just
        // this run's.
        clearRecordedMessageBoxes();
        searchFor(c.searchText);
        answerResultQuestion(c.answer);
        search(SearchRun::TextSearch);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8ToCp437(c.box)});
        EXPECT_TRUE(resultFiles().empty());
        EXPECT_EQ(openViewCount(*application), 0u);
    }
}

// A list that is gone is named, and the end says that not every list was
// read; a result that could not be written is named, and nothing is said
// of matches.
TEST_F(SearchThreadTest, ListsNotReadAndResultsNotWrittenAreNotReportedAsNoMatches)
{
    // The definitions stay configured while their files go, so both lists are tried and the
    // closing box counts 2 not read.
    fs::remove(directory.path / "ONE.LST");
    fs::remove(directory.path / "TWO.LST");
    search(SearchRun::TextSearch);
    std::vector<std::string> texts;
    // Collected without boxTexts, so the owner of these boxes is not checked.
    for (const MessageBoxRecord& box : recordedMessageBoxes())
        texts.push_back(box.caption + "|" + box.text);
    const std::string listDirectory = application->config.listDirectory;
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Datei Fehler...|Die Datei \"" + listDirectory + "ONE.LST\" existiert nicht!",
                         "Datei Fehler...|Die Datei \"" + listDirectory + "TWO.LST\" existiert nicht!",
                         utf8ToCp437("Suchergebnis...|Keine Übereinstimmungen gefunden! \n \nNicht gelesene Filelisten: 2")}));
    EXPECT_TRUE(resultFiles().empty());

    // Files beyond 64 KiB cannot be written: the result's first block fails.
    std::string many;
    // The names differ and all match *zip*, so the result grows well past the limit set below.
    while (many.size() < 400000)
        many += "FILE" + std::to_string(many.size()) + ".ZIP  1000  gepackt\r\n";
    // Both lists are written before the limit is lowered, because it applies to any file this
    // process writes.
    directory.write("ONE.LST", many.c_str());
    directory.write("TWO.LST", secondList);
    clearRecordedMessageBoxes();
    const size_t tonesBefore = device.beeps().size();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Lowers the soft limit alone; the hard limit stays, so the saved value can be set again.
    small.rlim_cur = 65536;
    // By default the signal for exceeding the limit ends the process. Ignored, it lets the write
    // fail with an error that the search can report. It is therefore ignored before the limit is
    // lowered and restored after the limit is raised.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    search(SearchRun::TextSearch);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    const std::vector<std::string> written = boxTexts();
    ASSERT_EQ(written.size(), 1u);
    // Compares the beginning of the text only, as the rest of the file name is not fixed.
    EXPECT_EQ(written[0].rfind("Datei Fehler...|Fehler beim Schreiben der Datei \"" + listDirectory + "ZS", 0), 0u)
        << written[0];
    // The tones of the first search are still recorded, so one more than before is expected.
    EXPECT_EQ(device.beeps().size(), tonesBefore + 1);
    EXPECT_TRUE(resultFiles().empty());
    EXPECT_EQ(openViewCount(*application), 0u);
}

TEST_F(SearchThreadTest, WithoutItsDialogTheSearchEndsAsOneThatFoundNothing)
{
    // No dialog is opened, so the lists' three matches are not reported; the tone and the closing
    // box still come once.
    search(SearchRun::TextSearch, false);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8ToCp437("Suchergebnis...|Keine Übereinstimmungen gefunden!")});
    EXPECT_EQ(device.beeps(), std::vector<HeadlessDevice::Beep>{endTone});
    EXPECT_TRUE(resultFiles().empty());
}

TEST_F(SearchThreadTest, FoundRequestsLeaveThePendingRequestsAndTheRequestWindow)
{
    for (int atEnd : {0, 1}) {
        SCOPED_TRACE(atEnd ? "after the end" : "at once");
        closeEverything();
        clearRequests();
        // TOOLS.ZIP and PKZIP.EXE are marked and in the lists, so they go. OTHER.ZIP is marked but
        // in no list, and UNZIP.EXE is in a list but not marked, so both stay and the summary
        // counts 1.
        add("TOOLS.ZIP", 5000, true);
        add("OTHER.ZIP", 1, true);
        add("UNZIP.EXE", 30000, false);
        add("PKZIP.EXE", 40000, true);
        SearchQuery query = application->session.searchQuery();
        query.discardFound = true;
        query.discardAfterEnd = atEnd;
        application->session.keepSearchQuery(query);
        openRequestWindow();
        // Declines the result, so no view opens and covers the request window's rows.
        answerResultQuestion(MBID_CANCEL);
        search(SearchRun::RequestSearch);
        EXPECT_EQ(pendingNames(), (std::vector<std::string>{"OTHER.ZIP", "UNZIP.EXE"}));
        EXPECT_EQ(rowText(0, 30).substr(15), "OTHER.ZIP      ");
        EXPECT_EQ(rowText(1, 30).substr(15), "UNZIP.EXE      ");
        EXPECT_EQ(rowText(2, 30), std::string(30, ' '));
        EXPECT_NE(summaryText().find("         1 Requests markiert"), std::string::npos);
    }
}

// The shutdown sets `abort`, waits for the thread on the main thread, then
// releases the dialog: nothing is shown or kept.
TEST_F(SearchThreadTest, ClosingTheProgramDuringASearchStopsItSilently)
{
    SearchThread& thread = application->searchThread;
    onMainThread([&] {
        application->searchProgress = SearchProgressDialog::open();
        // Set before the thread starts, so the run finds it from the beginning; prepare() in
        // between must leave it set.
        thread.abort = true;
        thread.prepare(job(), SearchRun::TextSearch);
        ASSERT_NE(thread.start(), WorkerThread::startFailed);
        TID id = thread.threadId;
        // The main thread handles no messages while it waits here. A run that needed an answer
        // from it, for a box or the dialog, would never end.
        DosWaitThread(&id, DCWW_WAIT);
        // The pointer is cleared in the same step that hands the dialog over for closing, so it is
        // not left pointing at a closed dialog.
        SearchProgressDialog::close(application->searchProgress.exchange(nullptr));
    });
    settle();
    EXPECT_FALSE(thread.running);
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(recordedMessageBoxes().empty());
    EXPECT_TRUE(device.beeps().empty());
    EXPECT_TRUE(resultFiles().empty());
    EXPECT_EQ(openViewCount(*application), 0u);
}

} // namespace
