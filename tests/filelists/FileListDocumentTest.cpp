/*
 * Tests the reading of file lists at two levels. The first tests attach a text to a document's
 * buffer by hand and check the pieces on their own: entry names, gathered entries, areas, parsed
 * fields and formatted descriptions. The later ones go through open() and close() in a scratch
 * directory, with real or broken archives, and check which file was opened, which message box
 * appeared and which files are left. Message boxes are recorded rather than answered, and the
 * record outlasts a single open, so it is cleared wherever a fresh count is needed.
 */
#include "filelists/FileListDocument.h"

#include "ArchiveBytes.h"
#include "ArchiveFixture.h"
#include "support/TempDirectory.h"

#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "config/Configuration.h"
#include "dialogs/ShowMessage.h"
#include "filelists/Unpacking.h"
#include "platform/pm/MessageBox.h"
#include "platform/screen/CodePage.h"
#include "resources/StringTable.h"
#include "results/ResultSection.h"
#include "support/ByteBuilder.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A document reading a list file of the given text, as the view and the
// search see it after opening: measured, first window loaded.
class ListText {
public:
    // Does by hand what opening would do, so no configuration or path lookup is involved. The
    // document starts from an empty definition and gets its areas only when a test scans for them.
    explicit ListText(const std::string& text) : document(FileListDef())
    {
        // Binary mode keeps each \r\n as two bytes, so offsets reported by the document can be
        // compared with positions in the test's string. The file has to be attached before it is
        // measured, and measured before the first window is read.
        document.openFile = std::fopen(directory.write("FILES.BBS", text).c_str(), "rb");
        document.buffer.file = document.openFile;
        document.buffer.updateFileSize();
        document.buffer.readForward(0);
    }

    // One gathered entry: the length of its name, its text with continuation lines, and the file
    // offset of its first line. The defaulted comparison lets whole vectors be checked in one
    // expectation.
    struct Entry {
        uint32_t nameLength;
        std::string text;
        uint32_t offset;
        bool operator==(const Entry&) const = default;
    };

    // Walks the list from its first line to the end. The variable line is both the start of a call
    // and the place where the call leaves the next start, so each round resumes where the last one
    // stopped. A name length of 0 ends the walk.
    std::vector<Entry> entries()
    {
        std::vector<Entry> found;
        auto area = std::make_unique<char[]>(FileListDocument::EntryCapacity);
        uint32_t line = 0;
        uint32_t offset = 0;
        while (uint32_t nameLength = document.nextEntry(line, area.get(), line, offset)) {
            // entryLength counts the gathered bytes without the terminating zero.
            EXPECT_EQ(document.entryLength, std::strlen(area.get()));
            found.push_back({nameLength, area.get(), offset});
        }
        return found;
    }

    // Members are destroyed in reverse order, so the document goes before the directory holding
    // its file. Keep this order when adding members.
    TempDirectory directory;
    FileListDocument document;
};

// Lets GoogleTest print entries readably when a comparison fails. It is found through the
// namespace of its argument, so it must stay in the same namespace as ListText.
std::ostream& operator<<(std::ostream& out, const ListText::Entry& entry)
{
    return out << "{" << entry.nameLength << ", \"" << entry.text << "\", " << entry.offset << "}";
}

// The result is the length of the line's first word, or 0 when the line begins no entry. A.B has
// three characters and gives 0, A.ZIP has five and gives 5. A tab ends the name as a blank does,
// and a line that starts with either has no name. A separator such as ----.---- passes because
// only length and dot count.
TEST(FileListDocumentTest, EntryLinesBeginWithANameOfFourCharactersAndADot)
{
    struct Case {
        const char* line;
        uint32_t length;
    };
    const Case cases[] = {
        {"READ.ME   12k  Read me first", 7},
        {"README    Read me first", 0},
        {"A.B  too short", 0},
        {"A.ZIP", 5},
        {"UTIL.ZIP\t12k", 8},
        {"----.---- separator with a dot", 9},
        {"------------------------------", 0},
        {" UTIL.ZIP indented", 0},
        {"\tUTIL.ZIP indented", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileListDocument::entryNameLength(c.line), c.length) << c.line;
}

// Indented lines belong to an entry only while they follow it directly. The README line and the
// empty line both break that chain, so the indented lines after them are dropped instead of being
// added to the entry before.
TEST(FileListDocumentTest, GathersEntriesWithTheirContinuationLines)
{
    std::string text = "Files of the week\r\n"
                       "------------------\r\n"
                       "UTIL.ZIP   12k  Disk tools\r\n"
                       "                and more\r\n"
                       "\tby a tab\r\n"
                       "README     no entry\r\n"
                       "\tignored after a non-entry line\r\n"
                       "A.B        too short to be an entry\r\n"
                       "NEXT.LZH   3k   Next\r\n"
                       "\r\n"
                       "  ignored after an empty line\r\n"
                       "LAST.ARJ 1k unterminated";
    ListText list(text);
    using Entry = ListText::Entry;
    // Each offset is that of the name line, and line breaks are part of the text. The last line
    // has no break in the file but still comes out with \r\n.
    EXPECT_EQ(list.entries(),
        (std::vector<Entry>{
            {8, "UTIL.ZIP   12k  Disk tools\r\n                and more\r\n\tby a tab\r\n", uint32_t(text.find("UTIL"))},
            {8, "NEXT.LZH   3k   Next\r\n", uint32_t(text.find("NEXT"))},
            {8, "LAST.ARJ 1k unterminated\r\n", uint32_t(text.find("LAST"))},
        }));
}

TEST(FileListDocumentTest, ContinuationLinesAcrossAWindowBoundary)
{
    // Filler lines up to just before 65536, then an entry whose continuation
    // lines cross into the second window.
    std::string text;
    while (text.size() < 65536 - 200)
        text += "-------- filler line without an entry --------\r\n";
    uint32_t entryOffset = uint32_t(text.size());
    std::string entry = "CROSS.ZIP  5k  First line\r\n";
    for (int i = 0; i < 6; ++i)
        entry += "           continuation line number " + std::to_string(i) + "\r\n";
    text += entry + "AFTER.ZIP  1k  After\r\n";
    // Guards the set-up: if the filler or the entry is changed so that nothing crosses the
    // boundary, the test stops here instead of passing without testing anything.
    ASSERT_GT(entryOffset + entry.size(), 65536u);

    ListText list(text);
    auto area = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    uint32_t next = 0;
    uint32_t offset = 0;
    EXPECT_EQ(list.document.nextEntry(0, area.get(), next, offset), 9u);
    EXPECT_EQ(std::string(area.get()), entry);
    EXPECT_EQ(offset, entryOffset);
    EXPECT_GT(list.document.buffer.windowStart, 0u) << "the walk moved to the next window";
    // A line number counts within the loaded window, not within the file. After the window has
    // moved, next must already be a number of the new window, or the following call would start at
    // the wrong line.
    EXPECT_STREQ(list.document.buffer.lineText(next), "AFTER.ZIP  1k  After") << "in the new window";
    EXPECT_EQ(list.document.nextEntry(next, area.get(), next, offset), 9u);
    // The last line, AFTER.ZIP with its line break, is 22 bytes long, which gives its offset
    // counted from the end.
    EXPECT_EQ(offset, text.size() - 22);
    EXPECT_EQ(list.document.nextEntry(next, area.get(), next, offset), 0u);
}

TEST(FileListDocumentTest, EntriesAreLimitedTo8000Bytes)
{
    // The first line has 9009 characters and fills the area alone: 7997 of them, \r\n and the
    // terminating zero make 8000. Its continuation line therefore finds no room. Lines left over
    // after a full entry begin with blanks, so they do not become entries themselves and the count
    // stays at two.
    std::string longLine = "HUGE.ZIP " + std::string(9000, 'x');
    std::string continuation = "  " + std::string(3000, 'c');
    ListText list(longLine + "\r\n" + continuation + "\r\n" + "SMALL.ZIP 1k " + std::string(3000, 's') + "\r\n" +
                  continuation + "\r\n" + continuation + "\r\n" + continuation + "\r\n");
    auto entries = list.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, longLine.substr(0, 7997) + "\r\n") << "an over-long entry line is cut to fit";
    EXPECT_EQ(entries[0].text.size() + 1, FileListDocument::EntryCapacity);
    // 3015 + 3004 fit, the third line would make 9023 bytes: the entry ends before it.
    EXPECT_EQ(entries[1].text.size(), 3015u + 3004u);
}

TEST(FileListDocumentTest, ScansAreasWithAndWithoutEndMasks)
{
    // Longer than an area name may be: 511 characters of the 600 are kept.
    std::string longName(600, 'n');
    std::string text = "Area: Utilities\r\n"
                       "UTIL.ZIP 12k Area: not a header, an entry\r\n"
                       "AREA: capitals do not match\r\n"
                       "--- Area: Games   (12 files) ---\r\n"
                       "GAME.ZIP 1k\r\n"
                       "Area: " + longName + "\r\n";
    struct Case {
        const char* start;
        const char* end;
        std::vector<std::string> names;
    };
    // With the end mask *(* the name "Games   (12 files) ---" is cut at the parenthesis and loses
    // the blanks before it, leaving "Games". An end mask that matches nothing leaves the name
    // whole. Blanks at the beginning are kept, as the ---* case shows.
    const Case cases[] = {
        {"*Area: *", "", {"Utilities", "Games   (12 files) ---", longName.substr(0, 511)}},
        {"*Area: *", "*(*", {"Utilities", "Games", longName.substr(0, 511)}},
        {"*Area: *", "*never*", {"Utilities", "Games   (12 files) ---", longName.substr(0, 511)}},
        {"---*", "", {" Area: Games   (12 files) ---"}}, // the name begins right after the last matched character
        {"*AREA: *", "", {"capitals do not match"}},
    };
    for (const auto& c : cases) {
        // A fresh document for each case, so the areas of one scan cannot enter the comparison of
        // the next.
        ListText list(text);
        EXPECT_EQ(list.document.scanAreas(c.start, c.end), c.names.size()) << c.start << " " << c.end;
        std::vector<std::string> names;
        for (auto* area = list.document.areas.first(); area;
             area = area->next)
            names.emplace_back(area->name);
        EXPECT_EQ(names, c.names) << c.start << " " << c.end;
    }
}

TEST(FileListDocumentTest, AreaAtAnOffset)
{
    ListText list("intro line\r\nArea: One\r\nA.ZIP1 x\r\nArea: Two\r\nB.ZIP1 y\r\n");
    EXPECT_EQ(list.document.areaAt(0), nullptr) << "no areas scanned yet";
    // Asserted rather than expected, since the loop below reads the name through the returned
    // pointer and would crash on null.
    ASSERT_EQ(list.document.scanAreas("Area: *", ""), 2u);
    struct Case {
        uint32_t offset;
        const char* name;
    };
    // The intro line takes 12 bytes, so "Area: One" starts at 12 and "Area: Two" at 33. Offset 30
    // is still in One and 34 already in Two. An offset before the first area gets that first area,
    // and one beyond the end of the text gets the last.
    const Case cases[] = {{0, "One"}, {12, "One"}, {30, "One"}, {34, "Two"}, {1000, "Two"}};
    for (const auto& c : cases)
        EXPECT_STREQ(list.document.areaAt(c.offset)->name, c.name) << c.offset;
}

// In a result text an area line belongs to its section: it is no entry's
// area in another section, before it or after it.
TEST(FileListDocumentTest, InAResultAnAreaIsOnlyOfItsOwnSection)
{
    // The literal is split after the last \xC4 because a hex escape takes every hex digit that
    // follows, and the A of "Area" is one.
    const std::string sections[] = {"BEE.ZIP 1k\r\n", "\xC4\xC4\xC4" "Area: Tools\r\nTOOL.ZIP 1k\r\n", "SEA.ZIP 1k\r\n"};
    ListText list(sections[0] + sections[1] + sections[2]);
    ASSERT_EQ(list.document.scanAreas("\xC4\xC4\xC4" "Area: *", ""), 1u);
    const uint32_t tools = uint32_t(sections[0].size()), sea = uint32_t(tools + sections[1].size());
    EXPECT_STREQ(list.document.areaAt(0)->name, "Tools") << "a list's entries before its first area are in it";
    uint32_t start = 0;
    // The sections cover the text without gaps: 0 to 12, 12 to 41 and 41 to 53. Once they are
    // there, areaAt(0) no longer falls forward to Tools, as it did just above.
    for (const std::string& section : sections) {
        list.document.resultSections.append(new ResultSection(nullptr, start, uint32_t(start + section.size())));
        start += uint32_t(section.size());
    }
    struct Case {
        uint32_t offset;
        const char* name;
    };
    // Offset 41 is both the end of the second section and the start of the third. It has no area,
    // so a section's end does not belong to it.
    for (const Case& c : {Case{0, nullptr}, Case{tools + 13, "Tools"}, Case{sea, nullptr}}) {
        const AreaMark* area = list.document.areaAt(c.offset);
        // A dash stands for "no area" on both sides, because a std::string cannot be built from a
        // null pointer.
        EXPECT_EQ(std::string(area ? area->name : "-"), std::string(c.name ? c.name : "-")) << c.offset;
    }
}

// The format is worked through letter by letter after the name. G reads the size, X passes over a
// word such as a date, and E passes over a unit, whether attached or standing apart. The bracketed
// set skips a marker like [5] or *new* and does nothing when there is none. What remains is the
// description.
TEST(FileListDocumentTest, ParsesEntriesByFormatString)
{
    struct Case {
        const char* text;
        uint32_t nameLength;
        const char* format;
        const char* fileName;
        uint32_t size;
        const char* description;
    };
    // Sizes come out in bytes: 12k is 12288, 3M is 3145728 and 2048b is 2048. A number ends at a
    // comma, so 5,248 gives 5. Without G in the format the size is 0. The 31-character name is cut
    // to 23, yet parsing goes on after the whole name, so its size is still found.
    const Case cases[] = {
        {"UTIL.ZIP 12k 01-02-95 [5] Disk tools\r\n", 8, "GX[[*]", "UTIL.ZIP", 12 * 1024, "Disk tools\r\n"},
        {"UTIL.ZIP 12k 01-02-95 *new* Disk tools\r\n", 8, "GX[[*]", "UTIL.ZIP", 12 * 1024, "Disk tools\r\n"},
        {"UTIL.ZIP 12k 01-02-95 Disk tools\r\n", 8, "GX[[*]", "UTIL.ZIP", 12 * 1024, "Disk tools\r\n"},
        {"UTIL.ZIP  12  KB  01-02-95  Disk tools\r\n", 8, "GEX", "UTIL.ZIP", 12 * 1024, " Disk tools\r\n"},
        {"BIG.ARJ 3M Big one\r\n", 7, "G", "BIG.ARJ", 3 * 1048576, "Big one\r\n"},
        {"BYTES.ZIP 2048b x\r\n", 9, "G", "BYTES.ZIP", 2048, "x\r\n"},
        {"2all.zip  12/15/2010 06:34 PM  11258 Bytes\r\n   2all v1.00\r\n", 8, "XXXGE", "2all.zip", 11258,
            "  2all v1.00\r\n"}, // one separator is passed over, further blanks stay
        {"BDSCPAT.LBR     5,248  06-07-93  There is a bug\r\n", 11, "GX", "BDSCPAT.LBR", 5, " There is a bug\r\n"},
        {"NAME.TXT\r\n", 8, "GX[[*]", "NAME.TXT", 0, ""},
        {"NAME.TXT 5\r\n", 8, "", "NAME.TXT", 0, "5\r\n"},
        {"A_VERY_LONG_FILE_NAME_OF_30.ZIP 1k x\r\n", 31, "G", "A_VERY_LONG_FILE_NAME_O", 1024, "x\r\n"},
    };
    for (const auto& c : cases) {
        char fileName[FileListDocument::FileNameCapacity + 1];
        // A start value that no case expects, so a size of 0 proves that parseEntry wrote it.
        uint32_t size = 99;
        const char* description = nullptr;
        FileListDocument::parseEntry(c.text, c.nameLength, c.format, fileName, size, description);
        EXPECT_STREQ(fileName, c.fileName) << c.text;
        EXPECT_EQ(size, c.size) << c.text;
        EXPECT_STREQ(description, c.description) << c.text;
    }
}

// The maximum counts columns over the whole text, with indentation and prefix included and line
// breaks left out. For "Disk tools" with a maximum of 10, two blanks and the two-character prefix
// leave six columns, hence "Disk t". Each of the lines "ab" and "cd" takes six, which uses up a
// maximum of 12.
TEST(FileListDocumentTest, FormatsDescriptionsWithinTheirLimits)
{
    struct Case {
        const char* source;
        int indent;
        const char* prefix;
        int maximum;
        std::string expected;
    };
    const std::string indent25(25, ' ');
    const Case cases[] = {
        {"Disk tools\r\n", 25, "+ ", 1000, indent25 + "+ Disk tools\r\n"},
        {"Disk tools\r\n   and more\r\n", 25, "+ ", 1000, indent25 + "+ Disk tools\r\n" + indent25 + "+ and more\r\n"},
        {"Disk tools", 2, "| ", 10, "  | Disk t\r\n"},            // 10 columns in all, then a line break
        {"ab\r\ncd\r\n", 2, "| ", 12, "  | ab\r\n  | cd\r\n"},     // the column count is never reset...
        {"ab\r\ncd\r\nef\r\n", 2, "| ", 12, "  | ab\r\n  | cd\r\n"}, // ...so the third line has no room
        {"xyz", 8, "+ ", 9, "\r\n"},      // neither indentation nor prefix fits below M - 1: the line is full
        {"xyz", 6, "+ ", 9, "      x\r\n"}, // the indentation fits, the prefix does not
        {"xyz", 0, "", 1000, "xyz"},
        {"", 25, "+ ", 1000, ""},
    };
    for (const auto& c : cases) {
        // The caller owns the returned array and must free it with delete[], which the unique_ptr
        // does here.
        std::unique_ptr<char[]> text(FileListDocument::formatDescription(c.source, c.indent, c.prefix, c.maximum));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text.get()), c.expected) << c.source << " / " << c.maximum;
    }

    // 2000 lines of 32 bytes make 64000 bytes before any indentation. The fixed capacity has to
    // stop the output here; the lower bound shows that the area is nearly filled and not given up
    // early.
    std::string huge;
    for (int i = 0; i < 2000; ++i)
        huge += "a rather long description line\r\n";
    std::unique_ptr<char[]> text(FileListDocument::formatDescription(huge.c_str(), 25, "+ ", 65535));
    EXPECT_LE(std::strlen(text.get()), FileListDocument::DescriptionCapacity - 1u);
    EXPECT_GT(std::strlen(text.get()), 32000u);
}

// Opening lists as the view and the search do, in a current directory of
// the test's own where archives are unpacked.
class FileListDocumentOpenTest : public ArchiveFixture {
protected:
    // Opens as a view does: a failure is shown in its box.
    std::FILE* openShown(FileListDocument& document)
    {
        // A failed open fills the Failure and shows nothing itself. showFailure is also called
        // after a successful open and then adds no box, which the tests expecting an empty record
        // depend on.
        Failure failure;
        std::FILE* file = document.open(*configuration, failure);
        showFailure(HWND_DESKTOP, failure);
        return file;
    }

    void SetUp() override
    {
        // The base comes first: it creates the working directory, enters it and sets the lock
        // directory and session log. Formats and strings must be registered before a test opens a
        // list, since unpacking and the message texts need them.
        ArchiveFixture::SetUp();
        bindArchiveFormats();
        registerStringTable();
        clearRecordedMessageBoxes();
        configuration = std::make_unique<Configuration>();
        fs::create_directories(directory.path / "lists");
        configuration->listDirectory = (directory.file("lists") + "/");
    }

    // Builds the definition the tests open, with the usual entry format and area mask. Marked is
    // always set, so that a test can see the document drop it from its own copy.
    static FileListDef listOf(const std::string& listFile, uint8_t flags = 0, const char* endMask = "")
    {
        FileListDef list("2:240/1", "Test", listFile.c_str(), "", "GX[[*]", "*Area: *", endMask);
        list.flags = flags | FileListDef::Marked;
        return list;
    }

    static std::vector<std::string> areaNames(const FileListDocument& document)
    {
        std::vector<std::string> names;
        for (auto* area = document.areas.first(); area; area = area->next)
            names.emplace_back(area->name);
        return names;
    }

    std::unique_ptr<Configuration> configuration;
};

// The second round differs only in the ScanAreas flag: areas are collected while opening when it
// is set, and the list stays empty otherwise.
TEST_F(FileListDocumentOpenTest, ABareNameIsLookedForInTheListDirectory)
{
    std::string path = directory.write("lists/FILES.BBS", "Area: Tools\r\nUTIL.ZIP 12k Disk tools\r\n");
    for (uint8_t flags : {uint8_t(0), uint8_t(FileListDef::ScanAreas)}) {
        FileListDocument document(listOf("FILES.BBS", flags));
        ASSERT_NE(openShown(document), nullptr);
        EXPECT_STREQ(document.path, path.c_str());
        EXPECT_EQ(document.def.flags & FileListDef::Marked, 0) << "the document's copy is unmarked";
        EXPECT_FALSE(document.isResult);
        EXPECT_FALSE(document.deleteOnClose);
        EXPECT_EQ(areaNames(document), (flags ? Names{"Tools"} : Names{}));
        document.buffer.updateFileSize();
        ASSERT_EQ(document.buffer.readForward(0), 1);
        EXPECT_STREQ(document.buffer.lineText(1), "UTIL.ZIP 12k Disk tools");
        document.close();
        EXPECT_TRUE(fs::exists(path)) << "a list the user named is never deleted";
    }
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(FileListDocumentOpenTest, AMissingListIsReported)
{
    // The message names the full path that was tried, and the failure gives one box only.
    FileListDocument document(listOf(directory.file("lists/NONE.BBS")));
    EXPECT_EQ(openShown(document), nullptr);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Datei Fehler...");
    EXPECT_EQ(boxes[0].text, "Die Datei \"" + directory.file("lists/NONE.BBS") + "\" existiert nicht!");
}

TEST_F(FileListDocumentOpenTest, AListThatMayNotBeReadIsReported)
{
    std::string path = directory.write("lists/LOCKED.BBS", "UTIL.ZIP 12k Disk tools\r\n");
    fs::permissions(path, fs::perms::none);
    // Root reads that one too, but not a sysctl that may only be written.
    if (geteuid() == 0)
        path = "/proc/sys/vm/drop_caches";
    // Tries the file directly first. Where the process can read it in spite of its permissions
    // there is nothing to test, so the test is skipped and not failed.
    if (std::FILE* readable = std::fopen(path.c_str(), "rb")) {
        std::fclose(readable);
        GTEST_SKIP() << path << " can be read here";
    }
    FileListDocument document(listOf(path));
    EXPECT_EQ(openShown(document), nullptr);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Message texts are held in code page 437, so the expected text with its umlaut has to be
    // converted from the UTF-8 of this source.
    EXPECT_EQ(boxes[0].text, utf8ToCp437("Konnte Datei \"" + path + "\" nicht öffnen!"));
}

TEST_F(FileListDocumentOpenTest, AListThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends.
    // Both must be refused before they are read. The symbolic link shows that the file behind a
    // link is what counts.
    const std::string fifo = directory.file("lists/FIFO.LST");
    ASSERT_TRUE(makeFifo(fifo));
    fs::create_symlink("/dev/zero", directory.file("lists/ZERO.LST"));
    for (const char* name : {"FIFO.LST", "ZERO.LST"}) {
        clearRecordedMessageBoxes();
        FileListDocument document(listOf(name));
        std::FILE* opened = nullptr;
        EXPECT_TRUE(endsWithoutWaitingOn(fifo, [&] { opened = openShown(document); })) << name;
        EXPECT_EQ(opened, nullptr) << name;
        auto boxes = recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << name;
        EXPECT_EQ(boxes[0].text, utf8ToCp437("Konnte Datei \"" + directory.file("lists/") + name + "\" nicht öffnen!"));
    }
}

TEST_F(FileListDocumentOpenTest, TwoZipListsOfTheSameMemberAreKeptApart)
{
    requirePrograms({"zip", "unzip"});
    // Packs text as the member FILES.BBS. It works inside the lists directory so that the member
    // is stored without a path. An existing archive is removed first, as zip would update it
    // instead of starting anew. The loose FILES.BBS goes afterwards, leaving only the archive to
    // open.
    auto pack = [&](const char* archive, const char* text) {
        fs::current_path(directory.path / "lists");
        directory.write("lists/FILES.BBS", text);
        fs::remove(archive);
        ASSERT_EQ(run("zip", {"-X", "-q", archive, "FILES.BBS"}), 0);
        fs::remove("FILES.BBS");
        fs::current_path(directory.path / "work");
    };
    // Measures and loads the file again on every call, so it shows what the document can read at
    // that moment and not what an earlier window held.
    auto firstLine = [](FileListDocument& document) {
        document.buffer.updateFileSize();
        return document.buffer.readForward(0) == 1 ? std::string(document.buffer.lineText(0)) : std::string();
    };
    pack("ONE.ZIP", "ONE.ZIP 1k from node one\r\n");
    pack("TWO.ZIP", "TWO.ZIP 2k from node two\r\n");
    // What an unclean end once left in the current directory is nobody's list now.
    directory.write("work/FILES.BBS", "STALE.ZIP 1k left behind\r\n");

    FileListDocument one(listOf("ONE.ZIP"));
    FileListDocument two(listOf("TWO.ZIP"));
    ASSERT_NE(openShown(one), nullptr);
    ASSERT_NE(openShown(two), nullptr);
    // Both archives hold a member of the same name, so the paths can differ only in their
    // directory. Each document unpacks into one of its own.
    EXPECT_STRNE(one.path, two.path);
    EXPECT_STREQ(fileNamePart(one.path), "FILES.BBS");
    EXPECT_EQ(firstLine(one), "ONE.ZIP 1k from node one");
    EXPECT_EQ(firstLine(two), "TWO.ZIP 2k from node two");

    // Closing one leaves the other's list whole.
    const std::string twoPath = two.path;
    one.close();
    EXPECT_EQ(firstLine(two), "TWO.ZIP 2k from node two");
    // Read by name as well, since an open handle could still deliver the text of a file that had
    // already been deleted.
    EXPECT_EQ(readWholeFile(twoPath), "TWO.ZIP 2k from node two\r\n");
    two.close();
    EXPECT_EQ(currentFiles(), Names{"FILES.BBS"}) << "both private directories are gone, the other file stays";
    EXPECT_EQ(readWholeFile("FILES.BBS"), "STALE.ZIP 1k left behind\r\n");

    // An archive updated meanwhile is shown as it is now.
    pack("ONE.ZIP", "NEW.ZIP 1k the new list of node one\r\n");
    FileListDocument again(listOf("ONE.ZIP"));
    ASSERT_NE(openShown(again), nullptr);
    EXPECT_EQ(firstLine(again), "NEW.ZIP 1k the new list of node one");
    EXPECT_TRUE(again.deleteOnClose);
    again.close();
    EXPECT_EQ(currentFiles(), Names{"FILES.BBS"});
    EXPECT_TRUE(fs::exists(directory.file("lists/ONE.ZIP")));
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(FileListDocumentOpenTest, AnIndexBesideAPackedListIsTheUsersAndStays)
{
    // NODE.ZIP holds NODE.TXT; the sysop saved a search as NODE.rsl beside it.
    requirePrograms({"zip", "unzip"});
    directory.write("lists/NODE.TXT", "UTIL.ZIP 12k Disk tools\r\n");
    fs::current_path(directory.path / "lists");
    ASSERT_EQ(run("zip", {"-X", "-q", "../work/NODE.ZIP", "NODE.TXT"}), 0);
    fs::current_path(directory.path / "work");
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one and the index would be empty.
    std::string index = directory.write("work/NODE.rsl", std::string("\x00\x01\x01\x00\x00\x00\x00\x00", 8));
    configuration->listDirectory = (directory.file("work") + "/");

    FileListDocument document(listOf("NODE.ZIP"));
    ASSERT_NE(openShown(document), nullptr);
    EXPECT_STREQ(fileNamePart(document.path), "NODE.TXT");
    // The index is looked for beside the archive, under the name of the unpacked list. It makes
    // the document a result, although the list itself lies in a private directory.
    EXPECT_TRUE(document.isResult);
    EXPECT_TRUE(document.deleteOnClose);
    document.close();
    // Upper case sorts before lower case here, so NODE.ZIP comes first.
    EXPECT_EQ(currentFiles(), (Names{"NODE.ZIP", "NODE.rsl"})) << "the unpacked list alone is gone";
    EXPECT_EQ(readWholeFile(index).size(), 8u);
}

TEST_F(FileListDocumentOpenTest, AFailedUnpackIsReportedOnce)
{
    // The archive is only a header with no usable contents. Its unpacking fails, and no second box
    // about a list that cannot be opened may follow.
    std::string path = directory.write("lists/BROKEN.LZH", lzhHeader("FILES.BBS", 2));
    FileListDocument document(listOf("BROKEN.LZH"));
    EXPECT_EQ(openShown(document), nullptr);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Fehler bei Entpacken des Archivs \"" + path + "\"!");
}

TEST_F(FileListDocumentOpenTest, ASearchResultIsToldByItsIndex)
{
    // The dot in the directory name checks that only the file's own extension is replaced when the
    // name of the index is formed.
    fs::create_directories(directory.path / "lists" / "dotted.dir");
    std::string text = "\xC4\xC4\xC4" "Area: Tools\r\nUTIL.ZIP 12k Disk tools\r\n"
                       "\xC4\xC4\xC4" "Area: Games\r\nGAME.ZIP 1k Fun\r\n";
    std::string result = directory.write("lists/dotted.dir/NODE.TXT", text);
    std::string index = directory.write("lists/dotted.dir/NODE.rsl", std::string("\x00\x01\x01\x00", 4));
    directory.write("lists/dotted.dir/OTHER.TXT", text);

    for (uint16_t scan : {uint16_t(1), uint16_t(0)}) {
        configuration->scanSearchResults = scan;
        // The end mask *Games* would cut into the second name if it were applied. Both names come
        // out whole, so the definition's masks are not used for a result. With scanSearchResults
        // at 0, even the ScanAreas flag collects nothing.
        FileListDocument document(listOf(result, FileListDef::ScanAreas, "*Games*"));
        ASSERT_NE(openShown(document), nullptr);
        EXPECT_TRUE(document.isResult);
        EXPECT_EQ(areaNames(document), (scan ? Names{"Tools", "Games"} : Names{})) << "result mask, no end mask";
    }
    FileListDocument plain(listOf(directory.file("lists/dotted.dir/OTHER.TXT")));
    ASSERT_NE(openShown(plain), nullptr);
    EXPECT_FALSE(plain.isResult);

    // A result handed over by the search goes with its index.
    FileListDocument handed(listOf(result));
    ASSERT_NE(openShown(handed), nullptr);
    // Opening sets this flag for unpacked lists; for a plain result the test sets it as the owner
    // would. Here the index is deleted too, unlike the one beside a packed list, which stays.
    handed.deleteOnClose = true;
    handed.close();
    EXPECT_FALSE(fs::exists(result));
    EXPECT_FALSE(fs::exists(index));
}

TEST_F(FileListDocumentOpenTest, AResultKnowsTheListsOfItsSections)
{
    // Two sections announced; the second is cut off inside its record.
    ByteBuilder index;
    index.u32(0x00010100).u32(2);
    // A record holds the strings in the order in which listOf passes them, with the flags byte
    // before the area masks. The start and end offsets of the section follow.
    index.str("2:240/5").str("Point 5").str("P5.ZIP").str("").str("GX[[*]").u8(0).str("*Area: *").str("");
    index.u32(0).u32(321);
    index.str("1:105/42").str("Bo");
    std::string result = directory.write("lists/FOUND.TXT", "UTIL.ZIP 12k Disk tools\r\n");
    directory.write("lists/FOUND.rsl", index.data());

    FileListDocument document(listOf(result));
    ASSERT_NE(openShown(document), nullptr);
    EXPECT_TRUE(document.isResult);
    // The incomplete record is dropped and the one before it kept, and the document still counts
    // as a result.
    ASSERT_EQ(document.resultSections.count(), 1u);
    auto* section = document.resultSections.first();
    ASSERT_TRUE(section->def);
    EXPECT_EQ(section->def->nodeAddress, "2:240/5");
    EXPECT_EQ(section->def->description, "Point 5");
    EXPECT_EQ(section->start, 0u);
    // Taken from the index as stored: the text itself has only 25 bytes, and the end is not
    // lowered to that.
    EXPECT_EQ(section->end, 321u);
}

} // namespace
