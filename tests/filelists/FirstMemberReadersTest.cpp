/*
 * Checks the functions that read the first member's name from an archive, for six formats. Each
 * reader is bound to the shared file handling of readFirstMember, so that all have one signature
 * and fit into tables. Built header bytes cover the limits and the truncated cases, and archives
 * made by real programs, together with stored samples, confirm the layouts.
 */
#include "filelists/FirstMemberReaders.h"

#include "ArchiveBytes.h"
#include "ArchiveFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Reader = bool (*)(const char*, char*);

// Passing the format's function as a template argument leaves a plain function pointer taking a
// path and a name buffer.
constexpr Reader Zip = readFirstMember<readZipMemberName>;
constexpr Reader Arj = readFirstMember<readArjMemberName>;
constexpr Reader Rar = readFirstMember<readRarMemberName>;
constexpr Reader Lzh = readFirstMember<readLzhMemberName>;
constexpr Reader Zoo = readFirstMember<readZooMemberName>;
constexpr Reader Arc = readFirstMember<readArcMemberName>;

struct Case {
    const char* label;
    Reader reader;
    std::string bytes;
    const char* name; // null: the read fails
};

// Writes each case's bytes to a file, since the readers take a path, and compares the outcome.
// After a failed read the name buffer is not checked, so its content is left open here.
void expectNames(const TempDirectory& directory, std::initializer_list<Case> cases)
{
    for (const auto& c : cases) {
        std::string path = directory.write("archive", c.bytes);
        // Room for 255 characters and the NUL, the longest name the readers accept. The preset
        // text cannot pass for a result.
        char name[256] = "unchanged";
        bool read = c.reader(path.c_str(), name);
        if (c.name) {
            EXPECT_TRUE(read) << c.label;
            EXPECT_STREQ(name, c.name) << c.label;
        } else {
            EXPECT_FALSE(read) << c.label;
        }
    }
}

TEST(FirstMemberReadersTest, ReadsTheFirstNameFromHeaderBytes)
{
    // The longest accepted name. It has to outlive the table, which keeps only a pointer to its
    // characters.
    std::string longName(255, 'N');
    TempDirectory directory;
    expectNames(directory, {
        {"ZIP first member", Zip, zipHeader("FILES.BBS", "x") + zipHeader("OTHER.TXT"), "FILES.BBS"},
        {"ZIP path kept", Zip, zipHeader("DIR/LIST.TXT"), "DIR/LIST.TXT"},
        {"ZIP 255 characters", Zip, zipHeader(longName), longName.c_str()},
        {"ARJ old fixed header", Arj, arjHeaders("FILES.BBS", 30), "FILES.BBS"},
        {"ARJ 2.50 fixed header", Arj, arjHeaders("FILES.BBS", 46), "FILES.BBS"},
        {"RAR file header after main header", Rar, rarHeaders("FILES.BBS"), "FILES.BBS"},
        {"RAR comment block skipped", Rar, rarHeaders("LIST.TXT", true), "LIST.TXT"},
        {"LZH level 0", Lzh, lzhHeader("FILES.BBS", 0), "FILES.BBS"},
        {"LZH level 1", Lzh, lzhHeader("FILES.BBS", 1), "FILES.BBS"},
        {"ZOO", Zoo, zooHeaders("files.bbs"), "files.bbs"},
        {"ARC", Arc, std::string("\x1A\x02") + "FILES.BBS" + std::string(1, '\0') + "rest", "FILES.BBS"},
    });
}

TEST(FirstMemberReadersTest, FailsOnLongNamesAndShortArchives)
{
    // One character too many: with its NUL it would need 257 bytes.
    std::string tooLong(256, 'N');
    std::string zip = zipHeader("FILES.BBS");
    std::string rar = rarHeaders("FILES.BBS");
    // Keeps the first 7 bytes and replaces the following 13-byte block with a header that gives
    // its size as 3. The header itself takes 7 bytes, so a reader stepping by that size would move
    // backwards.
    std::string brokenRar = rar.substr(0, 7) + ArchiveBytes().u16(0).u8(0x73).u16(0).u16(3).bytes + rar.substr(20);
    TempDirectory directory;
    expectNames(directory, {
        {"ZIP name of 256 characters", Zip, zipHeader(tooLong), nullptr},
        {"ZIP cut inside the name", Zip, zip.substr(0, zip.size() - 3), nullptr},
        {"ZIP shorter than its header", Zip, "PK\x03\x04", nullptr},
        {"ARJ cut inside the name", Arj, arjHeaders("FILES.BBS", 46).substr(0, 80), nullptr},
        {"ARJ name of 256 characters", Arj, arjHeaders(tooLong, 46), nullptr},
        {"RAR without a file header", Rar, rar.substr(0, 20), nullptr},
        {"RAR cut inside the name", Rar, rar.substr(0, rar.size() - 2), nullptr},
        {"RAR block shorter than its header", Rar, brokenRar, nullptr},
        {"LZH level 2", Lzh, lzhHeader("FILES.BBS", 2), nullptr},
        {"LZH cut inside the name", Lzh, lzhHeader("FILES.BBS", 1).substr(0, 25), nullptr},
        {"ZOO shorter than 80 bytes", Zoo, zooHeaders("a").substr(0, 60), nullptr},
        {"ARC without a NUL", Arc, "\x1A\x02" "FILES.BBS", nullptr},
        {"ARC name of 256 characters", Arc, "\x1A\x02" + tooLong + std::string(1, '\0'), nullptr},
    });
    char name[256];
    // A file that cannot be opened counts as a failed read, like a damaged one.
    EXPECT_FALSE(Zip(directory.file("missing.zip").c_str(), name));
}

// The afl++-doc samples and archives made by Debian's archivers.
class FirstMemberReadersRealTest : public ArchiveFixture {
};

TEST_F(FirstMemberReadersRealTest, ReadsRealArchives)
{
    requirePrograms({"zip", "arj", "arc"});
    directory.write("work/FILES.BBS", "one\r\n");
    directory.write("work/LATER.TXT", "two\r\n");
    // Two members go into each archive, so a reader that picked up the later name would be
    // noticed.
    ASSERT_EQ(run("zip", {"-X", "-q", "t.zip", "FILES.BBS", "LATER.TXT"}), 0);
    ASSERT_EQ(run("arj", {"a", "-y", "t.arj", "FILES.BBS", "LATER.TXT"}, "/dev/null"), 0);
    ASSERT_EQ(run("arc", {"a", "t.arc", "FILES.BBS", "LATER.TXT"}, "/dev/null"), 0);
    struct RealCase {
        Reader reader;
        std::string path;
        const char* name; // null: the read fails
    };
    // The names come back as stored, without a change of case. The LHA sample has to fail because
    // its header level is not supported.
    const RealCase cases[] = {
        {Zip, "t.zip", "FILES.BBS"},
        {Arj, "t.arj", "FILES.BBS"},
        {Arc, "t.arc", "FILES.BBS"},
        {Zip, sample("common/zip/small_archive.zip"), "limerick"},
        {Arj, sample("exotic/arj/small_archive.arj"), "limerick"},
        {Rar, sample("common/rar/small_archive.rar"), "limerick"},
        {Lzh, sample("exotic/lha/small_archive.lha"), nullptr}, // header level 2
        {Zoo, sample("exotic/zoo/small_archive.zoo"), "limerick"},
    };
    for (const auto& c : cases) {
        char name[256] = "";
        // A null name stands for an expected failure, so one comparison covers both outcomes
        // before the name is looked at.
        EXPECT_EQ(c.reader(c.path.c_str(), name), c.name != nullptr) << c.path;
        if (c.name) {
            EXPECT_STREQ(name, c.name) << c.path;
        }
    }
}

} // namespace
