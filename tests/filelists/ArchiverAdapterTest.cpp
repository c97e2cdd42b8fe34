/*
 * Runs the archiver adapters, which carry names such as unzip.exe and unarj.exe, on real archives
 * and checks what they leave behind. SetUp builds small archives in "src", and the tests then work
 * in the empty "work" directory, so its full listing shows both the extracted member and any
 * leftovers. Adapters normally go through a child session by way of run; the names that might keep
 * an archiver running forever go through runAdapterWithin, which has a time limit. Loops remove
 * each extracted file, because the next case expects an empty directory.
 */
#include "ArchiveFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Archives made here by Debian's zip, arj and arc, beside the afl++-doc samples.
class ArchiverAdapterTest : public ArchiveFixture {
protected:
    // The base class must come first, since it creates "work" and sets the environment. The
    // archives are made from inside "src" so that members are stored under relative names such as
    // "DIR/LIST.TXT". A failed assertion here keeps the test body from running.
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
        // The "--" ends the options, so that "-d" is taken as a file name.
        ASSERT_EQ(run("zip", {"-X", "-q", "t.zip", "FILES.BBS", "Files.Txt", "DIR/LIST.TXT", "--", "-d"}), 0);
        ASSERT_EQ(run("arj", {"a", "-y", "t.arj", "FILES.BBS", "Files.Txt", "DIR/LIST.TXT"}, "/dev/null"), 0);
        ASSERT_EQ(run("arc", {"a", "t.arc", "FILES.BBS", "Files.Txt"}, "/dev/null"), 0);
        fs::current_path(directory.path / "work");
        zip = directory.file("src/t.zip");
        arj = directory.file("src/t.arj");
        arc = directory.file("src/t.arc");
    }

    // Full paths, so they still hold after the change from "src" to "work".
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
    // Members must be named as stored, but they come out without their directory: "DIR/LIST.TXT"
    // arrives as "LIST.TXT". The member "-d" must not be taken for an option. Rows with empty
    // bytes are the samples, which are compared with each other instead of with a given text.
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
        // The member is the last word, except for lh2.exe, where "/o" follows it.
        std::string label = std::string(c.adapter) + " " + c.words[c.words.size() - (c.words.back() == "/o" ? 2 : 1)];
        EXPECT_EQ(run(c.adapter, c.words), 0) << label;
        EXPECT_EQ(currentFiles(), Names{c.file}) << label << ": the member alone, no work directory left";
        std::string bytes = readWholeFile(c.file);
        if (c.bytes.empty()) {
            // The five samples hold the same limerick of 191 bytes.
            EXPECT_EQ(bytes.size(), 191u) << label;
            // The first sample extracted becomes the reference, so the later formats must yield
            // exactly the same bytes.
            if (firstLimerick.empty())
                firstLimerick = bytes;
            EXPECT_EQ(bytes, firstLimerick) << label;
        } else {
            EXPECT_EQ(bytes, c.bytes) << label;
        }
        // Needed for more than the listing: a file that is still there would make a later
        // extraction of the same name fail.
        fs::remove(c.file);
    }
}

TEST_F(ArchiverAdapterTest, FailsWhenTheMemberDoesNotComeOut)
{
    struct Case {
        const char* adapter;
        std::vector<std::string> words;
    };
    // Covers missing members, a bare name for a member stored in a directory, a pattern, a missing
    // archive, a wrong format and a call without a member.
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
        // Hidden names are listed too, so a temporary directory left after a failure is noticed.
        EXPECT_EQ(currentFiles(), Names{}) << c.adapter << " " << c.words.back();
    }
}

TEST_F(ArchiverAdapterTest, ACorruptMemberLeavesTheOldFileAlone)
{
    // The members are stored, so their bytes stand in the archives as they are.
    for (const auto& archive : {zip, arj}) {
        // Turns "one" into "onE" in a copy. The length stays the same, so the headers still fit
        // and only the member's checksum is wrong.
        std::string bytes = readWholeFile(archive);
        size_t at = bytes.find("one\r\n");
        ASSERT_NE(at, std::string::npos);
        bytes[at + 2] = 'E';
        // The copy goes to the top directory, outside "work", and the archives in "src" stay
        // intact.
        directory.write(fs::path(archive).filename().string(), bytes);
    }
    directory.write("work/FILES.BBS", "old\r\n");
    EXPECT_NE(run("unzip.exe", {"-o", directory.file("t.zip"), "FILES.BBS"}), 0);
    EXPECT_NE(run("unarj.exe", {"e", directory.file("t.arj"), "FILES.BBS"}), 0);
    EXPECT_EQ(currentFiles(), Names{"FILES.BBS"});
    EXPECT_EQ(readWholeFile("FILES.BBS"), "old\r\n");
}

TEST_F(ArchiverAdapterTest, TheListIsAPlainFileOfTheUserWhateverTheArchiveSays)
{
    // Set-user-id, or writable by all; as root also owned by someone else.
    fs::current_path(directory.path / "src");
    directory.write("src/SUID.TXT", "set uid\r\n");
    directory.write("src/WIDE.TXT", "wide open\r\n");
    // Only root may give files away, so other users run the test with their own files.
    if (geteuid() == 0) {
        ASSERT_EQ(chown("SUID.TXT", 1234, 1234), 0);
        ASSERT_EQ(chown("WIDE.TXT", 1234, 1234), 0);
    }
    // Comes after chown, which may clear the set-user-id bit.
    ASSERT_EQ(chmod("SUID.TXT", 04755), 0);
    ASSERT_EQ(chmod("WIDE.TXT", 0666), 0);
    // Unlike in SetUp there is no "-X", so the owner is stored along with the mode.
    ASSERT_EQ(run("zip", {"-q", "modes.zip", "SUID.TXT", "WIDE.TXT"}), 0) << "with the Unix extra fields";
    ASSERT_EQ(run("arj", {"a", "-y", "modes.arj", "SUID.TXT", "WIDE.TXT"}, "/dev/null"), 0);
    fs::current_path(directory.path / "work");

    // The mask can be read only by setting it, so it is put back at once.
    mode_t umaskNow = umask(0);
    umask(umaskNow);
    // A new file gets at most 0644, less what the mask takes away: 022 leaves 0644, 077 leaves
    // 0600. The modes stored in the archive, 04755 and 0666, must have no influence.
    const mode_t expected = 0644 & ~umaskNow;
    for (const char* adapter : {"unzip.exe", "unarj.exe"}) {
        // The third letter tells the adapters apart: "z" in unzip.exe, "a" in unarj.exe.
        std::string archive = directory.file(std::string("src/modes.") + (adapter[2] == 'z' ? "zip" : "arj"));
        for (const char* member : {"SUID.TXT", "WIDE.TXT"}) {
            std::string label = std::string(adapter) + " " + member;
            ASSERT_EQ(run(adapter, {"e", archive, member}), 0) << label;
            struct stat status;
            // Does not follow links, so a symbolic link would fail the check for a regular file.
            ASSERT_EQ(lstat(member, &status), 0) << label;
            EXPECT_TRUE(S_ISREG(status.st_mode)) << label;
            // The mask 07777 includes the set-user-id, set-group-id and sticky bits, which a
            // comparison of the permissions alone would miss.
            EXPECT_EQ(status.st_mode & 07777, expected) << label << std::oct << ": mode " << (status.st_mode & 07777);
            EXPECT_EQ(status.st_uid, geteuid()) << label;
            EXPECT_EQ(status.st_gid, getegid()) << label;
            EXPECT_EQ(status.st_nlink, 1u) << label;
            EXPECT_EQ(currentFiles(), Names{member}) << label;
            fs::remove(member);
        }
    }
}

TEST_F(ArchiverAdapterTest, NothingStandingUnderTheMembersNameIsReplaced)
{
    directory.write("victim", "the target of a link\r\n");
    struct Case {
        const char* adapter;
        std::vector<std::string> words;
    };
    // Two of the commands carry the overwrite word, "-o" or "o", and must still refuse.
    const Case cases[] = {
        {"unzip.exe", {"-o", zip, "FILES.BBS"}},
        {"unarj.exe", {"e", arj, "FILES.BBS"}},
        {"arc.exe", {"e", "o", arc, "FILES.BBS"}},
    };
    for (const auto& c : cases) {
        // What appeared since the caller looked: a file, a link, a directory.
        directory.write("work/FILES.BBS", "the sysop's own\r\n");
        EXPECT_NE(run(c.adapter, c.words), 0) << c.adapter;
        EXPECT_EQ(readWholeFile("FILES.BBS"), "the sysop's own\r\n") << c.adapter;
        fs::remove("FILES.BBS");

        // Both ends are checked: the link must remain a link, and its target must not be written
        // through it.
        fs::create_symlink(directory.file("victim"), "FILES.BBS");
        EXPECT_NE(run(c.adapter, c.words), 0) << c.adapter;
        EXPECT_TRUE(fs::is_symlink("FILES.BBS")) << c.adapter;
        EXPECT_EQ(readWholeFile(directory.file("victim")), "the target of a link\r\n") << c.adapter;
        // Removes the link itself and leaves the target for the next adapter.
        fs::remove("FILES.BBS");

        // A plain move onto a directory would put the file inside it and report success, hence the
        // check that it stays empty.
        fs::create_directory("FILES.BBS");
        EXPECT_NE(run(c.adapter, c.words), 0) << c.adapter;
        EXPECT_TRUE(fs::is_empty("FILES.BBS")) << c.adapter;
        EXPECT_EQ(currentFiles(), Names{"FILES.BBS"}) << c.adapter << ": no work directory left";
        fs::remove("FILES.BBS");
    }
}

TEST_F(ArchiverAdapterTest, NamesArjOrArcWouldReadAsListFilesOrPatternsNeverReachThem)
{
    // "!/dev/zero" makes arj read the names to extract from /dev/zero, forever.
    fs::create_directories(directory.path / "src" / "!" / "dev");
    directory.write("src/!/dev/zero", "LIST.TXT 1k hostile\r\n");
    directory.write("src/!FILES.TXT", "bang\r\n");
    fs::current_path(directory.path / "src");
    // The "./" keeps arj from reading these names as list files while it packs them.
    ASSERT_EQ(run("arj", {"a", "-y", "bang.arj", "./!/dev/zero", "./!FILES.TXT"}, "/dev/null"), 0);
    ASSERT_EQ(run("arc", {"a", "bang.arc", "!FILES.TXT"}, "/dev/null"), 0);
    fs::current_path(directory.path / "work");
    const std::string bangArj = directory.file("src/bang.arj");
    const std::string bangArc = directory.file("src/bang.arc");

    struct Case {
        const char* adapter;
        std::vector<std::string> words;
        const char* file; // extracted, or none
    };
    // A leading "!" alone is no reason to refuse: "!FILES.TXT" must come out of both archives. The
    // patterns would match members of the archives, so they fail only if they are not expanded.
    const Case cases[] = {
        {"unarj.exe", {"e", bangArj, "!/dev/zero"}, nullptr},
        {"unarj.exe", {"e", bangArj, "!FILES.TXT"}, "!FILES.TXT"},
        {"unarj.exe", {"e", arj, "FILES.BB?"}, nullptr},
        {"unarj.exe", {"e", arj, "*"}, nullptr},
        {"arc.exe", {"e", "o", bangArc, "!FILES.TXT"}, "!FILES.TXT"},
        {"arc.exe", {"e", "o", arc, "FILES.*"}, nullptr},
    };
    for (const auto& c : cases) {
        std::string label = std::string(c.adapter) + " " + c.words.back();
        int result = runAdapterWithin(std::chrono::seconds(20), c.adapter, c.words);
        // The value -1 stands for the time limit alone; an adapter that could not be started gives
        // -2. Stopping here avoids another wait of 20 seconds for each remaining case.
        ASSERT_NE(result, -1) << label << ": still running after 20 s";
        if (c.file) {
            EXPECT_EQ(result, 0) << label;
            EXPECT_EQ(currentFiles(), Names{c.file}) << label;
            EXPECT_EQ(readWholeFile(c.file), "bang\r\n") << label;
            fs::remove(c.file);
        } else {
            EXPECT_NE(result, 0) << label;
            EXPECT_EQ(currentFiles(), Names{}) << label;
        }
    }
}

} // namespace
