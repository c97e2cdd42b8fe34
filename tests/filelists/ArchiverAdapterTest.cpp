#include "ArchiveFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Archives made here by Debian's zip, arj and arc, beside the afl++-doc samples.
class ArchiverAdapterTest : public ArchiveFixture {
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        requirePrograms({"zip", "unzip", "arj", "arc", "unar", "bsdtar"});
        fs::create_directories(directory.path / "src" / "DIR");
        directory.write("src/FILES.BBS", "one\r\n");
        directory.write("src/Files.Txt", "two\r\n");
        directory.write("src/DIR/LIST.TXT", "three\r\n");
        directory.write("src/-d", "dash\r\n");
        fs::current_path(directory.path / "src");
        ASSERT_EQ(run("zip", {"-X", "-q", "t.zip", "FILES.BBS", "Files.Txt", "DIR/LIST.TXT", "--", "-d"}), 0);
        ASSERT_EQ(run("arj", {"a", "-y", "t.arj", "FILES.BBS", "Files.Txt", "DIR/LIST.TXT"}, "/dev/null"), 0);
        ASSERT_EQ(run("arc", {"a", "t.arc", "FILES.BBS", "Files.Txt"}, "/dev/null"), 0);
        fs::current_path(directory.path / "work");
        zip = directory.file("src/t.zip");
        arj = directory.file("src/t.arj");
        arc = directory.file("src/t.arc");
    }

    std::string zip, arj, arc;
};

TEST_F(ArchiverAdapterTest, ExtractsTheNamedMemberIntoTheCurrentDirectory)
{
    struct Case {
        const char* adapter;
        std::vector<std::string> words;
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"unzip.exe", {"-o", zip, "FILES.BBS"}, "FILES.BBS", "one\r\n"},
        {"unzip.exe", {"-o", zip, "DIR/LIST.TXT"}, "LIST.TXT", "three\r\n"},
        {"unzip.exe", {"-o", zip, "-d"}, "-d", "dash\r\n"},
        {"unarj.exe", {"e", arj, "Files.Txt"}, "Files.Txt", "two\r\n"},
        {"unarj.exe", {"e", arj, "DIR/LIST.TXT"}, "LIST.TXT", "three\r\n"},
        {"arc.exe", {"e", "o", arc, "Files.Txt"}, "Files.Txt", "two\r\n"},
        {"rar.exe", {"e", "-o+", sample("common/rar/small_archive.rar"), "limerick"}, "limerick", ""},
        {"zoo.exe", {"e", "O", sample("exotic/zoo/small_archive.zoo"), "limerick"}, "limerick", ""},
        {"lh2.exe", {"x", sample("exotic/lha/small_archive.lha"), "limerick", "/o"}, "limerick", ""},
        {"unarj.exe", {"e", sample("exotic/arj/small_archive.arj"), "limerick"}, "limerick", ""},
        {"unzip.exe", {"-o", sample("common/zip/small_archive.zip"), "limerick"}, "limerick", ""},
    };
    std::string firstLimerick;
    for (const auto& c : cases) {
        std::string label = std::string(c.adapter) + " " + c.words[c.words.size() - (c.words.back() == "/o" ? 2 : 1)];
        EXPECT_EQ(run(c.adapter, c.words), 0) << label;
        EXPECT_EQ(currentFiles(), Names{c.file}) << label << ": the member alone, no work directory left";
        std::string bytes = readWholeFile(c.file);
        if (c.bytes.empty()) {
            // The five samples hold the same limerick of 191 bytes.
            EXPECT_EQ(bytes.size(), 191u) << label;
            if (firstLimerick.empty())
                firstLimerick = bytes;
            EXPECT_EQ(bytes, firstLimerick) << label;
        } else {
            EXPECT_EQ(bytes, c.bytes) << label;
        }
        fs::remove(c.file);
    }
}

TEST_F(ArchiverAdapterTest, FailsWhenTheMemberDoesNotComeOut)
{
    struct Case {
        const char* adapter;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"unzip.exe", {"-o", zip, "MISSING.TXT"}},
        {"unzip.exe", {"-o", zip, "LIST.TXT"}}, // stored with its directory
        {"unzip.exe", {"-o", zip, "FILES.BB?"}},
        {"unarj.exe", {"e", arj, "LIST.TXT"}},
        {"unarj.exe", {"e", arj, "MISSING.TXT"}},
        {"arc.exe", {"e", "o", arc, "MISSING.TXT"}},
        {"rar.exe", {"e", "-o+", sample("common/rar/small_archive.rar"), "missing"}},
        {"zoo.exe", {"e", "O", sample("exotic/zoo/small_archive.zoo"), "missing"}},
        {"lh2.exe", {"x", sample("exotic/lha/small_archive.lha"), "missing", "/o"}},
        {"unzip.exe", {"-o", directory.file("src/none.zip"), "FILES.BBS"}},
        {"unzip.exe", {arc, "FILES.BBS"}}, // not a ZIP archive
        {"unzip.exe", {zip}},
    };
    for (const auto& c : cases) {
        EXPECT_NE(run(c.adapter, c.words), 0) << c.adapter << " " << c.words.back();
        EXPECT_EQ(currentFiles(), Names{}) << c.adapter << " " << c.words.back();
    }
}

TEST_F(ArchiverAdapterTest, ACorruptMemberLeavesTheOldFileAlone)
{
    // The members are stored, so their bytes stand in the archives as they are.
    for (const auto& archive : {zip, arj}) {
        std::string bytes = readWholeFile(archive);
        size_t at = bytes.find("one\r\n");
        ASSERT_NE(at, std::string::npos);
        bytes[at + 2] = 'E';
        directory.write(fs::path(archive).filename().string(), bytes);
    }
    directory.write("work/FILES.BBS", "old\r\n");
    EXPECT_NE(run("unzip.exe", {"-o", directory.file("t.zip"), "FILES.BBS"}), 0);
    EXPECT_NE(run("unarj.exe", {"e", directory.file("t.arj"), "FILES.BBS"}), 0);
    EXPECT_EQ(currentFiles(), Names{"FILES.BBS"});
    EXPECT_EQ(readWholeFile("FILES.BBS"), "old\r\n");
}

} // namespace
