/*
 * Checks how the pending requests are kept on disk: the names of the files, the bytes written,
 * what is read back and which holder may touch them. A test opens a RequestJournal on a path in
 * its own temporary directory, hands it a list of entries and compares the files with bytes built
 * by record(), so that the writer is not judged by its own reader. A journal whose open gave
 * HeldElsewhere refuses to replace and loads nothing. The last test puts PendingRequests in front,
 * which writes the journal itself when a change ends.
 */
#include "platform/dos/FileSystem.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"
#include "requests/RequestJournal.h"

#include "support/ByteBuilder.h"
#include "support/ReadOnlyDirectory.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Both the entries and the expected bytes are made from these values, so the two cannot drift
// apart.
struct Fields {
    std::string address, name, description;
    uint32_t size;
};

// A record of a request list file, from its format table.
ByteBuilder& record(ByteBuilder& bytes, const Fields& fields)
{
    // str() ends its text with a NUL, so `first` below takes 8 + 10 + 20 + 4 = 42 bytes. The same
    // builder comes back, which lets calls nest: the innermost record is written first.
    return bytes.str(fields.address).str(fields.name).str(fields.description).u32(fields.size);
}

// Keeps list order and repeated names, so a comparison also catches entries that are swapped or
// doubled.
std::vector<std::string> names(const OwnedList<RequestEntry>& list)
{
    std::vector<std::string> found;
    for (const RequestEntry* member = list.first(); member; member = member->next)
        found.push_back(member->fileName.get());
    return found;
}

class RequestJournalTest : public testing::Test {
protected:
    // The caller must hand the new entry to a list or to PendingRequests, since nothing here
    // deletes it.
    RequestEntry* entry(const Fields& fields)
    {
        return new RequestEntry(fields.address.c_str(), fields.name.c_str(), fields.description.c_str(), fields.size);
    }

    TempDirectory directory;
    // Must stay below `directory`: members are initialized in the order of their declaration, and
    // this one calls it.
    const std::string path = directory.file("zarvo2.rql");
    const Fields first{"2:240/5", "TOOLS.ZIP", "Disk tools\r\n + more", 12288};
    const Fields second{"1:105/42", "FILES", "Auto-Request", 0};
};

TEST(RequestJournalPathTest, IsTheConfigurationsNameWithItsOwnExtensions)
{
    // The extension is looked for in the last part of the path alone: the dot in "fido.d" does not
    // count, so "config" gains ".rql" where "zarvo2.cfg" has its ending replaced. No name, empty
    // or null, gives no journal.
    struct Case {
        const char* config;
        const char* journal;
    };
    for (const Case c : {Case{"zarvo2.cfg", "zarvo2.rql"}, Case{"/home/sysop/fido/zarvo2.cfg", "/home/sysop/fido/zarvo2.rql"},
                         Case{"/srv/fido.d/config", "/srv/fido.d/config.rql"}, Case{"D:\\FIDO\\ZARVO2.CFG", "D:\\FIDO\\ZARVO2.rql"},
                         Case{"", ""}})
        EXPECT_EQ(RequestJournal::pathFor(c.config), c.journal) << c.config;
    EXPECT_EQ(RequestJournal::pathFor(nullptr), "");
    EXPECT_EQ(RequestJournal::lockPathFor("/fido/zarvo2.rql"), "/fido/zarvo2.lock");
    EXPECT_EQ(RequestJournal::marksPathFor("/fido/zarvo2.rql"), "/fido/zarvo2.rqm");
}

TEST_F(RequestJournalTest, IsARequestListWithTheMarksBesideIt)
{
    RequestJournal journal;
    ASSERT_EQ(journal.open(path), RequestJournal::Access::Kept);
    OwnedList<RequestEntry> entries;
    entries.append(entry(first));
    RequestEntry* fromList = entry(second);
    // The three origin values differ from one another, so columns swapped in the marks file would
    // show.
    fromList->origin = {"NODE5.ZIP", 4711, 99999};
    entries.append(fromList);
    // An auto-request: an update time and its mark, but no list line.
    const Fields third{"2:5020/2", "FILES", "Auto-Request", 0};
    RequestEntry* autoRequest = entry(third);
    autoRequest->newerThan = 1700000000;
    autoRequest->flags |= RequestEntry::Marked;
    entries.append(autoRequest);
    ASSERT_TRUE(journal.replace(entries));

    ByteBuilder expected;
    record(record(record(expected, first), second), third);
    EXPECT_EQ(readWholeFile(path), expected.data()) << "the request list holds the records alone";
    // A line starts with the record's place in the list, counted from 0, then repeats its address
    // and name; list file, offset, list size, update time and mark follow. The first entry has
    // none of these to keep, so no line starts with 0.
    EXPECT_EQ(readWholeFile(directory.file("zarvo2.rqm")), "1\t1:105/42\tFILES\tNODE5.ZIP\t4711\t99999\t0\t0\n"
                                                          "2\t2:5020/2\tFILES\t\t0\t0\t1700000000\t1\n");

    OwnedList<RequestEntry> loaded;
    const RequestJournal::Loaded result = journal.load(loaded);
    EXPECT_EQ(result.count, 3u);
    EXPECT_FALSE(result.damaged);
    EXPECT_EQ(names(loaded), (std::vector<std::string>{"TOOLS.ZIP", "FILES", "FILES"}));
    const auto* back = loaded.at(1);
    EXPECT_EQ(back->origin.listFile, "NODE5.ZIP");
    EXPECT_EQ(back->origin.offset, 4711u);
    EXPECT_EQ(back->origin.listSize, 99999u);
    EXPECT_FALSE(back->isMarked());
    EXPECT_EQ(back->newerThan, 0);
    const auto* restored = loaded.last();
    EXPECT_EQ(restored->newerThan, 1700000000);
    EXPECT_TRUE(restored->isMarked());
    EXPECT_TRUE(restored->origin.listFile.empty());
    EXPECT_TRUE(loaded.first()->origin.listFile.empty());
    EXPECT_STREQ(loaded.first()->description.get(), first.description.c_str());

    // A change of the marks alone rewrites the marks and leaves the list.
    autoRequest->flags = 0;
    // The time is compared because equal bytes alone would not reveal that the list had been
    // written again.
    const auto listBefore = std::filesystem::last_write_time(path);
    journal.replaceMarks(entries);
    EXPECT_EQ(readWholeFile(directory.file("zarvo2.rqm")), "1\t1:105/42\tFILES\tNODE5.ZIP\t4711\t99999\t0\t0\n"
                                                          "2\t2:5020/2\tFILES\t\t0\t0\t1700000000\t0\n");
    EXPECT_EQ(std::filesystem::last_write_time(path), listBefore);

    // Emptied, the journal is an empty request list and the origins go.
    entries.clear();
    ASSERT_TRUE(journal.replace(entries));
    EXPECT_EQ(readWholeFile(path), "");
    EXPECT_FALSE(std::filesystem::exists(directory.file("zarvo2.rqm")));
}

TEST_F(RequestJournalTest, OneProcessKeepsItTheOthersNeitherReadNorWrite)
{
    RequestJournal keeper, other;
    ASSERT_EQ(keeper.open(path), RequestJournal::Access::Kept);
    // Both objects live in this one process, so the hold has to work between two opens and not
    // just between two processes.
    EXPECT_EQ(other.open(path), RequestJournal::Access::HeldElsewhere);
    OwnedList<RequestEntry> entries;
    entries.append(entry(first));
    EXPECT_FALSE(other.replace(entries));
    // Missing although the keeper has it open: opening creates no list file, the first replace
    // does.
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(keeper.replace(entries));
    OwnedList<RequestEntry> loaded;
    EXPECT_EQ(other.load(loaded).count, 0u);
    keeper.close();
    EXPECT_EQ(other.open(path), RequestJournal::Access::Kept) << "free once the keeper let it go";
    EXPECT_EQ(other.load(loaded).count, 1u);
    EXPECT_EQ(RequestJournal().open(""), RequestJournal::Access::None);
    // A directory that does not exist is told apart from an empty path, which gives None.
    EXPECT_EQ(RequestJournal().open(directory.file("none/zarvo2.rql")), RequestJournal::Access::Unavailable);
}

TEST_F(RequestJournalTest, ADamagedJournalGivesItsWholeRecordsAndOriginsMustMatchTheirRecord)
{
    ByteBuilder bytes;
    // Four records go in: a good one, one whose name is a path, another good one, and one that
    // ends after its name without description or size.
    record(record(bytes, first), {"2:240/5", "..\\CONFIG.SYS", "", 1});
    record(bytes, second);
    bytes.str("2:240/6").str("CUT.ZI");
    directory.write("zarvo2.rql", bytes.data());
    // The first line names another request than the first record; the
    // second names the refused record; the third is right.
    directory.write("zarvo2.rqm", "0\t2:240/5\tOTHER.ZIP\tA.LST\t1\t2\n1\t2:240/5\t..\\CONFIG.SYS\tA.LST\t1\t2\n"
                                  "2\t1:105/42\tFILES\tB.LST\t10\t20\nnonsense\n");
    RequestJournal journal;
    ASSERT_EQ(journal.open(path), RequestJournal::Access::Kept);
    OwnedList<RequestEntry> loaded;
    const RequestJournal::Loaded result = journal.load(loaded);
    EXPECT_TRUE(result.damaged);
    EXPECT_EQ(names(loaded), (std::vector<std::string>{"TOOLS.ZIP", "FILES"})) << "no path is ever requested";
    EXPECT_TRUE(loaded.first()->origin.listFile.empty());
    EXPECT_EQ(loaded.last()->origin.listFile, "B.LST");
}

TEST_F(RequestJournalTest, AFailedReplaceLeavesTheJournalAsItWas)
{
    RequestJournal journal;
    ASSERT_EQ(journal.open(path), RequestJournal::Access::Kept);
    OwnedList<RequestEntry> entries;
    entries.append(entry(first));
    ASSERT_TRUE(journal.replace(entries));
    const std::string before = readWholeFile(path);
    entries.append(entry(second));
    {
        // The block limits how long the directory stays read-only. Where the restriction does not
        // hold, the replace could succeed and the test would prove nothing, so it is skipped.
        ReadOnlyDirectory readOnly(directory.path);
        if (!readOnly.holds())
            GTEST_SKIP() << "the file system cannot be made read-only";
        EXPECT_FALSE(journal.replace(entries));
    }
    EXPECT_EQ(readWholeFile(path), before);
    // Two files also mean that the failed attempt left no half-written one behind, and that
    // `first`, having no origin or mark, produced no marks file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path), {}), 2) << "the journal and its lock";
}

TEST_F(RequestJournalTest, PendingRequestsReplaceItOnceTheChangeThatHoldsTheirLockEnds)
{
    RequestJournal journal;
    ASSERT_EQ(journal.open(path), RequestJournal::Access::Kept);
    PendingRequests requests;
    int failures = 0;
    // The callback counts reported failures; it must not outlive `failures`, which it refers to.
    requests.keepIn(&journal, [&] { ++failures; });
    RequestEntry* kept = entry(first);
    requests.append(kept);
    ByteBuilder one;
    record(one, first);
    EXPECT_EQ(readWholeFile(path), one.data()) << "after every change";
    {
        // While `hold` lives, the append and the discard count as one change; the file is written
        // when it goes out of scope, and then contains `second` alone.
        PendingRequests::Lock hold(requests);
        requests.append(entry(second));
        EXPECT_EQ(readWholeFile(path), one.data()) << "not while the change goes on";
        requests.discard(kept);
    }
    ByteBuilder other;
    record(other, second);
    EXPECT_EQ(readWholeFile(path), other.data());
    {
        PendingRequests::Lock hold(requests);
        // A mark has no place in the request list, so these bytes stay the same.
        requests.first()->flags |= RequestEntry::Marked;
    }
    EXPECT_EQ(readWholeFile(path), other.data());
    {
        ReadOnlyDirectory readOnly(directory.path);
        if (!readOnly.holds())
            GTEST_SKIP() << "the file system cannot be made read-only";
        // Both appends stay in memory though neither can be written; the next successful write
        // brings them to disk.
        requests.append(entry(first));
        requests.append(entry(first));
    }
    EXPECT_EQ(failures, 1) << "told once for a run of failures";
    requests.append(entry(second));
    // The whole list is written, not just the newest entry: second, first, first, second, or 32 +
    // 2 * 42 + 32 = 148 bytes.
    EXPECT_EQ(readWholeFile(path).size(), other.size() + 2 * one.size() + other.size());
    // Detaches the journal while the counter is still alive: `failures` was declared after
    // `requests` and so ends before it.
    requests.keepIn(nullptr);
}

} // namespace
