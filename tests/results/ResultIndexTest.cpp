/*
 * Checks the binary index of a search result's sections by writing and reading it through
 * in-memory files. The expected bytes are built by section() from the same ListFields that fill
 * the list definitions, so the writer is compared with an independent description of the layout.
 * The reading tests cover the older layouts, data that ends early and counts that are too high.
 * The reader's return value and the sections it leaves in the index are checked separately,
 * because a failed read may still leave some.
 */
#include "results/ResultIndex.h"
#include "results/ResultSection.h"

#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ListFields {
    std::string node, description, listFile, member, format;
    uint8_t flags;
    std::string startMask, endMask;
};

// One section record in the layout of `version`, from the format table.
ByteBuilder& section(ByteBuilder& bytes, const ListFields& list, uint32_t start, uint32_t end, uint32_t version)
{
    bytes.str(list.node).str(list.description).str(list.listFile).str(list.member).str(list.format);
    // The layouts grew by steps: flags came with 0x10001 and the two masks with 0x10002. Version
    // 0, used here for an index without a version word, has neither.
    if (version >= 0x10001)
        bytes.u8(list.flags);
    if (version >= 0x10002)
        bytes.str(list.startMask).str(list.endMask);
    return bytes.u32(start).u32(end);
}

std::string written(const OwnedList<ResultSection>& index)
{
    char* data = nullptr;
    size_t size = 0;
    // The stream allocates and moves its buffer as it grows; data and size are reliable only after
    // fclose. The buffer then belongs to the caller, who copies it by size, as it contains zero
    // bytes, and frees it.
    std::FILE* file = open_memstream(&data, &size);
    EXPECT_EQ(writeResultIndex(index, file), 1);
    std::fclose(file);
    std::string bytes(data, size);
    std::free(data);
    return bytes;
}

int readFrom(const std::string& bytes, OwnedList<ResultSection>& index)
{
    // The cast is harmless because the stream is opened for reading only.
    std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    int result = readResultIndex(index, file);
    std::fclose(file);
    return result;
}

const ListFields listA{"2:240/5", "Point 5", "P5.ZIP", "FILES.BBS", "GX[[*]", 4, "*Area: *", " ---"};
// The empty masks matter for reading: a layout that stores them must replace the shell's start
// mask with an empty one, and a layout without them must leave it.
const ListFields listB{"1:105/42", "Boss", "C:\\LISTS\\BOSS.LST", "", "GEX", 2, "", ""};

// The caller takes ownership of the definition. The flags are a parameter of their own so that a
// test can add Marked to those of the list.
FileListDef* defOf(const ListFields& f, uint8_t flags)
{
    auto* def = new FileListDef(f.node.c_str(), f.description.c_str(), f.listFile.c_str(), f.member.c_str(),
        f.format.c_str(), f.startMask.c_str(), f.endMask.c_str());
    def->flags = flags;
    return def;
}

// The first list goes in with the Marked bit set and must be written with flags 4 alone. The
// section without a definition still gets a full record, with empty strings and flags 0, so that
// the count of 3 holds. The end 0x89ABCDEF needs all 32 bits, unsigned.
TEST(ResultIndexTest, WritesVersionCountAndFullRecordsUnmarked)
{
    OwnedList<ResultSection> index;
    index.append(new ResultSection(std::unique_ptr<FileListDef>(defOf(listA, 4 | FileListDef::Marked)), 0, 1234));
    index.append(new ResultSection(std::unique_ptr<FileListDef>(defOf(listB, 2)), 1234, 0x89ABCDEF));
    index.append(new ResultSection(nullptr, 5, 6));

    ByteBuilder expected;
    expected.u32(0x00010100).u32(3);
    section(expected, listA, 0, 1234, 0x10100);
    section(expected, listB, 1234, 0x89ABCDEF, 0x10100);
    section(expected, {"", "", "", "", "", 0, "", ""}, 5, 6, 0x10100);
    EXPECT_EQ(written(index), expected.data());
}

TEST(ResultIndexTest, ReadsEveryLayout)
{
    struct Case {
        const char* what;
        uint32_t version;
        bool hasVersionWord;
        ListFields expectedB; // fields the layout lacks keep the shell's values
    };
    const ListFields shellMasks{"", "", "", "", "", 0, "*Area: *", ""};
    const Case cases[] = {
        {"current", 0x10100, true, listB},
        {"with masks", 0x10002, true, listB},
        {"with flags", 0x10001, true, {listB.node, listB.description, listB.listFile, listB.member, listB.format, 2,
                                          shellMasks.startMask, ""}},
        {"without flags", 0x10000, true, {listB.node, listB.description, listB.listFile, listB.member, listB.format, 0,
                                             shellMasks.startMask, ""}},
        {"without version word", 0, false, {listB.node, listB.description, listB.listFile, listB.member, listB.format,
                                               0, shellMasks.startMask, ""}},
    };
    for (const Case& c : cases) {
        ByteBuilder bytes;
        if (c.hasVersionWord)
            bytes.u32(c.version).u32(2);
        else
            bytes.raw("RSL\x1A").u16(0xFFFF).u32(2); // first byte 'R' is above 32: count at offset 6
        section(bytes, listA, 10, 20, c.version);
        section(bytes, listB, 20, 30, c.version);

        OwnedList<ResultSection> index;
        ASSERT_EQ(readFrom(bytes.data(), index), 1) << c.what;
        ASSERT_EQ(index.count(), 2u) << c.what;
        // Checking the second section is enough to test the record length too: it comes out right
        // only if the reader consumed exactly the first record's fields for that layout.
        auto* second = index.last();
        EXPECT_EQ(second->start, 20u) << c.what;
        EXPECT_EQ(second->end, 30u) << c.what;
        ASSERT_TRUE(second->def);
        const FileListDef& def = *second->def;
        const ListFields got{def.nodeAddress, def.description, def.listFile, def.archiveMember, def.formatString,
            def.flags, def.areaStartMask, def.areaEndMask};
        const ListFields& e = c.expectedB;
        // All fields are joined into one string, so that a single mismatch shows the whole record.
        EXPECT_EQ(got.node + "|" + got.description + "|" + got.listFile + "|" + got.member + "|" + got.format + "|" +
                      std::to_string(got.flags) + "|" + got.startMask + "|" + got.endMask,
            e.node + "|" + e.description + "|" + e.listFile + "|" + e.member + "|" + e.format + "|" +
                std::to_string(e.flags) + "|" + e.startMask + "|" + e.endMask)
            << c.what;
    }
}

TEST(ResultIndexTest, AFailedReadKeepsTheSectionsBeforeIt)
{
    ByteBuilder bytes;
    // The count promises three sections but only two follow, so even the uncut data ends too
    // early.
    bytes.u32(0x10100).u32(3);
    section(bytes, listA, 0, 100, 0x10100);
    section(bytes, listB, 100, 200, 0x10100);
    const std::string whole = bytes.data();
    const struct {
        size_t cut;
        size_t sections;
        // A cut of 1 or 8 bytes damages only the second record's offsets, and the first section
        // stays. Keeping 9 bytes leaves one byte of the first record, keeping 4 leaves the version
        // word alone, and the last case is empty.
        int result;
    } cases[] = {{0, 2, 0}, {1, 1, 0}, {8, 1, 0}, {whole.size() - 9, 0, 0}, {whole.size() - 4, 0, 0},
        {whole.size(), 0, 0}};
    for (const auto& c : cases) {
        OwnedList<ResultSection> index;
        EXPECT_EQ(readFrom(whole.substr(0, whole.size() - c.cut), index), c.result) << c.cut;
        EXPECT_EQ(index.count(), c.sections) << c.cut;
    }

    // The same two records with a count of 2 read without failure, so it was the missing third
    // that failed above.
    ByteBuilder two;
    two.u32(0x10100).u32(2);
    section(section(two, listA, 0, 100, 0x10100), listB, 100, 200, 0x10100);
    OwnedList<ResultSection> index;
    EXPECT_EQ(readFrom(two.data(), index), 1);
    EXPECT_EQ(index.count(), 2u);
}

TEST(ResultIndexTest, MoreSectionsThanACatalogueHasListsIsCorrupt)
{
    // The smallest records: empty strings, flags, start and end.
    const ListFields empty{"", "", "", "", "", 0, "", ""};
    // 65535 is the highest count accepted and 65536 the first refused.
    for (uint32_t count : {65535u, 65536u, 1000000u}) {
        ByteBuilder bytes;
        bytes.u32(0x10100).u32(count);
        // For 65536 every promised record is present, so the refusal can only come from the count
        // and not from the data's end. For 1000000 the records stop at 65536, which keeps the test
        // small.
        for (uint32_t written = 0; written < std::min(count, 65536u); ++written)
            section(bytes, empty, written, written + 1, 0x10100);
        OwnedList<ResultSection> index;
        const bool possible = count <= 65535;
        EXPECT_EQ(readFrom(bytes.data(), index), possible ? 1 : 0) << count;
        EXPECT_EQ(index.count(), possible ? count : 0) << count << ": nothing is read of a corrupt index";
    }
}

} // namespace
