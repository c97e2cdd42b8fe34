/*
 * Runs the request writer against a temporary outbound tree and compares the files it leaves and
 * the message boxes it raises with literal expectations. Tests change the fixture's configuration
 * and then call write(), which builds a RequestOutput from the settings as they stand at that
 * moment. Derived fixtures switch to the netmail style or put an update time on the entry.
 * Recorded boxes live outside the fixture, so a test that provokes several failures has to clear
 * the record between them or count them together. The race tests run the same writer from two
 * processes on one directory and count the rounds that went wrong.
 */
#include "config/AkaEntry.h"
#include "config/Configuration.h"
#include "config/NodeSetting.h"
#include "dialogs/ShowMessage.h"
#include "fido/StoredMessage.h"
#include "platform/pm/MessageBox.h"
#include "platform/screen/CodePage.h"
#include "requests/RequestEntry.h"
#include "requests/RequestHistory.h"
#include "requests/RequestJournal.h"
#include "requests/RequestOutput.h"
#include "resources/StringTable.h"
#include "ui/RequestBoxes.h"

#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/TempDirectory.h"
#include "support/TwoProcesses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Owner handle given to the writer and to the question boxes. onlyMessageText() expects it back,
// so a box raised for another window fails the test.
constexpr HWND requestFrame = 21;

std::set<std::string> namesIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

class RequestOutputTest : public testing::Test {
protected:
    // The outbound lies two levels below the temporary directory, so that the zone directories
    // made beside it stay inside the temporary tree. Tests start in Binkley style with one own
    // address in zone 2, which makes OUTBOUND the directory for zone 2.
    void SetUp() override
    {
        registerStringTable();
        // The record outlives a single test; without this, boxes of an earlier test would be
        // counted here.
        clearRecordedMessageBoxes();
        outbound = directory.path / "BT" / "OUTBOUND";
        fs::create_directories(outbound);
        config.outboundPath = (outbound.string() + "/").c_str();
        config.userName = "Fritz Sysop";
        config.rescanSemaphorePath = (outbound / "RESCAN.NOW").c_str();
        config.binkleyOutbound = 1;
        setAkas({"2:240/5"});
    }

    // Replaces the whole list and keeps the given order, which matters twice: the first address
    // decides which zone owns the main outbound, and the search for a fitting own address goes
    // through the list in this order. The new entries are handed to the list and not deleted here.
    void setAkas(std::initializer_list<const char*> addresses)
    {
        config.akas.clear();
        for (const char* address : addresses)
            config.akas.append(new AkaEntry(address));
    }

    // Returns 1 when the request stands in the outbound, even if it was listed before, and 0 when
    // it was refused. Failures surface as recorded boxes, in contrast to tryRequest(), which fills
    // a Failure instead. The number is the message number wanted in netmail style, so Binkley
    // tests leave it at 1.
    int write(const char* address, const char* name, uint32_t number = 1)
    {
        RequestEntry entry(address, name, "a description", 1000);
        return writeRequestWithBox(RequestOutput(config, questions), entry, number, requestFrame);
    }

    std::string read(const std::string& name) const { return readWholeFile((outbound / name).string()); }

    // Joins caption and text with a bar so that one comparison covers both. With no box recorded
    // it fails the test and returns an empty string instead of reaching into an empty list.
    std::string onlyMessageText() const
    {
        auto boxes = recordedMessageBoxes();
        EXPECT_EQ(boxes.size(), 1u);
        if (boxes.empty())
            return "";
        EXPECT_EQ(boxes[0].owner, requestFrame);
        // The mask keeps the low byte, so style bits above it can differ without failing the test.
        EXPECT_EQ(boxes[0].style & 0xFF, 0x40u);
        return boxes[0].caption + "|" + boxes[0].text;
    }

    TempDirectory directory;
    fs::path outbound;
    Configuration config;
    // The questions as the request window asks them.
    QuestionBoxes questions{requestFrame};
};

// Net and node each become four hexadecimal digits: 105 is 0069 and 42 is 002a. The flow file is
// empty because there is nothing to send; its presence is what makes the mailer call.
TEST_F(RequestOutputTest, BinkleyStyleWritesRequestAndFlowFileInLowerCase)
{
    ASSERT_EQ(write("2:105/42", "TOOLS.ZIP"), 1);
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"0069002a.req", "0069002a.dlo"}));
    EXPECT_EQ(read("0069002a.req"), "TOOLS.ZIP\r\n");
    EXPECT_EQ(read("0069002a.dlo"), "");
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

// The duplicate check tells upper from lower case: the second FILES adds no line yet still reports
// success, while files counts as another name. Net 5020 is 139c in the file name.
TEST_F(RequestOutputTest, EachNameIsListedOnceAndAppendedOtherwise)
{
    ASSERT_EQ(write("2:5020/2", "FILES"), 1);
    ASSERT_EQ(write("2:5020/2", "FILES"), 1);
    ASSERT_EQ(write("2:5020/2", "files"), 1);
    ASSERT_EQ(write("2:5020/2", "NODEDIFF.A22"), 1);
    EXPECT_EQ(read("139c0002.req"), "FILES\r\nfiles\r\nNODEDIFF.A22\r\n");
}

TEST_F(RequestOutputTest, AnExistingRequestFileIsFoundInAnyCaseAndKeptIntact)
{
    struct Case {
        const char* existing;
        const char* expected;
    };
    // The rows cover how the old content ends. An unfinished last line gets its CR LF before the
    // new name, a line ended by LF alone stays as it is, a name already listed without a line end
    // leaves the file unchanged, and an empty file gets no leading line break.
    const Case cases[] = {
        {"OLD.ZIP\r\n", "OLD.ZIP\r\nNEW.ZIP\r\n"},
        {"OLD.ZIP\n", "OLD.ZIP\nNEW.ZIP\r\n"},
        {"OLD.ZIP", "OLD.ZIP\r\nNEW.ZIP\r\n"},
        {"NEW.ZIP", "NEW.ZIP"},
        {"", "NEW.ZIP\r\n"},
    };
    for (const Case& c : cases) {
        writeWholeFile((outbound / "0069002A.REQ").string(), c.existing);
        ASSERT_EQ(write("2:105/42", "NEW.ZIP"), 1);
        EXPECT_EQ(read("0069002A.REQ"), c.expected) << c.existing;
        // Where the file system tells case apart, a writer that looked for the lower-case name
        // alone would have made a second file here.
        EXPECT_FALSE(fs::exists(outbound / "0069002a.req"));
    }
}

// Covers both ends of the range: 65535 fills all four digits of its half, and net 0 is a valid net
// whose half is padded with zeros.
TEST_F(RequestOutputTest, BaseNameIsNetAndNodeInHexadecimal)
{
    ASSERT_EQ(write("2:65535/65535", "A.ZIP"), 1);
    ASSERT_EQ(write("2:0/1", "A.ZIP"), 1);
    EXPECT_EQ(read("ffffffff.req"), "A.ZIP\r\n");
    EXPECT_EQ(read("00000001.req"), "A.ZIP\r\n");
}

// Kinds 1 to 4 choose the letters c, d, h and f. The values 0 and 9 lie outside that range and
// fall back to d.
TEST_F(RequestOutputTest, FlowFileLetterFollowsTheKind)
{
    const struct {
        uint16_t kind;
        const char* name;
    } cases[] = {{1, "0069002a.clo"}, {2, "0069002a.dlo"}, {3, "0069002a.hlo"}, {4, "0069002a.flo"},
        {0, "0069002a.dlo"}, {9, "0069002a.dlo"}};
    for (const auto& c : cases) {
        // The flow file of the previous kind would otherwise still be there and spoil the
        // comparison of the whole listing.
        fs::remove_all(outbound);
        fs::create_directories(outbound);
        config.flowFileKind = c.kind;
        ASSERT_EQ(write("2:105/42", "A.ZIP"), 1);
        EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"0069002a.req", c.name})) << c.kind;
    }
}

// The lines of a flow file name what waits to be sent to the node, so truncating it would lose
// them. The file in capitals has to be recognised as the node's own, or a second one in lower case
// would appear beside it.
TEST_F(RequestOutputTest, AnExistingFlowFileIsLeftUntouched)
{
    writeWholeFile((outbound / "0069002A.DLO").string(), "^/srv/files/outgoing.pkt\r\n");
    ASSERT_EQ(write("2:105/42", "A.ZIP"), 1);
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"0069002A.DLO", "0069002a.req"}));
    EXPECT_EQ(read("0069002A.DLO"), "^/srv/files/outgoing.pkt\r\n");
}

// The extension is the zone in at least three hexadecimal digits: 21 gives 015, 10 gives 00a and
// 4096 needs four, 1000. An existing directory is used in its own spelling, as outbound.015 shows.
// The plain file OUTBOUND.004 does not count as one, and NODELIST.003 has the extension but not
// the base name, so both zones get the composed name.
TEST_F(RequestOutputTest, ZoneOutboundsAreTheMainOutboundsSiblingsWithHexadecimalExtension)
{
    fs::create_directories(directory.path / "BT" / "OUTBOUND.002");
    fs::create_directories(directory.path / "BT" / "outbound.015");
    fs::create_directories(directory.path / "BT" / "NODELIST.003");
    writeWholeFile((directory.path / "BT" / "OUTBOUND.004").string(), "a file, not a directory");
    // Zone 1 comes first and so takes the main outbound; zone 2, though an own zone as well, gets
    // a directory with an extension.
    setAkas({"1:1/1", "2:240/5"});
    RequestOutput output(config, questions);
    const std::string base = (directory.path / "BT").string() + "/";
    EXPECT_EQ(output.outboundDirectory(2), base + "OUTBOUND.002/");
    EXPECT_EQ(output.outboundDirectory(21), base + "outbound.015/");
    EXPECT_EQ(output.outboundDirectory(1), base + "OUTBOUND/") << "the zone of the first own address";
    EXPECT_EQ(output.outboundDirectory(3), base + "OUTBOUND.003/");
    EXPECT_EQ(output.outboundDirectory(4), base + "OUTBOUND.004/");
    EXPECT_EQ(output.outboundDirectory(10), base + "OUTBOUND.00a/");
    EXPECT_EQ(output.outboundDirectory(4095), base + "OUTBOUND.fff/");
    EXPECT_EQ(output.outboundDirectory(4096), base + "OUTBOUND.1000/");

    // The writer has to use the same mapping: the zone 2 request lands in the existing
    // OUTBOUND.002 and the zone 1 request in the main outbound.
    ASSERT_EQ(write("2:5020/2", "A.ZIP"), 1);
    ASSERT_EQ(write("1:105/42", "B.ZIP"), 1);
    EXPECT_EQ(readWholeFile(base + "OUTBOUND.002/139c0002.req"), "A.ZIP\r\n");
    EXPECT_EQ(read("0069002a.req"), "B.ZIP\r\n");

    // In netmail style the zone plays no part: zone 2 gets the main outbound although OUTBOUND.002
    // exists.
    config.binkleyOutbound = 0;
    EXPECT_EQ(RequestOutput(config, questions).outboundDirectory(2), base + "OUTBOUND/");
}

// The mailer reads a request in its main outbound as one for its own zone:
// a request for 1:105/42 there would go to 2:105/42.
TEST_F(RequestOutputTest, ARequestForAnotherZoneGoesIntoThatZonesOutboundMadeWhenMissing)
{
    const fs::path bt = directory.path / "BT";
    // The domain is needed for the rows in zones 10 and 4096. They match this own address by
    // domain; without it they would be refused as another network.
    setAkas({"2:240/5@fidonet"});
    const struct {
        const char* node;
        const char* directory;
        const char* base;
    } cases[] = {
        {"1:105/42", "OUTBOUND.001", "0069002a"},
        {"10:1/2@fidonet", "OUTBOUND.00a", "00010002"},
        {"4096:1/2@fidonet", "OUTBOUND.1000", "00010002"},
        {"2:5020/2", "OUTBOUND", "139c0002"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(write(c.node, "A.ZIP"), 1) << c.node;
        EXPECT_EQ(namesIn(bt / c.directory), (std::set<std::string>{std::string(c.base) + ".req",
                                                                    std::string(c.base) + ".dlo"}))
            << c.node;
        EXPECT_EQ(readWholeFile((bt / c.directory / (std::string(c.base) + ".req")).string()), "A.ZIP\r\n");
    }
    // Lists the parent as well, to show that the zone 2 row made no OUTBOUND.002 and that no other
    // directory appeared.
    EXPECT_EQ(namesIn(bt), (std::set<std::string>{"OUTBOUND", "OUTBOUND.001", "OUTBOUND.00a", "OUTBOUND.1000"}));

    // The base name's case is kept.
    config.outboundPath = (directory.path / "lower" / "outbound").c_str();
    // Just the main outbound is prepared; outbound.001 is left for the writer to make.
    fs::create_directories(directory.path / "lower" / "outbound");
    ASSERT_EQ(write("1:105/42", "A.ZIP"), 1);
    EXPECT_EQ(readWholeFile((directory.path / "lower" / "outbound.001" / "0069002a.req").string()), "A.ZIP\r\n");
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

// The directory is named after the node, 240 and 5 giving 00f00005.pnt, and the files inside after
// the point as eight hexadecimal digits: 3 is 00000003 and 258 is 00000102. The writer makes the
// directory, below the zone's own outbound when the zone is a foreign one.
TEST_F(RequestOutputTest, APointsRequestGoesIntoItsNodesPointDirectory)
{
    ASSERT_EQ(write("2:240/5.3", "A.ZIP"), 1);
    ASSERT_EQ(write("1:105/42.258", "B.ZIP"), 1);
    // The directory stands alone here: neither a request nor a flow file is written for the node
    // itself.
    EXPECT_EQ(namesIn(outbound), std::set<std::string>{"00f00005.pnt"});
    EXPECT_EQ(namesIn(outbound / "00f00005.pnt"), (std::set<std::string>{"00000003.req", "00000003.dlo"}));
    EXPECT_EQ(read("00f00005.pnt/00000003.req"), "A.ZIP\r\n");
    const fs::path zone1 = directory.path / "BT" / "OUTBOUND.001" / "0069002a.pnt";
    EXPECT_EQ(namesIn(zone1), (std::set<std::string>{"00000102.req", "00000102.dlo"}));
}

// Covers empty, unreadable and oversized parts; 70000 does not fit the 16 bits of a node number.
// The refusal has to come before any file is made and is the same in both styles. The zone itself
// is readable in these addresses, so the message is about the node and not about a lacking own
// address.
TEST_F(RequestOutputTest, AnAddressWithoutNetAndNodeIsRefusedAndNothingIsWritten)
{
    // A list named BIG.TXT gets the address 2:BIG/ from its name.
    for (const char* address : {"2:BIG/", "2:240/", "2:/5", "2:240/5x", "2:240/70000", "2:240/5.x", "2:240"}) {
        for (int binkley : {1, 0}) {
            clearRecordedMessageBoxes();
            config.binkleyOutbound = binkley;
            EXPECT_EQ(write(address, "A.ZIP"), 0) << address;
            EXPECT_TRUE(namesIn(outbound).empty()) << address;
            // The expected text is converted because the boxes carry code page 437 while this
            // source is UTF-8.
            EXPECT_EQ(onlyMessageText(), utf8ToCp437(std::string("Adress-Fehler...|Request A.ZIP für Node ") +
                                                     address + " konnte nicht erstellt werden! \nUrsache: Die "
                                                               "Adresse nennt keinen Node (Zone:Netz/Node)."));
        }
    }
}
// A path that already ends in its separator gets no second one. A path with backslashes gets a
// backslash and one with slashes gets a slash. None of these directories has to exist for the path
// to be composed.
TEST_F(RequestOutputTest, OutboundPathsGetTheirSeparator)
{
    const struct {
        const char* configured;
        const char* expected;
    } cases[] = {
        {"D:\\MD\\NETMAIL\\", "D:\\MD\\NETMAIL\\"},
        {"D:\\MD\\NETMAIL", "D:\\MD\\NETMAIL\\"},
        {"/srv/fido/out", "/srv/fido/out/"},
    };
    // In this style the main outbound comes back for any zone, so the separator is the one thing
    // that can change.
    config.binkleyOutbound = 0;
    for (const auto& c : cases) {
        config.outboundPath = c.configured;
        EXPECT_EQ(RequestOutput(config, questions).outboundDirectory(2), c.expected);
    }
}

// A result of 0 also stands for empty or unreadable text, so a caller cannot tell that from a real
// zero. Nine digits are still read, with the top one shifted out of the 32 bits: 123456789 gives
// 0x23456789. Ten digits give 0, as do a prefix or a leading blank.
TEST(ParseHexTest, ReadsOnlyShortHexadecimalTexts)
{
    const struct {
        const char* text;
        uint32_t value;
    } cases[] = {{"002", 2}, {"015", 21}, {"fF", 255}, {"", 0}, {"12g", 0}, {"0x1", 0}, {"123456789", 0x23456789},
        {"1234567890", 0}, {" 1", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(parseHex(c.text), c.value) << c.text;
}

// The flag is gone by the time write() returns, so it shows up in neither listing. The extension
// is configured in capitals while the file name is in lower case.
TEST_F(RequestOutputTest, BusyFlagIsCreatedForTheWriteAndRemovedAfterwards)
{
    config.useBusyFlags = 1;
    config.busyFlagExtension = "BSY";
    ASSERT_EQ(write("2:105/42", "A.ZIP"), 1);
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"0069002a.req", "0069002a.dlo"}));

    // A failing step after the flag still removes it.
    fs::remove(outbound / "0069002a.req");
    // A directory standing under the request file's name cannot be opened for writing, which makes
    // the write fail after the flag was set.
    fs::create_directory(outbound / "0069002a.req");
    EXPECT_EQ(write("2:105/42", "A.ZIP"), 0);
    EXPECT_FALSE(fs::exists(outbound / "0069002a.bsy"));
}

// The history is written after the node's files, and the node is free by
// then: a request that waits for the history's lock keeps the mailer from
// the node no longer than its files take.
TEST_F(RequestOutputTest, TheBusyFlagIsGoneBeforeTheHistoryIsWritten)
{
    config.useBusyFlags = 1;
    config.busyFlagExtension = "BSY";
    const RequestHistory history(directory.file("zarvo2.history"));
    // The lock taken with flock belongs to this open file, not to the process, so the writer
    // thread's own opening of the history has to wait for it although both run in one process.
    const int held = open(history.path().c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    RequestOutput output(config, questions);
    output.recordIn(&history);
    // Set by the writer thread and read by this one, hence atomic.
    std::atomic<bool> done{false};
    // Uses tryRequest() directly, so that a failure is returned to the thread and no box is
    // involved.
    std::thread writer([&] {
        RequestEntry entry("2:105/42", "A.ZIP", "", 1000);
        Failure failure;
        EXPECT_EQ(output.tryRequest(entry, 1, failure), 1);
        done = true;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Both conditions are needed: before the writer has started there is no flag either, so its
    // absence alone would prove nothing. The deadline keeps a writer that holds its flag from
    // hanging the test.
    while (!(read("0069002a.req") == "A.ZIP\r\n" && !fs::exists(outbound / "0069002a.bsy")) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(fs::exists(outbound / "0069002a.bsy")) << "the flag waits with the history";
    // Still false because the writer is waiting at the history's lock, with the node's files
    // already finished.
    EXPECT_FALSE(done) << "the history was written past its lock";
    // Closing the descriptor releases the lock. It has to come before join(), which would
    // otherwise wait for a thread that cannot go on.
    close(held);
    writer.join();
    EXPECT_EQ(history.load().size(), 1u);
}

// The flag is empty and freshly written, so it counts as busy and not as stale, and no question is
// asked.
TEST_F(RequestOutputTest, AStandingBusyFlagOfAnyCaseStopsTheRequest)
{
    config.useBusyFlags = 1;
    config.busyFlagExtension = "BSY";
    for (const char* flag : {"0069002a.bsy", "0069002A.BSY"}) {
        fs::remove_all(outbound);
        fs::create_directories(outbound);
        clearRecordedMessageBoxes();
        writeWholeFile((outbound / flag).string(), "");
        EXPECT_EQ(write("2:105/42", "A.ZIP"), 0);
        // The flag must survive the refusal: the writer removes a flag it set itself, not one that
        // another program holds.
        EXPECT_EQ(namesIn(outbound), std::set<std::string>{flag});
        EXPECT_EQ(onlyMessageText(), utf8ToCp437("Request Fehler...|Request A.ZIP für Node 2:105/42 konnte nicht "
                                                 "erstellt werden! \nUrsache: Node wird von anderem Programm bearbeitet."));
    }
}

// The three parts follow the order of the writer's steps: first the busy flag, then the flow file,
// then the request file. Each part clears the obstacle of the one before, so the next step is the
// one that fails. The main outbound is not made when it is absent, unlike the directory of another
// zone.
TEST_F(RequestOutputTest, FilesThatCannotBeCreatedAreReported)
{
    config.useBusyFlags = 1;
    config.busyFlagExtension = "BSY";
    config.outboundPath = (directory.path / "missing").c_str();
    const std::string missing = (directory.path / "missing").string() + "/";
    EXPECT_EQ(write("2:105/42", "A.ZIP"), 0);
    EXPECT_EQ(onlyMessageText(), utf8ToCp437("Request Fehler...|Request A.ZIP für Node 2:105/42 konnte nicht erstellt "
                                             "werden! \nUrsache: Busy-Flag " + missing + "0069002a.bsy konnte nicht erstellt werden!"));

    clearRecordedMessageBoxes();
    config.useBusyFlags = 0;
    EXPECT_EQ(write("2:105/42", "A.ZIP"), 0);
    EXPECT_EQ(onlyMessageText(), "Datei Fehler...|Fow-File \"" + missing + "0069002a.dlo\" konnte nicht erstellt werden!");

    clearRecordedMessageBoxes();
    config.outboundPath = (outbound.string() + "/").c_str();
    fs::create_directory(outbound / "0069002a.req");
    EXPECT_EQ(write("2:105/42", "A.ZIP"), 0);
    EXPECT_EQ(onlyMessageText(),
        "Datei Fehler...|Request-File \"" + outbound.string() + "/0069002a.req\" konnte nicht erstellt werden!");
}

// Appending has to be undone by cutting the file back to its old length, while files made in the
// same call have to be deleted. The empty flow file needs no space, so it comes into being even
// under the limit and has to be taken back as well.
TEST_F(RequestOutputTest, AFullDiskLeavesNoHalfWrittenRequestFile)
{
    ASSERT_EQ(write("2:105/42", "A.ZIP"), 1);
    {
        FileSizeLimit full(10); // "A.ZIP\r\n" fits, the next name does not
        // The file holds 7 bytes and the new line takes 14, so the write stops at byte 10 and
        // those three bytes have to go again.
        EXPECT_EQ(write("2:105/42", "LONGNAME.ZIP"), 0);
        // A new file this time: the name with its line end is 12 bytes long, two more than the
        // limit.
        EXPECT_EQ(write("2:105/43", "B_LONG.ZIP"), 0);
    }
    EXPECT_EQ(read("0069002a.req"), "A.ZIP\r\n") << "the existing file as it was";
    // The new node's request file, which held half a name, is gone, and so
    // is the empty flow file made for it: binkd would call for nothing.
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"0069002a.req", "0069002a.dlo"}));
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Request-File \"" + outbound.string() + "/0069002a.req\" konnte nicht erstellt werden!");
    EXPECT_EQ(boxes[1].text, "Request-File \"" + outbound.string() + "/0069002b.req\" konnte nicht erstellt werden!");

    // The limit ended with the block above. The same request now goes through, onto an old line
    // that was left whole.
    ASSERT_EQ(write("2:105/42", "LONGNAME.ZIP"), 1);
    EXPECT_EQ(read("0069002a.req"), "A.ZIP\r\nLONGNAME.ZIP\r\n");
}

TEST_F(RequestOutputTest, WithoutAnOwnAddressForTheZoneNothingIsWritten)
{
    // An own address serves when both zones are below 7 or when the domains agree, ignoring case.
    // The search passes over an own address that does not fit but ends at one it cannot parse, so
    // garbage in front hides a good address behind it. With no own address, or with a destination
    // that has no readable zone, nothing can match.
    const struct {
        std::initializer_list<const char*> akas;
        const char* destination;
        int result;
    } cases[] = {
        {{"2:240/5"}, "1:105/42", 1},            // both zones below 7
        {{"2:240/5"}, "21:1/100", 0},            // another network
        {{"2:240/5@fidonet"}, "21:1/100@FidoNet", 1},
        {{"21:1/1", "2:240/5"}, "1:105/42", 1},  // the second serves
        {{"garbage", "2:240/5"}, "1:105/42", 0}, // the first cannot be parsed
        {{}, "1:105/42", 0},
        {{"2:240/5"}, "not an address", 0},
    };
    for (const auto& c : cases) {
        // Files from an earlier row that succeeded would break the check for an empty outbound
        // further down.
        fs::remove_all(outbound);
        fs::create_directories(outbound);
        clearRecordedMessageBoxes();
        setAkas(c.akas);
        EXPECT_EQ(write(c.destination, "A.ZIP"), c.result) << c.destination;
        // A successful row leaves files and no box, so the checks below do not apply to it.
        if (c.result)
            continue;
        EXPECT_TRUE(namesIn(outbound).empty());
        EXPECT_EQ(onlyMessageText(), utf8ToCp437(std::string("Adress-Fehler...|Es konnte keine passende Adresse für die "
                                                             "Zielzone \"") + c.destination + "\" gefunden werden!"));
    }
}

// The semaphore works by its existence, so old content is dropped and nothing is written into it.
// A path that cannot be created is passed over without a box.
TEST_F(RequestOutputTest, RescanSemaphoreIsCreatedOrTruncated)
{
    RequestOutput output(config, questions);
    output.touchRescanSemaphore();
    EXPECT_EQ(read("RESCAN.NOW"), "");
    writeWholeFile((outbound / "RESCAN.NOW").string(), "old");
    output.touchRescanSemaphore();
    EXPECT_EQ(read("RESCAN.NOW"), "");
    config.rescanSemaphorePath = (directory.path / "no" / "RESCAN.NOW").c_str();
    output.touchRescanSemaphore();
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(RequestOutputTest, TwoWritersOfOneNodesRequestsLoseNoLine)
{
    // Without busy flags, as by default: the request window and a view, or
    // two instances, each adding a file for the same node in every round.
    constexpr int rounds = 200;
    // A new node in each round, so both sides also race to create the request file and not just to
    // append to it.
    auto node = [](int round) { return "2:240/" + std::to_string(round + 1); };
    // The first function prepares a round and has nothing to do here; the second is the raced step
    // and returns whether its side went as expected.
    int wrong = raceInTwoProcesses(rounds, [](int, int) {}, [&](int side, int round) {
        return write(node(round).c_str(), side == 0 ? "FIRST.ZIP" : "SECOND.ZIP") == 1;
    });
    EXPECT_EQ(wrong, 0);

    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        char name[16];
        // Builds the name that node() leads to: net 240 is 00f0 and round 0 is node 1, giving
        // 00f00001.req. With the terminator that is 13 characters, which fit the buffer.
        std::snprintf(name, sizeof name, "00f0%04x.req", unsigned(round + 1));
        std::string written = read(name);
        // Either order is right, since the race decides who comes first. A lost, doubled or torn
        // line matches neither text.
        lost += written != "FIRST.ZIP\r\nSECOND.ZIP\r\n" && written != "SECOND.ZIP\r\nFIRST.ZIP\r\n";
    }
    EXPECT_EQ(lost, 0) << "request files of " << rounds << " that lost a line";
}

// Both sides use the same node in all rounds, so they meet at one busy flag. A round is right when
// the write succeeds or when exactly one box says that the node is busy; any other failure counts
// as wrong.
TEST_F(RequestOutputTest, TheLoserOfABusyFlagRaceIsToldTheNodeIsBusy)
{
    config.useBusyFlags = 1;
    int wrong = raceInTwoProcesses(200, [](int, int) {}, [&](int side, int round) {
        clearRecordedMessageBoxes();
        // Side and round make the name unique, such as S1R7.ZIP, so each successful write has a
        // line to add and does not stop at a duplicate.
        std::string name = "S" + std::to_string(side) + "R" + std::to_string(round) + ".ZIP";
        if (write("2:105/42", name.c_str()) == 1)
            return true;
        auto boxes = recordedMessageBoxes();
        return boxes.size() == 1 && boxes[0].text.find("Node wird von anderem Programm bearbeitet") != std::string::npos;
    });
    EXPECT_EQ(wrong, 0) << "rounds where a writer failed for another reason than a busy node";
    EXPECT_FALSE(fs::exists(outbound / "0069002a.bsy"));
}

// FrontDoor style: the request file and a stored netmail that attaches it.
class FrontDoorTest : public RequestOutputTest {
protected:
    // The base set-up has to run first: it switches Binkley style on, and the line after it
    // switches it off again.
    void SetUp() override
    {
        RequestOutputTest::SetUp();
        config.binkleyOutbound = 0;
    }

    struct Expected {
        std::string subject;
        // Filled by position, in the order the values take in the stored header. Note that the
        // node pair starts with the destination but the net pair with the origin; swapped values
        // would still compile.
        uint16_t destNode, origNode, origNet, destNet, destZone, origZone, destPoint, origPoint, attribute;
        std::string text;
    };

    // The bytes from the header's offset table; the date is the one part
    // not known in advance, so it is checked for its form and taken over.
    void expectMessage(const std::string& name, const Expected& e)
    {
        const std::string written = read(name);
        // The header is 190 bytes long: 36, 36 and 72 for the names and subject, 20 for the date
        // and 13 words of 2 bytes. A failure here ends this helper alone; the calling test goes
        // on.
        ASSERT_GE(written.size(), 190u);
        const std::string date = written.substr(144, 20);
        // Nineteen characters with two blanks between date and time; the twentieth is the
        // terminating zero checked below.
        EXPECT_TRUE(std::regex_match(date.substr(0, 19), std::regex("[0-3][0-9] [A-Z][a-z][a-z] [0-9][0-9]  "
                                                                   "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
            << date;
        EXPECT_EQ(date[19], '\0');
        ByteBuilder bytes;
        bytes.field("Fritz Sysop", 36).field("Sysop", 36).field(e.subject, 72).raw(date);
        bytes.u16(0).u16(e.destNode).u16(e.origNode).u16(0).u16(e.origNet).u16(e.destNet);
        bytes.u16(e.destZone).u16(e.origZone).u16(e.destPoint).u16(e.origPoint);
        bytes.u16(0).u16(e.attribute).u16(0);
        bytes.str(e.text);
        EXPECT_EQ(written, bytes.data());
    }
};

// The request file is not accompanied by a flow file in this style. The netmail takes that role:
// its subject carries the full path of the request file, and the number passed in becomes its
// name.
TEST_F(FrontDoorTest, NetmailAttachesTheNewRequestFile)
{
    setAkas({"2:240/5.3"});
    ASSERT_EQ(write("1:105/42", "TOOLS.ZIP", 12), 1);
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"0069002a.req", "12.msg"}));
    EXPECT_EQ(read("0069002a.req"), "TOOLS.ZIP\r\n");
    const std::string subject = outbound.string() + "/0069002a.req";
    // The point in the own address shows up three times: as origPoint 3 in the header, in the INTL
    // line and in the FMPT line. The destination has no point, so there is no line for one.
    expectMessage("12.msg", {subject, 42, 5, 240, 105, 1, 2, 0, 3, 0x0193,
        "\x01INTL 1:105/42 2:240/5.3\r\x01" "FMPT 3\r\x01" "FLAGS KFS DIR IMM\r\x01MSGID: 2:240/5.3 ffffffff\r"
        "\x01PID: ZARVO/2 PM V1.1"});
}

TEST_F(FrontDoorTest, ControlLinesFollowAddressesAndFlags)
{
    // FMPT appears when the own address has a point. INTL is absent within one zone, and also in
    // the second row, whose addresses carry a domain. FLAGS has three places parted by blanks that
    // stay when a place is empty, so KFS alone is followed by two blanks. In the header, Hold adds
    // 0x0200 and Kill 0x0080 to the plain 0x0111, while Kfs and Dir appear in the FLAGS line.
    const struct {
        const char* own;
        const char* destination;
        uint32_t attributes;
        uint16_t headerAttribute;
        const char* text;
    } cases[] = {
        {"2:240/5", "2:240/7", 0, 0x0111,
            "\x01" "FLAGS   \r\x01MSGID: 2:240/5 ffffffff\r\x01PID: ZARVO/2 PM V1.1"},
        {"2:240/5@fidonet", "21:1/100@fidonet", Configuration::Kfs | Configuration::Hold, 0x0311,
            "\x01" "FLAGS KFS  \r\x01MSGID: 2:240/5@fidonet ffffffff\r\x01PID: ZARVO/2 PM V1.1"},
        {"3:1/1.7", "4:3/3", Configuration::Dir | Configuration::Kill, 0x0191,
            "\x01INTL 4:3/3 3:1/1.7\r\x01" "FMPT 7\r\x01" "FLAGS  DIR \r\x01MSGID: 3:1/1.7 ffffffff\r"
            "\x01PID: ZARVO/2 PM V1.1"},
    };
    // Counts along with the rows, so that the last of the three messages has to be 3.msg.
    uint32_t number = 1;
    for (const auto& c : cases) {
        setAkas({c.own});
        config.netmailAttributes = c.attributes;
        RequestEntry entry(c.destination, "A.ZIP", "", 0);
        RequestOutput output(config, questions);
        std::unique_ptr<FidoAddress> own = output.chooseOwnAddress(entry.address);
        ASSERT_TRUE(own) << c.own;
        // Built in memory first, so that text and attribute can be checked apart from the storing,
        // which write() does for the same address afterwards.
        std::unique_ptr<StoredMessage> message = output.buildRequestMessage(entry, *own);
        ASSERT_TRUE(message);
        EXPECT_EQ(std::string(message->text.buffer), c.text) << c.own;
        EXPECT_EQ(message->header.attribute, c.headerAttribute) << c.own;
        ASSERT_EQ(write(c.destination, "A.ZIP", number), 1);
        ++number;
    }
    EXPECT_TRUE(fs::exists(outbound / "3.msg"));
}

// The first message already attaches the file, whatever lines are added to it later. Numbers 5 and
// 6 therefore stay unused: one call appends a name and the other finds a duplicate.
TEST_F(FrontDoorTest, OnlyANewRequestFileGetsAMessage)
{
    ASSERT_EQ(write("2:240/7", "A.ZIP", 4), 1);
    ASSERT_EQ(write("2:240/7", "B.ZIP", 5), 1);
    ASSERT_EQ(write("2:240/7", "A.ZIP", 6), 1);
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"00f00007.req", "4.msg"}));
    EXPECT_EQ(read("00f00007.req"), "A.ZIP\r\nB.ZIP\r\n");
}

// The request file takes 7 bytes, but the message header alone needs 190. If the request file
// stayed behind, the retry would find it, take it for one that already has its message and write
// none, so the request would never leave.
TEST_F(FrontDoorTest, AMessageThatCannotBeWrittenIsReportedAndTakesItsRequestFileAlong)
{
    {
        FileSizeLimit full(100); // the request file fits, the message does not
        EXPECT_EQ(write("2:240/7", "A.ZIP", 9), 0);
    }
    EXPECT_EQ(onlyMessageText(), "Datei Fehler...|Konnte Datei \"" + outbound.string() + "/9.msg\" nicht " +
                                     utf8ToCp437("öffnen!"));
    EXPECT_EQ(namesIn(outbound), std::set<std::string>{}) << "no half-written message either";

    // The retry writes both.
    ASSERT_EQ(write("2:240/7", "A.ZIP", 9), 1);
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"00f00007.req", "9.msg"}));
}

TEST_F(FrontDoorTest, ANumberTakenMeanwhileGivesWayToTheNext)
{
    // Another program wrote 9.MSG, and something stands as 10.msg.
    writeWholeFile((outbound / "9.MSG").string(), "another program's message");
    // A directory cannot be opened as a message file, so 10 counts as taken like 9, whose name
    // differs in case alone. The search goes on to 11.
    fs::create_directory(outbound / "10.msg");
    ASSERT_EQ(write("2:240/7", "A.ZIP", 9), 1);
    EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"9.MSG", "10.msg", "00f00007.req", "11.msg"}));
    EXPECT_EQ(read("9.MSG"), "another program's message");
    StoredMessage written(nullptr, 1024);
    ASSERT_EQ(written.readFromFile((outbound / "11.msg").c_str()), 1);
    // Node 7 shows that the message under the new number is the one for this request.
    EXPECT_EQ(written.header.destNode, 7);
}

TEST_F(FrontDoorTest, TwoWritersAtOnceNeverShareAMessageNumber)
{
    // Both take the highest number + 1 before either writes, as two instances would.
    constexpr int rounds = 100;
    // Each process works on its own copy: the preparing step sets it and the raced step reads it,
    // so both sides normally start from the same number.
    uint32_t number = 0;
    // Side 0 uses nodes 1000 to 1099 and side 1 nodes 2000 to 2099. The sides thus share no
    // request file, and each write has to produce a message.
    auto node = [](int side, int round) { return "2:240/" + std::to_string(1000 * (side + 1) + round); };
    int wrong = raceInTwoProcesses(
        rounds, [&](int, int) { number = highestMessageNumber(outbound.c_str()) + 1; },
        [&](int side, int round) { return write(node(side, round).c_str(), "FILES", number) == 1; });
    EXPECT_EQ(wrong, 0) << "rounds without a written request";

    std::set<uint16_t> nodesWithMessages;
    int messages = 0;
    for (const auto& name : namesIn(outbound)) {
        // The length is tested first because the subtraction would wrap around for a name shorter
        // than four characters.
        if (name.size() < 4 || name.substr(name.size() - 4) != ".msg")
            continue;
        ++messages;
        StoredMessage message(nullptr, 1024);
        if (message.readFromFile((outbound / name).c_str()))
            nodesWithMessages.insert(message.header.destNode);
    }
    EXPECT_EQ(messages, 2 * rounds);
    // Counting files is not enough: a message written over another's would show here as a node
    // without its message.
    EXPECT_EQ(nodesWithMessages.size(), size_t(2 * rounds)) << "every node's request file has its message";
}

} // namespace

namespace {

// A request line as FTS-0006 defines it: `name [!password] [+time | -time]`,
// words parted by one blank; false for anything else.
struct RequestLineParts {
    // The password is held without its exclamation mark, but the time keeps its sign, since plus
    // and minus mean different things.
    std::string name, password, time;
    bool operator==(const RequestLineParts&) const = default;
};

// An independent reader of the grammar, used to check what the writer produced. It splits the line
// at each blank, takes the name, then an optional password and an optional time in that order, and
// accepts the line if no word is left. FILES !GEHEIM +1700000000 gives three words, all used; with
// the time before the password one word would remain and the line would be refused. On failure
// parts may already hold the name.
bool parseRequestLine(const std::string& line, RequestLineParts& parts)
{
    std::vector<std::string> words;
    // The comparison includes the end of the line, so an empty line gives one empty word and a
    // trailing blank gives an additional one. Such empty words make the line fail later, and
    // words[0] always exists.
    for (size_t start = 0; start <= line.size();) {
        size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // taken for control characters.
    auto plain = [](const std::string& word) {
        return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) { return (unsigned char)c < 0x20; });
    };
    size_t at = 0;
    if (!plain(words[at]) || words[at][0] == '!' || words[at][0] == '+')
        return false;
    parts = {words[at++], "", ""};
    // A lone exclamation mark is no password. It stays unread, and the final comparison then
    // refuses the line.
    if (at < words.size() && words[at].size() > 1 && words[at][0] == '!' && plain(words[at]))
        parts.password = words[at++].substr(1);
    if (at < words.size() && words[at].size() > 1 && (words[at][0] == '+' || words[at][0] == '-') &&
        words[at].find_first_not_of("0123456789", 1) == std::string::npos)
        parts.time = words[at++];
    return at == words.size();
}

class RequestLinesTest : public RequestOutputTest {
protected:
    // Like write(), but with a time on the entry, 0 standing for none. Whether the time reaches
    // the file depends on the node's setting.
    int writeNewer(const char* address, const char* name, int64_t newerThan)
    {
        RequestEntry entry(address, name, "Auto-Request", 0);
        entry.newerThan = newerThan;
        return writeRequestWithBox(RequestOutput(config, questions), entry, 1, requestFrame);
    }
};

TEST_F(RequestLinesTest, PasswordsAndUpdateTimesFollowTheGrammarAndPlainLinesStayAsEver)
{
    // The time is written if the entry has one and the node takes update requests; either alone
    // leaves it out. The password needs the node's setting alone, and an exclamation mark inside
    // it is kept as an ordinary character.
    const struct {
        const char* what;
        const char* password;
        bool update;
        int64_t newerThan;
        RequestLineParts parts;
    } cases[] = {
        {"neither", "", false, 0, {"FILES", "", ""}},
        {"a time, but the node takes no update requests", "", false, 1700000000, {"FILES", "", ""}},
        {"an update node, but no time", "", true, 0, {"FILES", "", ""}},
        {"a password", "GEHEIM", false, 1700000000, {"FILES", "GEHEIM", ""}},
        {"an update request", "", true, 1700000000, {"FILES", "", "+1700000000"}},
        {"both", "Pa$$w0rd!", true, 1700000123, {"FILES", "Pa$$w0rd!", "+1700000123"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(outbound);
        fs::create_directories(outbound);
        // The setting of the previous row is for the same node and would otherwise stand in the
        // list ahead of the new one.
        config.nodeSettings.clear();
        config.nodeSettings.append(new NodeSetting("2:5020/2", c.password, c.update));
        ASSERT_EQ(writeNewer("2:5020/2", "FILES", c.newerThan), 1);
        // Built from the grammar, not from the writer.
        std::string expected = c.parts.name;
        if (!c.parts.password.empty())
            expected += " !" + c.parts.password;
        if (!c.parts.time.empty())
            expected += " " + c.parts.time;
        expected += "\r\n";
        const std::string written = read("139c0002.req");
        EXPECT_EQ(written, expected);
        RequestLineParts parsed;
        // The two characters cut off are the CR LF, which the parser would reject as control
        // characters.
        ASSERT_TRUE(parseRequestLine(written.substr(0, written.size() - 2), parsed)) << written;
        EXPECT_EQ(parsed, c.parts);
        // Another node gets the plain line.
        ASSERT_EQ(writeNewer("2:5020/3", "FILES", c.newerThan), 1);
        EXPECT_EQ(read("139c0003.req"), "FILES\r\n");
    }
}

// The journal has to carry the entry's time and mark across a restart. The node's setting comes
// from the configuration when the request is written, so both sources meet in the final line.
TEST_F(RequestLinesTest, AnUpdateRequestKeptAcrossRunsStillAsksForANewerCopy)
{
    config.nodeSettings.append(new NodeSetting("2:5020/2", "", true));
    const std::string journalPath = (directory.path / "zarvo2.rql").string();
    {
        // The block ends the life of this journal before the next one opens the same path, as
        // between two runs of the program.
        RequestJournal lastRun;
        ASSERT_EQ(lastRun.open(journalPath), RequestJournal::Access::Kept);
        OwnedList<RequestEntry> pending;
        auto* autoRequest = new RequestEntry("2:5020/2", "FILES", "Auto-Request", 0);
        autoRequest->newerThan = 1700000000;
        autoRequest->flags |= RequestEntry::Marked;
        pending.append(autoRequest);
        ASSERT_TRUE(lastRun.replace(pending));
    }
    RequestJournal nextRun;
    ASSERT_EQ(nextRun.open(journalPath), RequestJournal::Access::Kept);
    OwnedList<RequestEntry> kept;
    ASSERT_EQ(nextRun.load(kept).count, 1u);
    // Refers to the entry inside kept, so the list has to live until the write below is done.
    auto& restored = *kept.first();
    EXPECT_TRUE(restored.isMarked());
    ASSERT_EQ(writeRequestWithBox(RequestOutput(config, questions), restored, 1, requestFrame), 1);
    EXPECT_EQ(read("139c0002.req"), "FILES +1700000000\r\n");
}

// A line break would smuggle in a second line, a blank would split the name into words of the
// request grammar, a path leads out of the plain file name, and an empty name asks for nothing.
// Each is refused with one box and before any file is made.
TEST_F(RequestLinesTest, ANameThatWouldChangeTheRequestFileIsNeverWritten)
{
    for (const char* name : {"INJECT.ZIP\r\nEVIL.ZIP", "../../etc/passwd", "", "TWO WORDS"}) {
        clearRecordedMessageBoxes();
        EXPECT_EQ(write("2:5020/2", name), 0) << name;
        EXPECT_TRUE(namesIn(outbound).empty()) << name;
        ASSERT_EQ(recordedMessageBoxes().size(), 1u);
        EXPECT_EQ(recordedMessageBoxes()[0].caption, "Request Fehler...");
    }
    // The record was cleared at the start of the last round, so this box belongs to the last name
    // in the list.
    EXPECT_EQ(recordedMessageBoxes()[0].text,
              "Der Dateiname \"TWO WORDS\" kann nicht angefordert werden! \nUrsache: Leerzeichen im Namen.");
}

// A process id that belongs to no process: one that has ended.
long endedProcessId()
{
    // Flushes pending output before the fork, so that the child does not inherit a copy of it.
    std::fflush(nullptr);
    pid_t child = fork();
    // Leaves without running exit handlers or static destructors, which are the parent's business.
    if (child == 0)
        _exit(0);
    // Waiting also removes the child from the process table. Until then it would linger as a
    // zombie and its number would still seem to be in use.
    waitpid(child, nullptr, 0);
    return long(child);
}

// Reads the name from Linux's proc file system and drops the line end. If there is none, the whole
// text is kept.
std::string programNameOf(long process)
{
    std::string name = readWholeFile("/proc/" + std::to_string(process) + "/comm");
    return name.substr(0, name.find('\n'));
}

// The node's call flag (binkd's .csy) makes it busy as its busy flag does;
// a stale flag is named as such and taken over only when the user says so.
TEST_F(RequestOutputTest, CallFlagsMakeANodeBusyAndStaleFlagsAreOfferedForTakingOver)
{
    config.useBusyFlags = 1;
    // The parent is a process that is sure to be running and is not this one, which has a row of
    // its own.
    const long running = long(getppid());
    const long ended = endedProcessId();
    const std::string runningOwner = "Prozess " + std::to_string(running) + " (" + programNameOf(running) + ")";
    const std::string endedOwner = "Prozess " + std::to_string(ended) + " (beendet)";
    const std::string ours = std::to_string(getpid()) + "\n";
    constexpr long long day = 86400, hour = 3600;
    // Boxes are compared in code page 437 here, where 0x81 is the u umlaut and 0x84 the a umlaut.
    const std::string busy = "Request Fehler...|Request A.ZIP f\x81r Node 2:105/42 konnte nicht erstellt werden! "
                             "\nUrsache: Node wird von anderem Programm bearbeitet.";
    // A flag is stale when the process it names has ended, at any age, or when it is older than
    // the configured hours, even if its process still runs. With 0 hours the age plays no part, so
    // a flag two days old is merely busy. The age text names the two largest units: 51 hours
    // become 2 days and 3 hours.
    const struct {
        const char* what;
        const char* flag;
        std::string content;
        long long age;
        uint32_t staleHours;
        ULONG answer;
        std::string reason, ageText, owner; // of the question; none asked when empty
        bool written;
    } cases[] = {
        {"binkd calls the node", "0069002a.csy", std::to_string(running) + "\n", 0, 12, 0, "", "", "", false},
        {"a call flag in capitals", "0069002A.CSY", std::to_string(running) + "\n", 0, 12, 0, "", "", "", false},
        {"held by this program", "0069002a.bsy", ours, 0, 12, 0, "", "", "", false},
        {"process gone, kept", "0069002a.bsy", std::to_string(ended) + "\n", 0, 12, MBID_NO,
            "sein Prozess l\x84uft nicht mehr", "0 Min.", endedOwner, false},
        {"process gone, taken over", "0069002a.bsy", std::to_string(ended) + "\n", 0, 12, MBID_YES,
            "sein Prozess l\x84uft nicht mehr", "0 Min.", endedOwner, true},
        {"call flag of a process gone", "0069002a.csy", std::to_string(ended) + " binkd\n", 5 * hour + 60, 12,
            MBID_YES, "sein Prozess l\x84uft nicht mehr", "5 Std. 1 Min.", endedOwner, true},
        {"too old", "0069002a.bsy", std::to_string(running) + "\n", 2 * day + 3 * hour, 12, MBID_YES,
            "es ist \x84lter als 12 Stunden", "2 Tage 3 Std.", runningOwner, true},
        {"too old, no age set", "0069002a.bsy", std::to_string(running) + "\n", 2 * day, 0, 0, "", "", "", false},
        {"without a process, too old", "0069002a.bsy", "", day + 2 * hour, 24, MBID_YES,
            "es ist \x84lter als 24 Stunden", "1 Tag 2 Std.", "unbekannt, das Flag nennt keinen Prozess", true},
        {"without a process, young", "0069002a.bsy", "", 60, 24, 0, "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(outbound);
        fs::create_directories(outbound);
        clearRecordedMessageBoxes();
        const ULONG answer = c.answer;
        // Rows without an answer expect the plain busy box, which is closed with OK.
        setMessageBoxResponder([answer](const MessageBoxRecord&) { return answer ? answer : MBID_OK; });
        config.staleFlagHours = c.staleHours;
        const fs::path flag = outbound / c.flag;
        writeWholeFile(flag.string(), c.content);
        // Has to follow the writing, which sets the time to now. The 5 extra seconds keep the age
        // safely past its mark: 5 hours and 65 seconds still read as 5 hours 1 minute, and a fresh
        // flag as 0 minutes.
        fs::last_write_time(flag, fs::file_time_type::clock::now() - std::chrono::seconds(c.age + 5));

        EXPECT_EQ(write("2:105/42", "A.ZIP"), c.written ? 1 : 0);
        std::vector<std::string> boxes;
        for (const MessageBoxRecord& box : recordedMessageBoxes())
            boxes.push_back(box.caption + "|" + box.text);
        std::vector<std::string> expected;
        // The question is the single box expected here: after a No the writer gives up without a
        // busy message on top.
        if (!c.owner.empty())
            expected.push_back("Verwaistes Busy-Flag...|Request A.ZIP f\x81r Node 2:105/42: \nDas Busy-Flag " +
                               flag.string() + " ist verwaist, " + c.reason + ". \nAlter: " + c.ageText +
                               ", Besitzer: " + c.owner + " \n \nSoll es entfernt und der Request geschrieben werden?");
        else
            expected.push_back(busy);
        EXPECT_EQ(boxes, expected);
        if (c.written) {
            EXPECT_EQ(namesIn(outbound), (std::set<std::string>{"0069002a.req", "0069002a.dlo"}))
                << "the stale flag went, and so did ours";
        } else {
            EXPECT_EQ(namesIn(outbound), std::set<std::string>{c.flag}) << "nothing written, the flag kept";
        }
    }
    // The responder is shared beyond this test and would otherwise go on answering boxes in later
    // ones.
    setMessageBoxResponder(nullptr);
}

} // namespace
