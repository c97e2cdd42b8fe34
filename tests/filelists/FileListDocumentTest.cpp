#include "filelists/FileListDocument.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A document reading a list file of the given text, as the view and the
// search see it after opening: measured, first window loaded.
class ListText {
public:
    explicit ListText(const std::string& text)
    {
        document.openFile = std::fopen(directory.write("FILES.BBS", text).c_str(), "rb");
        document.buffer.file = document.openFile;
        document.buffer.updateFileSize();
        document.buffer.readForward(0);
    }
    ~ListText() { std::fclose(document.openFile); }

    struct Entry {
        uint32_t nameLength;
        std::string text;
        uint32_t offset;
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries()
    {
        std::vector<Entry> found;
        auto area = std::make_unique<char[]>(FileListDocument::EntryCapacity);
        uint32_t line = 0;
        uint32_t offset = 0;
        while (uint32_t nameLength = document.nextEntry(line, area.get(), line, offset))
            found.push_back({nameLength, area.get(), offset});
        return found;
    }

    TempDirectory directory;
    FileListDocument document;
};

std::ostream& operator<<(std::ostream& out, const ListText::Entry& entry)
{
    return out << "{" << entry.nameLength << ", \"" << entry.text << "\", " << entry.offset << "}";
}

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
    ASSERT_GT(entryOffset + entry.size(), 65536u);

    ListText list(text);
    auto area = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    uint32_t next = 0;
    uint32_t offset = 0;
    EXPECT_EQ(list.document.nextEntry(0, area.get(), next, offset), 9u);
    EXPECT_EQ(std::string(area.get()), entry);
    EXPECT_EQ(offset, entryOffset);
    EXPECT_GT(list.document.buffer.windowStart, 0u) << "the walk moved to the next window";
    EXPECT_STREQ(list.document.buffer.lineText(next), "AFTER.ZIP  1k  After") << "in the new window";
    EXPECT_EQ(list.document.nextEntry(next, area.get(), next, offset), 9u);
    EXPECT_EQ(offset, text.size() - 22);
    EXPECT_EQ(list.document.nextEntry(next, area.get(), next, offset), 0u);
}

TEST(FileListDocumentTest, EntriesAreLimitedTo8000Bytes)
{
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
    const Case cases[] = {
        {"*Area: *", "", {"Utilities", "Games   (12 files) ---", longName.substr(0, 511)}},
        {"*Area: *", "*(*", {"Utilities", "Games", longName.substr(0, 511)}},
        {"*Area: *", "*never*", {"Utilities", "Games   (12 files) ---", longName.substr(0, 511)}},
        {"---*", "", {" Area: Games   (12 files) ---"}}, // the name begins right after the last matched character
        {"*AREA: *", "", {"capitals do not match"}},
    };
    for (const auto& c : cases) {
        ListText list(text);
        EXPECT_EQ(list.document.scanAreas(c.start, c.end), c.names.size()) << c.start << " " << c.end;
        std::vector<std::string> names;
        for (auto* area = static_cast<AreaMark*>(list.document.areas.first()); area;
             area = static_cast<AreaMark*>(area->next))
            names.emplace_back(area->name);
        EXPECT_EQ(names, c.names) << c.start << " " << c.end;
    }
}

TEST(FileListDocumentTest, AreaAtAnOffset)
{
    ListText list("intro line\r\nArea: One\r\nA.ZIP1 x\r\nArea: Two\r\nB.ZIP1 y\r\n");
    EXPECT_EQ(list.document.areaAt(0), nullptr) << "no areas scanned yet";
    ASSERT_EQ(list.document.scanAreas("Area: *", ""), 2u);
    struct Case {
        uint32_t offset;
        const char* name;
    };
    const Case cases[] = {{0, "One"}, {12, "One"}, {30, "One"}, {34, "Two"}, {1000, "Two"}};
    for (const auto& c : cases)
        EXPECT_STREQ(list.document.areaAt(c.offset)->name, c.name) << c.offset;
}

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
        uint32_t size = 99;
        const char* description = nullptr;
        FileListDocument::parseEntry(c.text, c.nameLength, c.format, fileName, size, description);
        EXPECT_STREQ(fileName, c.fileName) << c.text;
        EXPECT_EQ(size, c.size) << c.text;
        EXPECT_STREQ(description, c.description) << c.text;
    }
}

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
        std::unique_ptr<char[]> text(FileListDocument::formatDescription(c.source, c.indent, c.prefix, c.maximum));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text.get()), c.expected) << c.source << " / " << c.maximum;
    }

    std::string huge;
    for (int i = 0; i < 2000; ++i)
        huge += "a rather long description line\r\n";
    std::unique_ptr<char[]> text(FileListDocument::formatDescription(huge.c_str(), 25, "+ ", 65535));
    EXPECT_LE(std::strlen(text.get()), FileListDocument::DescriptionCapacity - 1u);
    EXPECT_GT(std::strlen(text.get()), 32000u);
}

} // namespace
