/*
 * Runs searches over list files in a temporary directory and compares the result text and its
 * binary index byte for byte with expectations built here from the file format. A test adds lists,
 * sets config, query and limits, and then calls runSearch, which builds a new SearchJob and
 * SearchRun from those fields, so they must be set before the call. RecordingProgress and
 * Discarder take the calls the run makes and keep them for checking, and through its hooks the
 * progress object can also stop or abort a run midway. The result files are read through the
 * current run, so they must be compared before deleteResultFiles.
 */
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "dialogs/ShowMessage.h"
#include "filelists/FileListDocument.h"
#include "platform/pm/MessageBox.h"
#include "platform/screen/CodePage.h"
#include "requests/PendingRequests.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "search/RequiredLiteral.h"
#include "search/SearchExpression.h"
#include "search/SearchJob.h"
#include "search/SearchProgress.h"
#include "search/SearchRun.h"

#include "support/ByteBuilder.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The result text's pieces, from the format of the result file (code page 437).
std::string heading(const std::string& node, const std::string& description)
{
    // The format yields 20 + 1 + 50 + 1 = 72 characters, which fit the 80 bytes with the
    // terminating null. Widths pad short values and precisions cut long ones, so the title line is
    // 2 + 72 + 2 = 76 characters, as wide as the borders of 1 + 74 + 1.
    char title[80];
    std::snprintf(title, sizeof title, "%-20.20s %-50.50s ", node.c_str(), description.c_str());
    return "\xC9" + std::string(74, '\xCD') + "\xBB\r\n" + "\xBA " + title + " \xBA\r\n" + "\xC8" +
           std::string(74, '\xCD') + "\xBC\r\n";
}

std::string areaLine(const std::string& name)
{
    // The literal is split before "Area" because a hex escape takes in every hex digit that
    // follows it; joined, the A would become part of the last number.
    return "\xC4\xC4\xC4" "Area: " + name + "\r\n";
}

std::string countLine(int count)
{
    // \x84 is the a umlaut of code page 437, and the escape ends by itself because g is no hex
    // digit. The word stays plural for a count of 1 too.
    return "-----===== Gefunden: " + std::to_string(count) + " Eintr\x84ge =====-----\r\n\r\n";
}

// Stands once at the end of the text, however many sections precede it. The section offsets in the
// index do not cover it.
const std::string trailer = "-----=======================================================-----\r\n"
                            "-----=====                 END OF FILE                 =====-----\r\n"
                            "-----=======================================================-----\r\n";

// The slider rises through the end of every list; while a slow machine
// searches a list, it may stop between them too.
testing::AssertionResult risesThrough(const std::vector<unsigned>& increments, const std::vector<unsigned>& listEnds)
{
    // The order is checked first because std::includes requires both ranges to be sorted, so
    // listEnds must be given in rising order too. Repeated increments pass, and so do extra values
    // between the expected ones.
    if (!std::is_sorted(increments.begin(), increments.end()) ||
        !std::includes(increments.begin(), increments.end(), listEnds.begin(), listEnds.end()))
        return testing::AssertionFailure() << testing::PrintToString(increments) << " does not rise through "
                                           << testing::PrintToString(listEnds);
    return testing::AssertionSuccess();
}

// Plays the progress dialog for the run. The records are not cleared between runs of one test, so
// a second runSearch adds to them.
class RecordingProgress : public SearchProgress {
public:
    void showTitle(const char* title) override { titles.push_back(title); }
    void showList(const char* description) override
    {
        lists.push_back(description);
        // The hook runs after the list is recorded, so a hook that sets the abort flag still
        // leaves that list in lists.
        if (onList)
            onList(description);
    }
    void showMatches(int total) override { matches.push_back(total); }
    void showIncrement(unsigned increment) override { increments.push_back(increment); }
    bool stopRequested() override
    {
        // The delay stretches the time the run spends polling, which gives intermediate progress a
        // chance to be shown.
        if (slowly)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Zero means never stop. With 2, the answer turns true as soon as the second list has been
        // announced, while that list is still to be searched.
        return stopAfterLists && lists.size() >= stopAfterLists;
    }
    // Told as the progress dialog tells it.
    void reportFailure(const Failure& failure) override
    {
        failures.push_back(failure.value);
        showMessage(HWND_DESKTOP, messageError, failure.captionId, failure.textId, failure.value.c_str());
    }

    std::vector<std::string> titles, lists, failures;
    std::vector<int> matches;
    std::vector<unsigned> increments;
    size_t stopAfterLists = 0;
    bool slowly = false;
    std::function<void(const char*)> onList;
};

class Discarder : public RequestDiscarder {
public:
    explicit Discarder(PendingRequests& requests) : requests(requests) {}
    void discardRequest(uint32_t requestId) override
    {
        // The lock is held from the lookup to the discard, so the entry found is still the one
        // removed.
        PendingRequests::Lock hold(requests);
        RequestEntry* entry = requests.find(requestId);
        // A fatal assertion returns from this function, so a null entry is neither read nor
        // discarded below.
        ASSERT_NE(entry, nullptr);
        // The name is copied into the record before the entry is given up.
        discarded.push_back(entry->fileName.get());
        requests.discard(entry);
    }
    PendingRequests& requests;
    std::vector<std::string> discarded;
};

// Each test gets a new fixture, and with it an empty configuration, a lowered abort flag and its
// own directory.
class SearchRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        registerStringTable();
        clearRecordedMessageBoxes();
        // The directory ends in a separator. Lists added under a bare file name are looked up
        // here, and the result files are created here as well.
        config.listDirectory = (directory.path.string() + "/").c_str();
        query.text = "*zip*";
    }

    // An empty text writes no file. Tests use that for a list that is meant to be missing and for
    // a file that already exists, whose full path they pass. The returned pointer lets a test
    // change the list or compare its index record later.
    FileListDef* addList(const char* node, const char* description, const char* file, const std::string& text,
        bool marked = true, uint8_t flags = 0)
    {
        if (!text.empty())
            writeWholeFile(directory.file(file), text);
        auto* list = new FileListDef(node, description, file, "", "GX[[*]", "*Area: *", "");
        list->flags = flags | (marked ? FileListDef::Marked : 0);
        config.fileLists.append(list);
        return list;
    }

    SearchRun::Ending runSearch(SearchRun::Mode mode = SearchRun::TextSearch)
    {
        // The old run goes before the job it was built on is replaced. A run that a test has moved
        // out is not touched by this, which is how an earlier result outlives the next search.
        run.reset();
        job = std::make_unique<SearchJob>(std::make_shared<const Configuration>(config), query, config.fileLists);
        run = std::make_unique<SearchRun>(*job, requests, progress, discarder, abort, limits);
        // Counting has to be chosen before run is called.
        if (counting)
            run->countOnly();
        // The whole outcome is kept so that a test can look at the failure after checking the
        // ending.
        outcome = run->run(mode);
        return outcome.ending;
    }

    // Needs a current run: once a test has moved run away, the pointer is null until the next
    // runSearch.
    std::string resultText() const { return readWholeFile(run->resultPath()); }
    std::string resultIndex() const { return readWholeFile(run->resultIndexPath()); }

    TempDirectory directory;
    Configuration config;
    SearchQuery query;
    PendingRequests requests;
    RecordingProgress progress;
    // Declared after requests, which it refers to, so it is constructed later and destroyed
    // earlier.
    Discarder discarder{requests};
    std::atomic<bool> abort{false};
    std::unique_ptr<SearchJob> job;
    // Declared after job, so that at the end of the test the run is destroyed first.
    std::unique_ptr<SearchRun> run;
    SearchRun::Outcome outcome;
    SearchRun::Limits limits;
    bool counting = false;
};

// A section record of the index, from the format table.
ByteBuilder& section(ByteBuilder& bytes, const FileListDef& list, uint32_t start, uint32_t end)
{
    bytes.str(list.nodeAddress).str(list.description).str(list.listFile).str(list.archiveMember);
    // Marked is only the selection for a search and is not part of the record, so a list yields
    // the same bytes whether or not a test has unmarked it since.
    bytes.str(list.formatString).u8(list.flags & ~FileListDef::Marked).str(list.areaStartMask).str(list.areaEndMask);
    // Start and end are byte offsets into the result text, the end exclusive: a first section of
    // 300 bytes is 0 to 300, and the next one starts at 300.
    return bytes.u32(start).u32(end);
}

// Five marked lists are searched and only the third has matches. The sixth would match but is
// unmarked, so it appears neither in the result nor in the progress.
TEST_F(SearchRunTest, OnlyListsWithMatchesGetASection)
{
    addList("2:240/1", "First", "ONE.LST", "README.TXT  1k  Read me\nTOOLS.ARJ  5k  Tools\n");
    addList("2:240/2", "Second", "TWO.LST", "NOTHING.TXT 1k  Here\n");
    // PKZIP.EXE has a continuation line that is carried into the result with it, yet the two lines
    // count as one match. The introductory line and the blank line are not copied.
    FileListDef* third = addList("2:240/3", "Third list", "THREE.LST",
        "Files of box three\n\nPKZIP.EXE   40k  The zipper\n  packs files\nOTHER.TXT  2k\nUNZIP.EXE  30k  Unpacks\n");
    addList("2:240/4", "Fourth", "FOUR.LST", "PLAIN.TXT  1k\n");
    addList("2:240/5", "Fifth", "FIVE.LST", "MORE.TXT  1k\n");
    addList("2:240/6", "Unmarked", "SIX.LST", "ZIP.ZIP  1k zip\n", false);

    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(run->totalMatches(), 2);
    const std::string section3 = heading("2:240/3", "Third list") + "PKZIP.EXE   40k  The zipper\r\n  packs files\r\n" +
                                 "UNZIP.EXE  30k  Unpacks\r\n" + countLine(2);
    EXPECT_EQ(resultText(), section3 + trailer);
    ByteBuilder index;
    // The second number is the count of sections, here 1 for five searched lists.
    index.u32(0x00010100).u32(1);
    section(index, *third, 0, uint32_t(section3.size()));
    EXPECT_EQ(resultIndex(), index.data());

    EXPECT_EQ(progress.titles, std::vector<std::string>{"*zip*"});
    EXPECT_EQ(progress.lists, (std::vector<std::string>{"First", "Second", "Third list", "Fourth", "Fifth"}));
    // After the initial 0, the ends of five lists are expected at k * 100 / 5 - 1, which gives 19,
    // 39, 59, 79 and 99.
    EXPECT_TRUE(risesThrough(progress.increments, {0, 19, 39, 59, 79, 99}));
    ASSERT_FALSE(progress.matches.empty());
    EXPECT_TRUE(std::is_sorted(progress.matches.begin(), progress.matches.end()));
    EXPECT_EQ(progress.matches.back(), 2);
    EXPECT_TRUE(recordedMessageBoxes().empty());

    const std::string name = fs::path(run->resultPath()).filename().string();
    EXPECT_EQ(name.size(), 12u);
    EXPECT_EQ(name.substr(8), ".TMP");
    // Both files share the eight-character base name and differ in the extension alone, so
    // replacing the last three characters of one path gives the other.
    EXPECT_EQ(run->resultIndexPath(), run->resultPath().substr(0, run->resultPath().size() - 3) + "rsl");
    run->deleteResultFiles();
    EXPECT_FALSE(fs::exists(run->resultPath()));
    EXPECT_FALSE(fs::exists(run->resultIndexPath()));
}

// An area line is written once, ahead of the first match it covers. EARLY.ZIP comes before any
// area in the list and is expected under Utilities, the first area that follows, while Games has
// no match and therefore gets no line.
TEST_F(SearchRunTest, AreaLinesFollowTheEntries)
{
    const std::string text = "EARLY.ZIP  1k  before any area\n"
                             "Area: Utilities\n"
                             "UTIL.ZIP  2k  util\n"
                             "UTIL2.ZIP  2k  util two\n"
                             "Area: Games\n"
                             "NONE.TXT  1k\n"
                             "Area: Archivers\n"
                             "PKZIP.EXE  40k\n";
    addList("2:240/1", "Areas", "AREAS.LST", text, true, FileListDef::ScanAreas);
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(resultText(), heading("2:240/1", "Areas") + areaLine("Utilities") +
                                "EARLY.ZIP  1k  before any area\r\nUTIL.ZIP  2k  util\r\nUTIL2.ZIP  2k  util two\r\n" +
                                areaLine("Archivers") + "PKZIP.EXE  40k\r\n" + countLine(4) + trailer);
}

// UTIL.ZIP matches the text but lies in an area the mask rejects. The second list has a matching
// entry and no areas at all, so with a mask set it contributes nothing, not even a heading.
TEST_F(SearchRunTest, TheAreaMaskChoosesAreasAndNeedsThem)
{
    const std::string text = "Area: Utilities\nUTIL.ZIP  2k\nArea: Archivers\nPKZIP.EXE  40k\nARJZIP.EXE  40k\n";
    addList("2:240/1", "Areas", "AREAS.LST", text, true, FileListDef::ScanAreas);
    addList("2:240/2", "No areas", "FLAT.LST", "PKZIP.EXE  40k\n");
    query.areaMask = "*arch*";
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(resultText(), heading("2:240/1", "Areas") + areaLine("Archivers") + "PKZIP.EXE  40k\r\n" +
                                "ARJZIP.EXE  40k\r\n" + countLine(2) + trailer);
}

// One entry line of a long list of matches.
std::string numberedEntry(int number)
{
    return "F" + std::to_string(number) + ".ZIP  1k  zip";
}

std::string numberedEntries(int count)
{
    std::string text;
    for (int number = 0; number < count; ++number)
        text += numberedEntry(number) + "\n";
    return text;
}

// "~Suche beenden" is obeyed wherever the search stands, also inside a long
// list searched in parts by several workers: the result holds the lists
// before it and the entries of that list found so far, with their count
// line, and the trailer.
TEST_F(SearchRunTest, StoppingEndsTheResultWhereTheSearchStands)
{
    // The lines are 16 to 20 bytes long, 1,988,890 bytes together, so with parts of 64 KiB the
    // second list falls into about 31 parts. A search that ignored the stop would have plenty left
    // to find.
    constexpr int entries = 100000;
    FileListDef* one = addList("2:240/1", "One", "ONE.LST", "A.ZIP  1k\n");
    FileListDef* two = addList("2:240/2", "Two", "TWO.LST", numberedEntries(entries));
    addList("2:240/3", "Three", "THREE.LST", "D.ZIP  1k\n");
    limits.threads = 3;
    limits.partBytes = 64 * 1024;
    limits.chunkBytes = 16 * 1024;
    limits.chunkBudget = 2;
    progress.stopAfterLists = 2;
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    // The first list contributes exactly one match, and the third must contribute none, so the
    // rest belongs to the second list.
    const int found = run->totalMatches() - 1;
    EXPECT_LT(found, entries / 4) << "the search went on after the stop";
    const std::string first = heading("2:240/1", "One") + "A.ZIP  1k\r\n" + countLine(1);
    std::string second;
    // The stop may take effect before anything is found in the second list. A section without
    // matches is not written, so then neither heading nor count line is expected.
    if (found > 0) {
        second = heading("2:240/2", "Two");
        // The entries found must be the first ones of the list, without gaps and in order,
        // although several workers search its parts at the same time.
        for (int number = 0; number < found; ++number)
            second += numberedEntry(number) + "\r\n";
        second += countLine(found);
    }
    EXPECT_EQ(resultText(), first + second + trailer);
    ByteBuilder index;
    index.u32(0x00010100).u32(found > 0 ? 2 : 1);
    section(index, *one, 0, uint32_t(first.size()));
    if (found > 0)
        section(index, *two, uint32_t(first.size()), uint32_t(first.size() + second.size()));
    EXPECT_EQ(resultIndex(), index.data());
}

// The slider and the count move while one long list is searched, not only
// between lists.
TEST_F(SearchRunTest, TheProgressMovesWithTheBytesSearched)
{
    // About 1.19 MB of text, or some 37 parts of 32 KiB, so there are many points between start
    // and end at which progress can be reported.
    constexpr int entries = 60000;
    addList("2:240/2", "Long", "LONG.LST", numberedEntries(entries));
    limits.threads = 2;
    limits.partBytes = 32 * 1024;
    limits.chunkBytes = 16 * 1024;
    limits.chunkBudget = 2;
    progress.slowly = true; // each look at the stop button takes a millisecond
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(run->totalMatches(), entries);
    EXPECT_TRUE(std::is_sorted(progress.increments.begin(), progress.increments.end()));
    // With a single list, the ends of lists account for 0 and 99 alone. A value strictly between
    // them can only have been reported while the list was being searched.
    EXPECT_TRUE(std::any_of(progress.increments.begin(), progress.increments.end(),
        [](unsigned increment) { return increment > 0 && increment < 99; }));
    EXPECT_EQ(progress.increments.back(), 99u);
    EXPECT_TRUE(std::any_of(progress.matches.begin(), progress.matches.end(),
        [](int matches) { return matches > 0 && matches < entries; }));
    EXPECT_EQ(progress.matches.back(), entries);
}

TEST_F(SearchRunTest, AbortDeletesEverythingAtOnce)
{
    addList("2:240/1", "One", "ONE.LST", "A.ZIP  1k\n");
    addList("2:240/2", "Two", "TWO.LST", "B.ZIP  1k\n");
    // The flag is raised while the first list is being announced, so the second must not be
    // announced at all. Unlike a stop, which completes a shortened result, an abort keeps nothing.
    progress.onList = [&](const char*) { abort = true; };
    ASSERT_EQ(runSearch(), SearchRun::Aborted);
    EXPECT_EQ(progress.lists.size(), 1u);
    EXPECT_FALSE(fs::exists(run->resultPath()));
    EXPECT_FALSE(fs::exists(run->resultIndexPath()));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(directory.path))
        left.push_back(entry.path().filename().string());
    // The order of a directory iteration is unspecified, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ONE.LST", "TWO.LST"}));
}

TEST_F(SearchRunTest, ListsThatCannotBeOpenedAreSkippedAndNotCounted)
{
    addList("2:240/1", "Missing", "MISSING.LST", "");
    addList("2:240/2", "Present", "HERE.LST", "A.ZIP  1k\n");
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    // Two lists would end at 49 and 99. Only 0 and 49 are required here; a 99 is neither demanded
    // nor ruled out.
    EXPECT_TRUE(risesThrough(progress.increments, {0, 49}));
    EXPECT_EQ(run->unreadLists(), 1);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Die Datei \"" + directory.file("MISSING.LST") + "\" existiert nicht!");
}

TEST_F(SearchRunTest, ResultFilesThatCannotBeCreatedEndTheRun)
{
    writeWholeFile(directory.file("ONE.LST"), "A.ZIP  1k\n");
    // The full path keeps the list itself readable after the list directory is pointed at a folder
    // that does not exist, so the failure can only come from creating the result files.
    addList("2:240/1", "One", directory.file("ONE.LST").c_str(), "");
    config.listDirectory = (directory.path / "gone" / "").c_str();
    ASSERT_EQ(runSearch(), SearchRun::CreateFailed);
    EXPECT_EQ(run->totalMatches(), 0);
    // No list has been announced, so the result files are created before the first list is begun.
    EXPECT_TRUE(progress.lists.empty());
    EXPECT_TRUE(recordedMessageBoxes().empty()) << "the run tells, the caller shows";
    EXPECT_EQ(outcome.failure.captionId, fileErrorTitle);
    EXPECT_EQ(outcome.failure.textId, cannotOpenText);
    // The generated file name is not known in advance, so only the leading part is compared; the 6
    // is the length of "/gone/".
    EXPECT_EQ(outcome.failure.value.substr(0, directory.path.string().size() + 6), directory.path.string() + "/gone/");
}

TEST_F(SearchRunTest, AListDirectoryLongerThan255CharactersTakesTheResult)
{
    // Each component has 150 characters, short enough for a file system that limits single names
    // to 255, while the two together push the path past 255.
    const std::filesystem::path deep = directory.path / std::string(150, 'd') / std::string(150, 'e');
    std::filesystem::create_directories(deep);
    ASSERT_GT(deep.string().size(), 255u);
    writeWholeFile(directory.file("ONE.LST"), "A.ZIP  1k  zipped\n");
    addList("2:240/1", "One", directory.file("ONE.LST").c_str(), "");
    config.listDirectory = (deep / "").c_str();
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(std::filesystem::path(run->resultPath()).parent_path(), deep);
    EXPECT_NE(resultText().find("A.ZIP"), std::string::npos);
}

// A result the disk has no room for ends the run at the first block that
// does not fit, and its files go.
TEST_F(SearchRunTest, AResultWithoutRoomOnTheDiskEndsTheRunAndLeavesNoFiles)
{
    std::string many;
    while (many.size() < 400000)
        many += "FILE" + std::to_string(many.size()) + ".ZIP  1k  zipped\n";
    addList("2:240/1", "Many", "MANY.LST", many);
    addList("2:240/2", "More", "MORE.LST", many);
    // Reserving half the 64-bit range leaves no room on any real disk, so the failure occurs
    // without having to fill one.
    limits.diskReserve = UINT64_MAX / 2;
    ASSERT_EQ(runSearch(), SearchRun::WriteFailed);
    EXPECT_EQ(outcome.failure.captionId, fileErrorTitle);
    EXPECT_EQ(outcome.failure.textId, resultDiskFullText);
    // The path is still answered after the files are gone, which lets the failure name the file.
    EXPECT_EQ(outcome.failure.value, run->resultPath());
    EXPECT_EQ(run->totalMatches(), 0);
    EXPECT_FALSE(fs::exists(run->resultPath()));
    EXPECT_FALSE(fs::exists(run->resultIndexPath()));
}

TEST_F(SearchRunTest, AResultFileSearchedAgainKeepsItsSourceSections)
{
    FileListDef* one = addList("2:240/1", "One", "ONE.LST",
        "Area: Tools\nPKZIP.EXE  40k\nTOOLS.TXT  1k\nArea: Games\nZIPGAME.ZIP  9k\n", true, FileListDef::ScanAreas);
    addList("2:240/2", "Two", "TWO.LST", "Area: Misc\nNOTHING.TXT  1k\n", true, FileListDef::ScanAreas);
    FileListDef* three = addList("2:240/3", "Three", "THREE.LST", "UNZIP.EXE  30k\nZIPPER.TXT  3k\n");
    query.text = "*.*";
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    const std::string first = run->resultPath();
    const std::string firstSection = heading("2:240/1", "One") + areaLine("Tools") + "PKZIP.EXE  40k\r\n" +
                                     "TOOLS.TXT  1k\r\n" + areaLine("Games") + "ZIPGAME.ZIP  9k\r\n" + countLine(3);
    const std::string secondSection = heading("2:240/2", "Two") + areaLine("Misc") + "NOTHING.TXT  1k\r\n" + countLine(1);
    const std::string thirdSection = heading("2:240/3", "Three") + "UNZIP.EXE  30k\r\nZIPPER.TXT  3k\r\n" + countLine(2);
    ASSERT_EQ(resultText(), firstSection + secondSection + thirdSection + trailer);

    // The result as the only marked list, searched for zip.
    for (FileListDef* member = config.fileLists.first(); member; member = member->next)
        member->flags &= ~FileListDef::Marked;
    // Node and description stay empty because the expected headings name the source lists of the
    // sections, not the result file.
    addList("", "", first.c_str(), "");
    query.text = "*zip*";
    // Moved out so that runSearch does not destroy it; it is needed at the end to delete the first
    // result's files.
    auto firstRun = std::move(run);
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    const std::string again1 = heading("2:240/1", "One") + areaLine("Tools") + "PKZIP.EXE  40k\r\n" +
                               areaLine("Games") + "ZIPGAME.ZIP  9k\r\n" + countLine(2);
    const std::string again3 = heading("2:240/3", "Three") + "UNZIP.EXE  30k\r\nZIPPER.TXT  3k\r\n" + countLine(2);
    EXPECT_EQ(resultText(), again1 + again3 + trailer);
    ByteBuilder index;
    index.u32(0x00010100).u32(2);
    // The records must describe the source lists with all their masks and flags, although the only
    // list searched was the result file.
    section(index, *one, 0, uint32_t(again1.size()));
    section(index, *three, uint32_t(again1.size()), uint32_t(again1.size() + again3.size()));
    EXPECT_EQ(resultIndex(), index.data());

    // Areas of an earlier source list do not reach into a later one.
    query.areaMask = "Misc";
    // Misc is the last area in the file, and the entries of Three follow it without an area of
    // their own. If the area carried over, they would pass the mask and appear here.
    query.text = "*.*";
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(resultText(), secondSection + trailer);
    firstRun->deleteResultFiles();
}

using Counts = std::vector<std::tuple<std::string, std::string, int>>;

// Reduces the section counts to tuples, so that whole lists of them can be compared and printed by
// the test framework.
Counts countsOf(const SearchRun& run)
{
    Counts counts;
    for (const auto& section : run.sectionCounts())
        counts.emplace_back(section.node, section.listFile, section.matches);
    return counts;
}

// Counting alone finds the sections a result would hold, those of a result
// file searched again by their source lists, and writes nothing.
TEST_F(SearchRunTest, CountingCountsTheSectionsOfTheResultAndMakesNoFiles)
{
    addList("2:240/1", "One", "ONE.LST", "PKZIP.EXE  40k\nTOOLS.TXT  1k\nZIPGAME.ZIP  9k\n");
    addList("2:240/2", "Two", "TWO.LST", "NOTHING.TXT  1k\n");
    addList("2:240/3", "Three", "THREE.LST", "UNZIP.EXE  30k\n");
    query.text = "*.*";
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    auto first = std::move(run);
    // The first list stays marked, so it is searched directly and once more as a section of the
    // earlier result.
    for (uint32_t index : {1u, 2u})
        config.fileLists.at(index)->flags &= ~FileListDef::Marked;
    addList("", "", first->resultPath().c_str(), "");
    query.text = "*zip*";
    // One matches twice directly and twice within the result, Two has nothing with zip, and Three
    // matches once, which makes 2 + 2 + 1 = 5. The two sections for One are kept apart, not added
    // up.
    const Counts expected = {{"2:240/1", "ONE.LST", 2}, {"2:240/1", "ONE.LST", 2}, {"2:240/3", "THREE.LST", 1}};

    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(countsOf(*run), expected);
    // The count line of the first section for One is followed at once by a second heading for One,
    // so equal neighbours are not merged in the text either.
    EXPECT_NE(resultText().find(countLine(2) + heading("2:240/1", "One")), std::string::npos);
    // Deleted here so that the file count below sees only the lists, the first result and whatever
    // the counting run might have written.
    run->deleteResultFiles();

    counting = true;
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(countsOf(*run), expected);
    EXPECT_EQ(run->totalMatches(), 5);
    EXPECT_TRUE(run->resultPath().empty());
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(directory.path))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 5u) << "three lists and the first result's text and index";
    first->deleteResultFiles();
}

// A result's area lines belong to their sections: searched again, an entry
// of a list without areas gets no area of a later list, and the later
// list's entries keep their own.
TEST_F(SearchRunTest, AResultSearchedAgainLabelsEachEntryWithItsOwnListsArea)
{
    addList("2:240/2", "Two", "TWO.LST", "BEE.ZIP  1k\nBEE2.ZIP  2k\n");
    addList("2:2432/600", "Bergland", "BERG.LST", "Area: FIDO.TOOLS\nTOOL.ZIP  3k\nArea: GAMES\nGAME.ZIP  4k\n", true,
            FileListDef::ScanAreas);
    addList("2:240/3", "Three", "THREE.LST", "SEA.ZIP  5k\n");
    query.text = "*.*";
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    const std::string two = heading("2:240/2", "Two") + "BEE.ZIP  1k\r\nBEE2.ZIP  2k\r\n" + countLine(2);
    const std::string berg = heading("2:2432/600", "Bergland") + areaLine("FIDO.TOOLS") + "TOOL.ZIP  3k\r\n" +
                             areaLine("GAMES") + "GAME.ZIP  4k\r\n" + countLine(2);
    const std::string three = heading("2:240/3", "Three") + "SEA.ZIP  5k\r\n" + countLine(1);
    ASSERT_EQ(resultText(), two + berg + three + trailer);

    for (FileListDef* member = config.fileLists.first(); member; member = member->next)
        member->flags &= ~FileListDef::Marked;
    // The path has to be read before run is moved away in the next statement.
    addList("", "", run->resultPath().c_str(), "");
    auto firstRun = std::move(run);
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(resultText(), two + berg + three + trailer) << "searched again for everything, it is the same";
    // BEE2 lies in a list without areas, GAME must be labelled GAMES and not with the earlier
    // FIDO.TOOLS, and SEA follows GAMES in the file yet must get no area line.
    query.text = "*bee2*|*game*|*sea*";
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    EXPECT_EQ(resultText(), heading("2:240/2", "Two") + "BEE2.ZIP  2k\r\n" + countLine(1) +
                                heading("2:2432/600", "Bergland") + areaLine("GAMES") + "GAME.ZIP  4k\r\n" +
                                countLine(1) + heading("2:240/3", "Three") + "SEA.ZIP  5k\r\n" + countLine(1) +
                                trailer);
    firstRun->deleteResultFiles();
}

// A random search expression over terms found in the sample lists: wildcards
// and regular expressions, on the whole entry, the name or the rest.
std::string randomExpression(std::mt19937& random)
{
    static const char* const terms[] = {"*zip*", "*ZIP*", "@*.LBR", "@*.ZIP", "~*modem*", "*Bytes*",
        "{[0-9]+ Bytes}", "{[0-9]+K RAM}", "@{^[A-Z0-9]+\\.ZIP$}", "*pascal*", "*cp/m*", "{Kaypro [0-9]+}", "*a*",
        "*the *", "?*.ARC", "{(a|aa)*(b|bb)*c}", "~{v[0-9]\\.[0-9]}", "*4dos*", "{Z80}", "@*.EXE*"};
    // Draws a number from 0 to n - 1. A seed gives the same sequence only with the same standard
    // library, because the algorithm of the distribution is left to it; to repeat a failure, take
    // the expression from the message.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::string expression;
    // One to four operands. With three or more, each operand except the last becomes a bracketed
    // pair one time in three, so an expression holds at most 3 * 2 + 1 = 7 terms.
    for (size_t count = 1 + pick(4), index = 0; index < count; ++index) {
        // pick(3) is nonzero two times in three, so & is twice as frequent as |.
        if (index > 0)
            expression += pick(3) ? "&" : "|";
        const bool group = count > 2 && index + 1 < count && pick(3) == 0;
        // The ! comes one time in four and stands before the bracket, so it negates the whole
        // pair, as in "!(*zip*|@*.LBR)&*a*&{Z80}".
        expression += std::string(pick(4) == 0 ? "!" : "") + (group ? "(" : "") + terms[pick(std::size(terms))];
        if (group)
            expression += std::string(pick(2) ? "|" : "&") + terms[pick(std::size(terms))] + ")";
    }
    return expression;
}

// The search passes over entries that lack its expression's literal, and
// searches lists in parts on several workers. On the real lists (several
// windows long, entries across window ends), with areas and a result file
// among them, it must give the very files that one walk evaluating every
// entry gives: the same expression with an alternative that never holds
// ("|!*") has no literal, so there every entry is evaluated.
TEST_F(SearchRunTest, PassingOverEntriesFindsWhatEvaluatingEveryEntryFinds)
{
    const fs::path samples = fs::path(ZARVO2_SOURCE_DIR) / "demo" / "lists" / "published";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(samples))
        if (entry.path().extension() != ".md")
            files.push_back(entry.path());
    // Sorted because directory order is unspecified; the lists, and with them the sections, then
    // come in the same order everywhere.
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 3u) << "the sample lists are missing: " << samples;
    for (const fs::path& file : files) {
        // Working on copies lets the lists and the result files share the temporary directory.
        fs::copy_file(file, directory.file(file.filename().string()));
        FileListDef* list = addList("2:240/1", file.filename().string().c_str(), file.filename().string().c_str(), "",
            true, FileListDef::ScanAreas);
        list->areaStartMask = "* v?.*"; // versions in descriptions make many small areas
    }
    config.scanSearchResults = 1;
    query.text = "*e*";
    ASSERT_EQ(runSearch(), SearchRun::Completed);
    auto resultList = std::move(run);
    // The result of this first search joins the sample lists, which stay marked, so every round
    // also searches sections that repeat entries of those lists.
    addList("", "", resultList->resultPath().c_str(), "");

    const char* const areaMasks[] = {"", "*0*", "!*1*", "*2*|*5*"};
    SearchRun::Limits whole;
    whole.threads = 1;
    // Parts of about 2 GiB are larger than the sample lists, so each list is searched in one
    // piece.
    whole.partBytes = UINT32_MAX / 2;
    // Parts of a few entries each, and chunks so few that workers wait for the writer.
    SearchRun::Limits inParts;
    inParts.threads = 3;
    inParts.partBytes = 4096;
    inParts.chunkBytes = FileListDocument::EntryCapacity;
    inParts.chunkBudget = 2;
    std::mt19937 random(2024);
    int withLiteral = 0;
    int withMatches = 0;
    for (int round = 0; round < 60; ++round) {
        const std::string expression = randomExpression(random);
        query.caseSensitive = round % 3 == 0;
        // Four masks against a case setting that changes in steps of three: the pairings repeat
        // after 12 rounds, so 60 rounds go through them five times.
        query.areaMask = areaMasks[round % std::size(areaMasks)];
        SearchExpression compiled;
        compiled.compile(expression.c_str());
        withLiteral += requiredLiteral(compiled, query.caseSensitive).empty() ? 0 : 1;
        compiled.clear();

        // Every entry evaluated, by one worker over whole lists.
        const std::string everyEntry = "(" + expression + ")|!*";
        // The brackets keep the added alternative outside the whole expression, whatever operators
        // it contains.
        compiled.compile(everyEntry.c_str());
        // Without this check the reference run might itself pass over entries, and the comparison
        // would prove nothing.
        ASSERT_TRUE(requiredLiteral(compiled, query.caseSensitive).empty());
        compiled.clear();
        query.text = everyEntry;
        limits = whole;
        ASSERT_EQ(runSearch(), SearchRun::Completed) << expression;
        // Both files are read into strings before they are deleted, since the three runs below are
        // compared with them.
        const std::string expected = resultText();
        const std::string expectedIndex = resultIndex();
        withMatches += run->totalMatches() > 0 ? 1 : 0;
        run->deleteResultFiles();

        // Passing over entries, and in parts by several workers, with and
        // without passing over.
        const struct {
            const char* how;
            // Refers to expression or everyEntry, both of which live until the end of the round.
            const std::string& text;
            SearchRun::Limits limits;
        } ways[] = {{"passing over", expression, SearchRun::Limits()}, {"in parts", expression, inParts},
            {"every entry in parts", everyEntry, inParts}};
        for (const auto& way : ways) {
            query.text = way.text;
            limits = way.limits;
            ASSERT_EQ(runSearch(), SearchRun::Completed) << expression << " " << way.how;
            EXPECT_EQ(resultText(), expected) << expression << " areas " << query.areaMask << " " << way.how;
            EXPECT_EQ(resultIndex(), expectedIndex) << expression << " " << way.how;
            run->deleteResultFiles();
        }
    }
    // Guards against an empty test: more than half of the 60 rounds must have a literal to pass
    // over by, and more than half must find something.
    EXPECT_GT(withLiteral, 30);
    EXPECT_GT(withMatches, 30);
    resultList->deleteResultFiles();
}

// The pending-request search.
class RequestSearchTest : public SearchRunTest {
protected:
    void SetUp() override
    {
        SearchRunTest::SetUp();
        addList("2:240/1", "One", "ONE.LST", "TOOLS.ARJ  5k\nOTHER.ZIP  1k\nNODEDIFF.A22  2k\n");
        addList("2:240/2", "Two", "TWO.LST", "tools.lzh  6k\nNODEDIFF.A22  2k\n");
        // Of the four requests, TOOLS.ZIP occurs in both lists under other extensions,
        // NODEDIFF.A22 occurs in both as it stands, OTHER.ZIP is listed but unmarked, and README
        // is marked but listed nowhere.
        request("TOOLS.ZIP", true);
        request("NODEDIFF.A22", true);
        request("OTHER.ZIP", false);
        request("README", true);
        query.ignoreExtension = 1;
        query.discardFound = 0;
    }

    void request(const char* name, bool marked)
    {
        auto* entry = new RequestEntry("2:240/9", name, "", 0);
        entry->flags = marked ? uint32_t(RequestEntry::Marked) : 0u;
        requests.append(entry);
    }

    std::vector<std::string> pendingNames()
    {
        std::vector<std::string> names;
        // Held for the whole walk, since a hook may call this while a search is running. The names
        // are copied, so they outlast entries that are discarded later.
        PendingRequests::Lock hold(requests);
        for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
            names.push_back(entry->fileName.get());
        return names;
    }
};

TEST_F(RequestSearchTest, FindsMarkedRequestsByNameWithAnyExtension)
{
    ASSERT_EQ(runSearch(SearchRun::RequestSearch), SearchRun::Completed);
    // The source text is UTF-8, while the title arrives in code page 437, so the expectation is
    // converted.
    EXPECT_EQ(progress.titles, std::vector<std::string>{utf8ToCp437("Request-Übereinstimmungen")});
    // TOOLS.ZIP finds tools.lzh as well, so the comparison ignores letter case. OTHER.ZIP stands
    // in the first list but is missing from the result because its request is unmarked.
    EXPECT_EQ(resultText(), heading("2:240/1", "One") + "TOOLS.ARJ  5k\r\nNODEDIFF.A22  2k\r\n" + countLine(2) +
                                heading("2:240/2", "Two") + "tools.lzh  6k\r\nNODEDIFF.A22  2k\r\n" + countLine(2) +
                                trailer);
    EXPECT_EQ(pendingNames().size(), 4u);
}

TEST_F(RequestSearchTest, WholeNamesWithoutIgnoringTheExtension)
{
    // Now TOOLS.ZIP equals neither TOOLS.ARJ nor tools.lzh, which leaves NODEDIFF.A22 as the one
    // match in each list.
    query.ignoreExtension = 0;
    ASSERT_EQ(runSearch(SearchRun::RequestSearch), SearchRun::Completed);
    EXPECT_EQ(resultText(), heading("2:240/1", "One") + "NODEDIFF.A22  2k\r\n" + countLine(1) +
                                heading("2:240/2", "Two") + "NODEDIFF.A22  2k\r\n" + countLine(1) + trailer);
}

TEST_F(RequestSearchTest, DiscardingAtTheFirstMatchOrAtTheEnd)
{
    query.discardFound = 1;
    query.discardAfterEnd = 0;
    std::vector<std::string> pendingAtSecondList;
    progress.onList = [&](const char* list) {
        if (std::string(list) == "Two")
            pendingAtSecondList = pendingNames();
    };
    // Gone after the first list, the requests find nothing in the second,
    // whose tools.lzh and NODEDIFF.A22 they would match.
    ASSERT_EQ(runSearch(SearchRun::RequestSearch), SearchRun::Completed);
    EXPECT_EQ(discarder.discarded, (std::vector<std::string>{"TOOLS.ZIP", "NODEDIFF.A22"}));
    EXPECT_EQ(resultText(), heading("2:240/1", "One") + "TOOLS.ARJ  5k\r\nNODEDIFF.A22  2k\r\n" + countLine(2) + trailer);
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"OTHER.ZIP", "README"}));

    // The two discarded requests are added again, behind OTHER.ZIP and README, so that the second
    // run starts with four once more.
    request("TOOLS.ZIP", true);
    request("NODEDIFF.A22", true);
    query.discardAfterEnd = 1;
    // Cleared because Discarder keeps adding; the comparison below is meant for the second run
    // alone.
    discarder.discarded.clear();
    ASSERT_EQ(runSearch(SearchRun::RequestSearch), SearchRun::Completed);
    // All four are still pending when the second list is announced, although the first list has
    // already matched two of them.
    EXPECT_EQ(pendingAtSecondList.size(), 4u);
    // Both requests match in both lists, yet each is discarded once.
    EXPECT_EQ(discarder.discarded, (std::vector<std::string>{"TOOLS.ZIP", "NODEDIFF.A22"}));
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"OTHER.ZIP", "README"}));
}

} // namespace
