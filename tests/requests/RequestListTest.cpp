/*
 * Saves pending requests to request list files and loads them back, checking the bytes, the
 * entries and the messages a user would get. The fixture supplies an empty PendingRequests and a
 * temporary directory; tests fill the one and write list files, whole or damaged, into the other.
 * The functions with boxes return 1 for success and 0 for failure and leave their messages in a
 * shared record of message boxes, which is cleared before a test reads it. Those without boxes
 * hand back Failure values instead. At the end come the default path and the comparison of two
 * entries.
 */
#include "config/Configuration.h"
#include "platform/pm/MessageBox.h"
#include "platform/screen/CodePage.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"
#include "requests/RequestList.h"
#include "resources/StringTable.h"
#include "ui/RequestBoxes.h"

#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Compared by value through operator== below, so a whole list can be checked in one expectation.
struct Fields {
    std::string address, name, description;
    uint32_t size;
};

// One record from the format table: three texts with their NULs, the size
// in four little-endian bytes.
ByteBuilder& record(ByteBuilder& bytes, const Fields& fields)
{
    return bytes.str(fields.address).str(fields.name).str(fields.description).u32(fields.size);
}

// The lock is held for the whole walk, so the list cannot change between one entry and the next.
// The texts are copied and stay valid after it is released.
std::vector<Fields> contents(PendingRequests& requests)
{
    std::vector<Fields> found;
    PendingRequests::Lock hold(requests);
    for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry))
        found.push_back({entry->address.text, entry->fileName.get(), entry->description.get(), entry->size});
    return found;
}

// Comparing two vectors of Fields needs this; the struct has no comparison of its own.
bool operator==(const Fields& a, const Fields& b)
{
    return a.address == b.address && a.name == b.name && a.description == b.description && a.size == b.size;
}

class RequestListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The expected messages are compared as finished text, so the string table has to be there
        // before a box is built.
        registerStringTable();
        // The record of boxes outlives a test, and leftovers from the one before would spoil the
        // counts.
        clearRecordedMessageBoxes();
    }

    // The entry is marked before it is appended, so it enters the list complete. `requests` takes
    // it over; the returned pointer is for looking at it.
    RequestEntry* add(const Fields& fields, bool marked = false)
    {
        auto* entry = new RequestEntry(fields.address.c_str(), fields.name.c_str(), fields.description.c_str(),
            fields.size, 1);
        if (marked)
            entry->flags |= RequestEntry::Marked;
        requests.append(entry);
        return entry;
    }

    TempDirectory directory;
    PendingRequests requests;
    const Fields first{"2:240/5", "TOOLS.ZIP", "Disk tools\r\n                         + more", 12288};
    const Fields second{"1:105/42", "FILES", "Auto-Request", 0};
    // An empty description leaves a lone NUL in the record. The size has four different bytes and
    // its top bit set, stored as 98 BA DC FE, so a wrong byte order or a signed reading would
    // show.
    const Fields third{"2:2/0@fidonet", "NODEDIFF.A22", "", 0xFEDCBA98};
};

TEST_F(RequestListTest, SavesAllOrMarkedEntriesAsRecords)
{
    add(first, true);
    add(second);
    add(third, true);
    const std::string all = directory.file("all.rql");
    const std::string marked = directory.file("marked.rql");
    // The 7 is an arbitrary window handle; other tests look for it as the owner of the box.
    ASSERT_EQ(saveRequestListWithBox(requests, all.c_str(), false, 7), 1);
    ASSERT_EQ(saveRequestListWithBox(requests, marked.c_str(), true, 7), 1);

    ByteBuilder expectedAll;
    record(record(record(expectedAll, first), second), third);
    ByteBuilder expectedMarked;
    // `second` is unmarked and drops out, while the other two keep their order.
    record(record(expectedMarked, first), third);
    EXPECT_EQ(readWholeFile(all), expectedAll.data());
    EXPECT_EQ(readWholeFile(marked), expectedMarked.data());
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(RequestListTest, NothingToSaveGivesAnEmptyFileThatLoadsNothing)
{
    const std::string empty = directory.file("empty.rql");
    ASSERT_EQ(saveRequestListWithBox(requests, empty.c_str(), false, 7), 1);
    EXPECT_EQ(readWholeFile(empty), "");
    // One entry is now pending but unmarked, so saving the marked ones again has nothing to write.
    // That is a success and not an error, both here and with no entries at all.
    add(first);
    ASSERT_EQ(saveRequestListWithBox(requests, empty.c_str(), true, 7), 1);
    EXPECT_EQ(readWholeFile(empty), "");

    // A file of zero bytes ends exactly between records, so it is not taken for a damaged list;
    // the entry already pending stays.
    ASSERT_EQ(loadRequestListWithBoxes(requests, empty.c_str(), 7), 1);
    EXPECT_EQ(requests.count(), 1u);
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(RequestListTest, LoadingAppendsUnmarkedEntriesWithoutViewEveryTime)
{
    // Marked and already pending, to show that loading leaves existing entries and their marks
    // alone.
    add(third, true);
    ByteBuilder bytes;
    record(record(bytes, first), second);
    const std::string path = directory.file("list.rql");
    writeWholeFile(path, bytes.data());

    ASSERT_EQ(loadRequestListWithBoxes(requests, path.c_str(), 7), 1);
    // The second load appends the same two records again: equal entries are not merged, which
    // makes 1 + 2 + 2 = 5.
    ASSERT_EQ(loadRequestListWithBoxes(requests, path.c_str(), 7), 1);
    EXPECT_EQ(contents(requests), (std::vector<Fields>{third, first, second, first, second}));
    PendingRequests::Lock hold(requests);
    EXPECT_TRUE(requests.first()->isMarked());
    // Starts behind the first entry, which was added by hand and not loaded.
    for (RequestEntry* entry = PendingRequests::following(requests.first()); entry;
         entry = PendingRequests::following(entry)) {
        EXPECT_FALSE(entry->isMarked());
        EXPECT_EQ(entry->ownerView, 0u);
    }
}

TEST_F(RequestListTest, LongTextsAreCutAndTheFollowingFieldsStillRead)
{
    // Of the 300 characters 255 are kept. The other 45 must still be read up to the NUL: if
    // reading stopped at the limit, they would be taken for the size, and 77 and the record after
    // it would be lost.
    const std::string longText(300, 'D');
    ByteBuilder bytes;
    record(bytes, {"2:240/5", "NAME.ZIP", longText, 77});
    record(bytes, second);
    const std::string path = directory.file("long.rql");
    writeWholeFile(path, bytes.data());

    ASSERT_EQ(loadRequestListWithBoxes(requests, path.c_str(), 7), 1);
    EXPECT_EQ(contents(requests), (std::vector<Fields>{{"2:240/5", "NAME.ZIP", longText.substr(0, 255), 77}, second}));
}

// Names that would add lines to a request file, name a path or be cut are
// left out with a box that names them; the records around them load.
TEST_F(RequestListTest, NamesThatCannotBeRequestedAreRefusedAndNamed)
{
    // Seven names: three with control characters, an empty one, a path, one too long and one with
    // a blank. The order matters, because the box names the first five and counts the rest.
    const std::vector<std::string> refused{"INJECT.ZIP\r\nEVIL.ZIP", "LFONLY.ZIP\nEVIL2.ZIP", "", "\x1b[2J\x1b]0;x\x07",
                                           "../../../etc/passwd", std::string(300, 'N'), "TWO WORDS.ZIP"};
    ByteBuilder bytes;
    record(bytes, first);
    for (const std::string& name : refused)
        record(bytes, {"2:240/5", name, "hostile", 1});
    record(bytes, second);
    const std::string path = directory.file("hostile.rql");
    writeWholeFile(path, bytes.data());

    // The result is 0 although two records were loaded: it tells that something was left out, not
    // that nothing came in.
    EXPECT_EQ(loadRequestListWithBoxes(requests, path.c_str(), 7), 0);
    EXPECT_EQ(contents(requests), (std::vector<Fields>{first, second}));
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, HWND(7));
    EXPECT_EQ(boxes[0].caption, "Datei Fehler...");
    // Control characters appear in caret form, so CR LF reads ^M^J and cannot break the lines of
    // the box. The expected text is converted to code page 437 because the box receives it that
    // way. Five names are listed and 7 - 5 = 2 are left for the last line.
    EXPECT_EQ(boxes[0].text,
              utf8ToCp437("Aus der Request-Liste \"" + path + "\" wurden 7 Requests nicht übernommen, ihre Dateinamen "
                          "sind ungültig: \n"
                          "\"INJECT.ZIP^M^JEVIL.ZIP\": Steuerzeichen im Namen"
                          "\n\"LFONLY.ZIP^JEVIL2.ZIP\": Steuerzeichen im Namen"
                          "\n\"\": leerer Name"
                          "\n\"^[[2J^[]0;x^G\": Steuerzeichen im Namen"
                          "\n\"../../../etc/passwd\": Pfad-Trenner (/, \\ oder :) im Namen"
                          "\nund 2 weitere"));
}

// A caller without windows gets what went wrong itself, in the order the
// windows show it, and no box comes.
TEST_F(RequestListTest, WithoutWindowsTheFailuresAreHandedBackInTheirOrder)
{
    ByteBuilder bytes;
    record(record(bytes, first), {"2:240/5", "TWO WORDS.ZIP", "", 1});
    record(bytes, second);
    const std::string path = directory.file("both.rql");
    // Without its last byte the second good record lacks a quarter of its size field, so the file
    // has two faults: a refused name and an incomplete end.
    writeWholeFile(path, bytes.data().substr(0, bytes.size() - 1));

    const std::vector<Failure> failures = loadRequestList(requests, path.c_str());
    // An assertion rather than an expectation, since both elements are read below.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].textId, 6226u);
    EXPECT_EQ(failures[0].value, path);
    EXPECT_NE(failures[0].text.find("\"TWO WORDS.ZIP\""), std::string::npos) << failures[0].text;
    EXPECT_EQ(failures[1].textId, 6014u);
    EXPECT_EQ(failures[1].value, path);
    EXPECT_EQ(contents(requests), (std::vector<Fields>{first}));

    const Failure missing = saveRequestList(requests, directory.file("no/such/list.rql").c_str(), false);
    EXPECT_EQ(missing.captionId, 6001u);
    EXPECT_EQ(missing.textId, 6012u);
    // Success comes back as a Failure whose failed() is false.
    EXPECT_FALSE(saveRequestList(requests, directory.file("saved.rql").c_str(), false).failed());
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(RequestListTest, AnIncompleteLastRecordIsDroppedAndReportedAndTheCompleteOnesStay)
{
    // `cut` counts back from the end of the file. The second record has 9 + 6 + 13 + 4 = 32 bytes;
    // cutting 4 + 13 + 2 = 19 leaves 13, the address with its NUL and "FILE". Cutting all but
    // three bytes leaves "2:2" of the first record, so nothing loads.
    struct Case {
        const char* what;
        size_t cut; // bytes removed from the end of two records
        size_t loaded;
    };
    ByteBuilder bytes;
    record(record(bytes, first), second);
    const Case cases[] = {
        {"whole file", 0, 2},
        {"one size byte missing", 1, 1},
        {"all size bytes missing", 4, 1},
        {"description cut before its NUL", 5, 1},
        {"file name cut before its NUL", 4 + 13 + 2, 1},
        {"first record cut", bytes.size() - 3, 0},
    };
    for (const Case& c : cases) {
        clearRecordedMessageBoxes();
        // A fresh list for each case, so that count() gives what this file alone brought in.
        PendingRequests loaded;
        const std::string path = directory.file("cut.rql");
        writeWholeFile(path, bytes.data().substr(0, bytes.size() - c.cut));
        EXPECT_EQ(loadRequestListWithBoxes(loaded, path.c_str(), 7), c.cut == 0 ? 1 : 0) << c.what;
        EXPECT_EQ(loaded.count(), c.loaded) << c.what;
        auto boxes = recordedMessageBoxes();
        // Whatever the place of the cut, one box comes and not one for each missing field.
        ASSERT_EQ(boxes.size(), c.cut == 0 ? 0u : 1u) << c.what;
        if (c.cut != 0) {
            EXPECT_EQ(boxes[0].caption + "|" + boxes[0].text, "Datei Fehler...|Fehler beim Lesen der Datei \"" + path + "\"!");
            EXPECT_EQ(boxes[0].owner, 7u);
        }
    }

    clearRecordedMessageBoxes();
    PendingRequests none;
    // A path that exists but yields no data must fail like a broken file, not pass for an empty
    // list.
    EXPECT_EQ(loadRequestListWithBoxes(none, directory.path.c_str(), 7), 0) << "a directory cannot be read";
    EXPECT_EQ(none.count(), 0u);
    EXPECT_EQ(recordedMessageBoxes().size(), 1u);
}

TEST_F(RequestListTest, FilesThatCannotBeOpenedOrWrittenAreReported)
{
    add(first);
    const std::string missing = directory.file("no/such/dir/list.rql");
    const std::string fifo = directory.file("fifo.rql");
    // The test needs a real FIFO; without it the next load would fail for a missing file and prove
    // nothing about waiting.
    ASSERT_TRUE(makeFifo(fifo));
    EXPECT_EQ(saveRequestListWithBox(requests, missing.c_str(), false, 7), 0);
    EXPECT_EQ(loadRequestListWithBoxes(requests, missing.c_str(), 7), 0);
    // A FIFO or a device is no request list: refused, and the open never waits.
    EXPECT_TRUE(endsWithoutWaitingOn(fifo, [&] { EXPECT_EQ(loadRequestListWithBoxes(requests, fifo.c_str(), 7), 0); }));
    // Refused when opened, as the expected text of the fourth box shows, so no write is tried.
    EXPECT_EQ(saveRequestListWithBox(requests, "/dev/full", false, 7), 0);
    const std::string full = directory.file("full.rql");
    {
        // The one record is longer than 10 bytes, so here the file opens and the writing fails,
        // which has its own message. The block lifts the limit before the rest of the test runs.
        FileSizeLimit limit(10);
        EXPECT_EQ(saveRequestListWithBox(requests, full.c_str(), false, 7), 0);
    }

    auto boxes = recordedMessageBoxes();
    // Five failing calls, five boxes, in the order of the calls; the indexes below rely on it.
    ASSERT_EQ(boxes.size(), 5u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Datei Fehler...");
        EXPECT_EQ(box.owner, 7u);
        EXPECT_EQ(box.style & 0xFF, 0x40u);
    }
    EXPECT_EQ(boxes[0].text, utf8ToCp437("Konnte Datei \"" + missing + "\" nicht öffnen!"));
    // Saving and loading share one message for a path that cannot be opened.
    EXPECT_EQ(boxes[1].text, boxes[0].text);
    EXPECT_EQ(boxes[2].text, utf8ToCp437("Konnte Datei \"" + fifo + "\" nicht öffnen!"));
    EXPECT_EQ(boxes[3].text, utf8ToCp437("Konnte Datei \"/dev/full\" nicht öffnen!"));
    EXPECT_EQ(boxes[4].text, "Fehler beim Schreiben der Datei \"" + full + "\"!");
    // None of the failed loads or saves changed the pending list.
    EXPECT_EQ(requests.count(), 1u);
}

// The separator added follows the style of the directory: a backslash after "D:\\MD\\FILELIST", a
// slash after "/srv/fido/lists". An empty directory gets none, since a leading separator would
// turn the relative name into a path from the root.
TEST_F(RequestListTest, DefaultPathPutsASeparatorOnlyWhereMissing)
{
    Configuration config;
    const struct {
        const char* directory;
        const char* expected;
    } cases[] = {
        {"D:\\MD\\FILELIST\\", "D:\\MD\\FILELIST\\default.rql"},
        {"D:\\MD\\FILELIST", "D:\\MD\\FILELIST\\default.rql"},
        {"/srv/fido/lists", "/srv/fido/lists/default.rql"},
        {"", "default.rql"},
    };
    for (const auto& c : cases) {
        config.listDirectory = c.directory;
        EXPECT_EQ(defaultRequestListPath(config), c.expected);
    }
}

// The address is compared as text, so "2:240/5" and "2:240/5.0" differ, and the name with regard
// to case. The description does not count: it differs in every case here, including the one that
// is equal.
TEST(RequestEntryTest, EqualMeansSameAddressTextNameAndSize)
{
    const RequestEntry entry("2:240/5", "TOOLS.ZIP", "one", 100);
    const struct {
        const char *address, *name;
        uint32_t size;
        bool equal;
    } cases[] = {
        {"2:240/5", "TOOLS.ZIP", 100, true},
        {"2:240/5", "tools.zip", 100, false},
        {"2:240/5.0", "TOOLS.ZIP", 100, false},
        {"2:240/5", "TOOLS.ZIP", 101, false},
    };
    for (const auto& c : cases) {
        RequestEntry other(c.address, c.name, "another description", c.size);
        EXPECT_EQ(entry.isEqual(other), c.equal) << c.address << " " << c.name;
    }
}

} // namespace
