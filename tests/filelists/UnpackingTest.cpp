/*
 * Checks how a file list packed in an archive gets unpacked, from recognising the archive by its
 * signature to the error box shown on failure. The fixture gives each test a configuration and a
 * source folder; its helpers make archives with installed programs, or put shell scripts in the
 * archivers' place to see which words they receive. The unpacker is then run on a path buffer that
 * it rewrites to lead to the extracted list, while unpackedInto owns the private directory holding
 * that list. Relative names such as "private" or "out.log" mean the work folder, which has to be
 * the current directory whenever the unpacker runs.
 */
#include "filelists/Unpacking.h"

#include "ArchiveBytes.h"
#include "ArchiveFixture.h"

#include "base/StringHelpers.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "config/PackerDef.h"
#include "dialogs/ShowMessage.h"
#include "filelists/ChildSession.h"
#include "platform/dos/DosQueue.h"
#include "platform/pm/MessageBox.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class UnpackingTest : public ArchiveFixture {
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        bindArchiveFormats();
        registerStringTable();
        configuration = std::make_unique<Configuration>();
        // errorBoxText() expects one box at most, so boxes recorded by an earlier test in the same
        // process would be counted against this one.
        clearRecordedMessageBoxes();
        fs::create_directories(directory.path / "src");
    }

    // The format's number is the index into the packer list, so this holds only while the list
    // keeps its default order. The reference points into the configuration: a test that clears the
    // list has to copy what it needs first.
    const PackerDef& packer(ArchiveFormat format) const
    {
        return *configuration->packers.at(uint32_t(format));
    }

    // Makes an archive from files of the source folder with a Debian archiver.
    std::string make(const char* program, const std::string& archive, std::vector<std::string> words)
    {
        // The archiver runs inside src so that members are stored under their bare names. The way
        // back to work comes before the result is checked, so later relative paths are right even
        // when the archiver failed. The check is an EXPECT because an ASSERT returns without a
        // value, which a function returning a string does not allow.
        fs::current_path(directory.path / "src");
        int result = run(program, words, "/dev/null");
        fs::current_path(directory.path / "work");
        EXPECT_EQ(result, 0) << program << " " << archive;
        return directory.file("src/" + archive);
    }

    // Fake archivers in a folder of their own: each records its words and
    // its current directory, writes "from the archiver" into the member and
    // ends with the result code given.
    void useFakeArchivers(int resultCode)
    {
        fs::path tools = directory.path / "fake";
        fs::create_directories(tools);
        for (const char* name : {"unzip.exe", "unarj.exe", "rar.exe", "lh2.exe", "zoo.exe", "arc.exe"}) {
            std::ofstream script(tools / name);
            // The brackets keep the word borders visible when a word holds a space. The loop
            // leaves the last word in `last`; if that is /o, the member is the word before it:
            // with x A.LZH DIR/FILES.BBS /o there are 4 words, shift 2 drops two, and $1 is
            // DIR/FILES.BBS. Cutting up to the last slash then writes FILES.BBS into the current
            // directory.
            script << "#!/bin/sh\n"
                   << "printf '[%s]' \"$@\" > \"" << directory.file("words") << "\"\n"
                   << "for last; do :; done\n"
                   << "[ \"$last\" = /o ] && { shift $(($# - 2)); last=$1; }\n"
                   << "echo from the archiver > \"${last##*/}\"\n"
                   << "echo said to the log\n"
                   << "exit " << resultCode << "\n";
            script.close();
            fs::permissions(tools / name, fs::perms::owner_all);
        }
        setenv("ZARVO2_ARCHIVER_DIR", tools.c_str(), 1);
    }

    // The scripts write this file anew on each run, so it holds the words of the last archiver
    // only; a missing file means none has run.
    std::string recordedWords() const { return readWholeFile(directory.file("words")); }

    // The text of the only error box shown, or "" when none was.
    static std::string errorBoxText()
    {
        auto boxes = recordedMessageBoxes();
        if (boxes.empty())
            return "";
        // With more than one box the test fails here, but the text of the first is still returned.
        // A test that provokes several errors clears the record between them.
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Datei Fehler...");
        EXPECT_EQ(boxes[0].owner, HWND_DESKTOP);
        return boxes[0].text;
    }

    // The buffer behind `path` is both input and output: on success it names the unpacked list, on
    // failure it keeps the old path. Callers pass 256 bytes, since the new path can be longer than
    // the old one.
    bool unpack(char* path, const char* archiveMember = "")
    {
        FileListDef list("2:240/1", "Test", path, archiveMember, "GX[[*]", "*Area: *", "");
        Failure failure;
        const bool unpacked = unpackListFile(*configuration, path, list, unpackedInto, failure);
        // Shown without looking at the result, so a test can also check that a successful
        // unpacking brings no box.
        showFailure(HWND_DESKTOP, failure);
        return unpacked;
    }

    // The path the list at `archive` leads to after unpacking, inside its
    // private directory; "" when it failed.
    std::string unpackedPath(const std::string& archive, const char* archiveMember = "")
    {
        char path[256];
        copyBounded(path, archive.c_str(), 255);
        if (!unpack(path, archiveMember))
            return "";
        const std::string inside = unpackedInto ? unpackedInto->path() + "/" : "";
        // A find from the end that may only start at 0 is a test for a prefix. The private
        // directory has a different name each time, so it is replaced by a fixed word:
        // ".zarvo2-list.77-x/FILES.BBS" in the directory ".zarvo2-list.77-x" becomes
        // "<private>/FILES.BBS".
        return std::string(path).rfind(inside, 0) == 0 ? "<private>/" + std::string(path).substr(inside.size()) : path;
    }

    // The files of the private directory of the last unpacking.
    Names unpackedFiles() const
    {
        // Needs a directory in unpackedInto, so it may be called only after an archive was really
        // unpacked. The directory iterator gives no fixed order; sorting makes the names
        // comparable with a written list.
        Names names;
        for (const auto& entry : fs::directory_iterator(unpackedInto->path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<Configuration> configuration;
    // Owns the directory of the last unpacking: resetting it removes the directory with all that
    // is in it. Tests reset it between cases and then check that the work folder is as before.
    std::unique_ptr<PrivateDirectory> unpackedInto;
};

TEST_F(UnpackingTest, SignaturesAreFoundAtTheirOffsets)
{
    std::string lzh = lzhHeader("FILES.BBS", 1);
    struct Case {
        std::string bytes;
        ArchiveFormat format;
        bool matches;
    };
    // The near misses matter as much as the hits: three bytes of a ZIP signature are too few, a
    // ZIP record of another kind is not taken, and "-lh0-" counts only at its own offset, not at
    // 0. The ARC literal is split in two because the F of FILES.BBS would otherwise be read as a
    // further digit of the escape \x08.
    const Case cases[] = {
        {zipHeader("FILES.BBS"), ArchiveFormat::Zip, true},
        {"PK\x03", ArchiveFormat::Zip, false},
        {"PK\x05\x06 empty zip", ArchiveFormat::Zip, false},
        {lzh, ArchiveFormat::Lzh, true},
        {"-lh0- at offset 0", ArchiveFormat::Lzh, false},
        {rarHeaders("A"), ArchiveFormat::Rar, true},
        {zooHeaders("a"), ArchiveFormat::Zoo, true},
        {"\x1A\x08" "FILES.BBS", ArchiveFormat::Arc, true},
        {arjHeaders("A", 30), ArchiveFormat::Arj, true},
        {"FILES.BBS plain text\r\n", ArchiveFormat::Arj, false},
        {"", ArchiveFormat::Arc, false},
    };
    for (const auto& c : cases) {
        std::string path = directory.write("file", c.bytes);
        EXPECT_EQ(matchesSignature(packer(c.format), path.c_str()), c.matches) << c.bytes;
    }
    // A file that cannot be opened matches nothing, just as an empty one.
    EXPECT_FALSE(matchesSignature(packer(ArchiveFormat::Zip), directory.file("missing").c_str()));
    // A packer without a signature has zero bytes to compare, which would agree with every file;
    // it has to match none instead.
    PackerDef unsigned_("Kein", "x.exe", "", nullptr, 0, 0, nullptr, nullptr);
    EXPECT_FALSE(matchesSignature(unsigned_, directory.write("file", "anything").c_str()));
}

// The first bytes are read once for every packer; a signature far beyond
// them is still looked for in the file, and a file that ends before it is
// none of that packer's.
TEST_F(UnpackingTest, ASignatureFarIntoTheFileIsFoundWhereItStands)
{
    useFakeArchivers(0);
    const uint8_t far[] = {'F', 'A', 'R'};
    // The copy is made before the list is cleared, because packer() returns a reference to an
    // entry of that list. With the altered copy as the only packer, no other signature can claim
    // the file.
    auto* distant = new PackerDef(packer(ArchiveFormat::Zip));
    distant->signatureOffset = 9000;
    std::copy(std::begin(far), std::end(far), distant->signature);
    distant->signatureLength = 3;
    configuration->packers.clear();
    configuration->packers.append(distant);
    struct Case {
        std::string bytes;
        bool unpacked;
    };
    // The signature takes bytes 9000 to 9002. The second file is 9002 bytes long and ends one byte
    // too early; the third has all three letters, but they begin at 8999; the last has them at the
    // very start.
    const Case cases[] = {
        {std::string(9000, 'x') + "FAR and more", true},
        {std::string(9000, 'x') + "FA", false},
        {std::string(8999, 'x') + "FAR", false},
        {"FAR", false},
    };
    for (const auto& c : cases) {
        char path[256];
        copyBounded(path, directory.write("src/LIST.BBS", c.bytes).c_str(), 255);
        // A file that no packer recognises is a plain list and no failure: the call succeeds, no
        // private directory is made and the path stays as it was.
        EXPECT_TRUE(unpack(path, "FILES.BBS")) << c.bytes.size();
        EXPECT_EQ(unpackedInto != nullptr, c.unpacked) << c.bytes.size();
        EXPECT_EQ(fs::path(path).filename(), c.unpacked ? "FILES.BBS" : "LIST.BBS") << c.bytes.size();
        // Otherwise the check for a directory in the next case could see the one left by this
        // case.
        unpackedInto.reset();
    }
}

TEST_F(UnpackingTest, CommandLinesOfTheSixForms)
{
    struct Case {
        ArchiveFormat format;
        const char* text;
        Names words;
        const char* output;
    };
    // One path with a space in it serves all six forms. text() is the flat line, in which that
    // space looks like any other, while arguments() keeps the path as one word. The RAR form's
    // redirection shows in the text but is no argument; it is handed over as the output file, as
    // no shell is there to read it.
    const Case cases[] = {
        {ArchiveFormat::Zip, " -o /l/NEW BOX.ZIP FILES.BBS", {"-o", "/l/NEW BOX.ZIP", "FILES.BBS"}, ""},
        {ArchiveFormat::Arj, "e /l/NEW BOX.ZIP FILES.BBS", {"e", "/l/NEW BOX.ZIP", "FILES.BBS"}, ""},
        {ArchiveFormat::Rar, "e -o+ /l/NEW BOX.ZIP FILES.BBS > out.log", {"e", "-o+", "/l/NEW BOX.ZIP", "FILES.BBS"},
            "out.log"},
        {ArchiveFormat::Lzh, "x /l/NEW BOX.ZIP FILES.BBS /o", {"x", "/l/NEW BOX.ZIP", "FILES.BBS", "/o"}, ""},
        {ArchiveFormat::Zoo, "e O /l/NEW BOX.ZIP FILES.BBS", {"e", "O", "/l/NEW BOX.ZIP", "FILES.BBS"}, ""},
        {ArchiveFormat::Arc, "e o /l/NEW BOX.ZIP FILES.BBS", {"e", "o", "/l/NEW BOX.ZIP", "FILES.BBS"}, ""},
    };
    for (const auto& c : cases) {
        ArchiverCommandLine line =
            archiverCommandLine(c.format, packer(c.format).options.c_str(), "/l/NEW BOX.ZIP", "FILES.BBS");
        EXPECT_EQ(line.text(), c.text);
        EXPECT_EQ(line.arguments(), c.words) << c.text;
        EXPECT_EQ(line.outputFile(), c.output) << c.text;
    }
    // The double space in the options stays in the text and yields no empty word. The member name
    // holds spaces, a semicolon and a leading dash, and still stays a single word.
    ArchiverCommandLine options = archiverCommandLine(ArchiveFormat::Arj, "x  -y", "A.ARJ", "-d member; rm x");
    EXPECT_EQ(options.text(), "x  -y A.ARJ -d member; rm x");
    EXPECT_EQ(options.arguments(), (Names{"x", "-y", directory.file("work/A.ARJ"), "-d member; rm x"}))
        << "options split, names whole, a relative archive path made absolute";
}

TEST_F(UnpackingTest, EveryFormRunsItsProgramWithItsWords)
{
    useFakeArchivers(0);
    directory.write("work/NEW BOX.X", "archive");
    // The archive's path is absolute: the archiver runs in the directory it unpacks into.
    const std::string archive = "[" + directory.file("work/NEW BOX.X") + "]";
    struct Case {
        ArchiveFormat format;
        std::string words;
    };
    const Case cases[] = {
        {ArchiveFormat::Zip, "[-o]" + archive + "[DIR/FILES.BBS]"},
        {ArchiveFormat::Arj, "[e]" + archive + "[DIR/FILES.BBS]"},
        {ArchiveFormat::Rar, "[e][-o+]" + archive + "[DIR/FILES.BBS]"},
        {ArchiveFormat::Lzh, "[x]" + archive + "[DIR/FILES.BBS][/o]"},
        {ArchiveFormat::Zoo, "[e][O]" + archive + "[DIR/FILES.BBS]"},
        {ArchiveFormat::Arc, "[e][o]" + archive + "[DIR/FILES.BBS]"},
    };
    // Made by hand because the packers' own unpack function is called here directly, without
    // unpackListFile, which provides a private directory.
    fs::create_directory("private");
    for (const auto& c : cases) {
        const PackerDef& archiver = packer(c.format);
        EXPECT_TRUE(archiver.unpack("NEW BOX.X", "DIR/FILES.BBS", "private", archiver)) << archiver.name;
        EXPECT_EQ(recordedWords(), c.words) << archiver.name;
        EXPECT_EQ(readWholeFile("private/FILES.BBS"), "from the archiver\n") << archiver.name << ": made where it ran";
        // Without this, the next archiver could pass on the file its predecessor wrote.
        fs::remove("private/FILES.BBS");
    }
    EXPECT_EQ(readWholeFile("private/out.log"), "said to the log\n") << "the RAR form's output goes to its out.log";
    // The scripts ran in "private", so the work folder holds just the archive and that directory:
    // neither a member nor a log was made beside them.
    EXPECT_EQ(currentFiles(), (Names{"NEW BOX.X", "private"}));

    // The member name alone is under the limit; the whole line is not. Even with the relative
    // archive name it has 4 characters for the options, 9 for the archive, a space and 250 for the
    // member, 264 in all.
    std::string longName(250, 'n');
    EXPECT_FALSE(
        packer(ArchiveFormat::Zip).unpack("NEW BOX.X", longName.c_str(), "private", packer(ArchiveFormat::Zip)))
        << "a command line beyond 255 characters is not run";
}

TEST_F(UnpackingTest, ZipFirstMemberTakesTheArchivesPlaceInAPrivateDirectory)
{
    requirePrograms({"zip", "unzip"});
    directory.write("src/FILES.BBS", "UTIL.ZIP 12k Disk tools\r\n");
    directory.write("src/OTHER.TXT", "other\r\n");
    // The archive has two members and the unpacking names none, so the first one is the list;
    // OTHER.TXT must not turn up in the private directory.
    std::string zip = make("zip", "NEWBOX.ZIP", {"-X", "-q", "NEWBOX.ZIP", "FILES.BBS", "OTHER.TXT"});
    // A file of the member's name in the current directory is not the archive's: it is neither taken nor touched.
    directory.write("work/FILES.BBS", "already here\r\n");
    EXPECT_EQ(unpackedPath(zip), "<private>/FILES.BBS");
    // An ASSERT, as the following lines use the pointer.
    ASSERT_TRUE(unpackedInto);
    const std::string privateName = unpackedInto->path();
    EXPECT_EQ(privateName.rfind(".zarvo2-list." + std::to_string(getpid()) + "-", 0), 0u) << privateName;
    EXPECT_EQ(readWholeFile(privateName + "/FILES.BBS"), "UTIL.ZIP 12k Disk tools\r\n");
    EXPECT_EQ(unpackedFiles(), Names{"FILES.BBS"});
    EXPECT_EQ(currentFiles(), (Names{privateName, "FILES.BBS"}));
    EXPECT_EQ(readWholeFile("FILES.BBS"), "already here\r\n");
    EXPECT_EQ(errorBoxText(), "");

    // Unpacked again, into a directory of its own; each goes with its owner.
    std::unique_ptr<PrivateDirectory> first = std::move(unpackedInto);
    EXPECT_EQ(unpackedPath(zip), "<private>/FILES.BBS");
    ASSERT_TRUE(unpackedInto);
    EXPECT_NE(unpackedInto->path(), privateName);
    first.reset();
    EXPECT_EQ(currentFiles(), (Names{unpackedInto->path(), "FILES.BBS"}));
    unpackedInto.reset();
    EXPECT_EQ(currentFiles(), Names{"FILES.BBS"});
}

TEST_F(UnpackingTest, ZipHoldingAnArjIsUnpackedTwiceArjHoldingAZipOnce)
{
    requirePrograms({"zip", "unzip", "arj"});
    directory.write("src/FILES.BBS", "UTIL.ZIP 12k Disk tools\r\n");
    make("arj", "INNER.ARJ", {"a", "-y", "INNER.ARJ", "FILES.BBS"});
    std::string zip = make("zip", "OUTER.ZIP", {"-X", "-q", "OUTER.ZIP", "INNER.ARJ"});
    // The packers are gone through once, in the order of the list. OUTER.ZIP matches ZIP and the
    // path becomes INNER.ARJ; the pass goes on and reaches ARJ, which matches that file and leads
    // to FILES.BBS.
    EXPECT_EQ(unpackedPath(zip), "<private>/FILES.BBS");
    EXPECT_EQ(readWholeFile(unpackedInto->path() + "/FILES.BBS"), "UTIL.ZIP 12k Disk tools\r\n");
    EXPECT_EQ(unpackedFiles(), Names{"FILES.BBS"});
    EXPECT_EQ(currentFiles(), Names{unpackedInto->path()}) << "the ARJ extracted on the way is removed";

    unpackedInto.reset();
    fs::remove(directory.path / "src" / "FILES.BBS");
    directory.write("src/FILES.BBS", "UTIL.ZIP 12k Disk tools\r\n");
    make("zip", "INNER.ZIP", {"-X", "-q", "INNER.ZIP", "FILES.BBS"});
    std::string arj = make("arj", "OUTER.ARJ", {"a", "-y", "OUTER.ARJ", "INNER.ZIP"});
    // Here ZIP is tried on OUTER.ARJ and does not match, then ARJ yields INNER.ZIP. ZIP has had
    // its turn by then, so the inner archive itself is the result.
    EXPECT_EQ(unpackedPath(arj), "<private>/INNER.ZIP") << "ZIP comes before ARJ in the list: no second round";
    EXPECT_EQ(unpackedFiles(), Names{"INNER.ZIP"});
}

TEST_F(UnpackingTest, TheSamplesOfEveryFormatThroughTheirAdapters)
{
    requirePrograms({"unzip", "arj", "unar", "bsdtar"});
    struct Case {
        const char* sample;
        const char* member;
    };
    const Case cases[] = {
        {"common/zip/small_archive.zip", ""},
        {"exotic/arj/small_archive.arj", ""},
        {"common/rar/small_archive.rar", ""},
        {"exotic/zoo/small_archive.zoo", ""},
        {"exotic/lha/small_archive.lha", "limerick"}, // header level 2: only with the member named
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unpackedPath(sample(c.sample), c.member), "<private>/limerick") << c.sample;
        // The same member of 191 bytes is expected from every sample, so a cut or empty file shows
        // up whatever the format.
        EXPECT_EQ(fs::file_size(unpackedInto->path() + "/limerick"), 191u) << c.sample;
        unpackedInto.reset();
        EXPECT_EQ(currentFiles(), Names{}) << c.sample << ": nothing is left, the RAR form's out.log neither";
    }
}

TEST_F(UnpackingTest, FailuresShowTheUnpackError)
{
    // These archivers would succeed if they were started. A failure can therefore only come from
    // the checks made before, and the missing file of words proves that none ran.
    useFakeArchivers(0);
    std::string lzh = sample("exotic/lha/small_archive.lha");
    std::string zip = directory.write("src/A.ZIP", zipHeader("FILES.BBS"));
    struct Case {
        const char* label;
        std::string path;
        const char* member;
    };
    // Backslashes separate directories as slashes do: DIR\..\..\FILES.BBS goes down one, up one
    // and then up once more, out of the directory. The last case gives no member, so the name read
    // from the archive's own header has to pass the same check.
    const Case cases[] = {
        {"LZH header level 2 without a member name", lzh, ""},
        {"absolute member name", zip, "/etc/passwd"},
        {"member name with a drive", zip, "C:\\FILES.BBS"},
        {"member name climbing out", zip, "DIR\\..\\..\\FILES.BBS"},
        {"member name without a file name", zip, "DIR/"},
        {"member name from the archive climbing out", directory.write("src/B.ZIP", zipHeader("../FILES.BBS")), ""},
    };
    for (const auto& c : cases) {
        clearRecordedMessageBoxes();
        char path[256];
        copyBounded(path, c.path.c_str(), 255);
        EXPECT_FALSE(unpack(path, c.member)) << c.label;
        // The caller's path must still name the archive after a failure, not a file that was never
        // made.
        EXPECT_STREQ(path, c.path.c_str()) << c.label;
        EXPECT_EQ(errorBoxText(), "Fehler bei Entpacken des Archivs \"" + c.path + "\"!") << c.label;
        EXPECT_FALSE(fs::exists(directory.file("words"))) << c.label << ": no archiver ran";
    }

    EXPECT_EQ(currentFiles(), Names{}) << "no private directory is left";
    // Down into DIR and up again ends where it began, so the name is accepted, and this time the
    // archiver does run.
    EXPECT_EQ(unpackedPath(zip, "DIR/../FILES.BBS"), "<private>/FILES.BBS") << "a path that stays inside is fine";

    char path[256];
    copyBounded(path, directory.file("src/MISSING.ZIP").c_str(), 255);
    // A missing archive has a result of its own, found here by calling the extraction without a
    // member name.
    EXPECT_EQ(extractMember(packer(ArchiveFormat::Zip), path, nullptr, "."), ExtractNoArchive);
}

TEST_F(UnpackingTest, ANonZeroResultFailsAlthoughTheMemberWasWritten)
{
    useFakeArchivers(1);
    std::string zip = directory.write("src/A.ZIP", zipHeader("FILES.BBS"));
    // The script writes the member before it ends with 1, so the file exists at that moment. The
    // result code decides, not the presence of the file.
    EXPECT_EQ(unpackedPath(zip), "");
    EXPECT_EQ(readWholeFile(directory.file("words")).empty(), false) << "the archiver ran";
    EXPECT_EQ(errorBoxText(), "Fehler bei Entpacken des Archivs \"" + zip + "\"!");
    EXPECT_EQ(currentFiles(), Names{}) << "what it wrote goes with its directory";
}

TEST_F(UnpackingTest, AnotherExtractionHoldingTheQueueMakesThisOneFail)
{
    useFakeArchivers(0);
    HQUEUE held = 0;
    // An extraction needs this queue name for the notice that its archiver has ended. While the
    // test holds the name, the unpacker cannot get it and gives up before starting anything.
    ASSERT_EQ(DosCreateQueue(&held, QUE_LIFO, ChildSession::TerminationQueue), NO_ERROR);
    std::string zip = directory.write("src/A.ZIP", zipHeader("FILES.BBS"));
    EXPECT_EQ(unpackedPath(zip), "");
    EXPECT_EQ(errorBoxText(), "Fehler bei Entpacken des Archivs \"" + zip + "\"!");
    EXPECT_FALSE(fs::exists(directory.file("words"))) << "no archiver ran";

    // Also needed for the tests after this one: a queue left open would keep its name taken in
    // this process.
    DosCloseQueue(held);
    clearRecordedMessageBoxes();
    EXPECT_EQ(unpackedPath(zip), "<private>/FILES.BBS") << "free again once the other extraction ended";
}

// Kills the process group named in a file when the test has not called
// `done` within the time given, so a hang fails the test instead of blocking it.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::string pidFile)
        : thread([this, limit, pidFile] {
              std::unique_lock<std::mutex> hold(lock);
              // The condition is checked before the first wait as well, so a done() that comes
              // before this thread gets here is not missed, and a chance wake-up does not count as
              // the end.
              if (!finished.wait_for(hold, limit, [this] { return isDone; })) {
                  fired = true;
                  // Read only now, because the file is written by the program started after the
                  // watchdog. Text without a number gives 0, and kill() with 0 or -1 would hit the
                  // test's own group or every process within reach; hence the check for more than
                  // 1.
                  pid_t group = std::atoi(readWholeFile(pidFile).c_str());
                  if (group > 1)
                      kill(-group, SIGKILL);
              }
          })
    {
    }
    ~Watchdog() { done(); }

    // Returns whether the time was enough. It may be called again, as the destructor does: the
    // thread is joined by then and only the answer is given.
    bool done()
    {
        {
            // Held in a block of its own, since the waiting thread needs this lock to wake up and
            // joining it with the lock held would never end.
            std::lock_guard<std::mutex> hold(lock);
            isDone = true;
        }
        finished.notify_all();
        if (thread.joinable())
            thread.join();
        // Read without the lock, which is fine once the thread that writes it has been joined.
        return !fired;
    }

private:
    std::mutex lock;
    std::condition_variable finished;
    bool isDone = false;
    bool fired = false;
    // Declared last so that it is constructed last: the thread starts at once and uses the lock,
    // the condition and both flags, which have to exist by then.
    std::thread thread;
};

TEST_F(UnpackingTest, AnArchiverThatNeverEndsIsStoppedAndTheQueueIsFreeAgain)
{
    requirePrograms({"arj", "zip", "unzip"});
    // arj itself, configured with its own options: a first member named
    // "!/dev/zero" makes it read names from /dev/zero for ever.
    fs::create_directories(directory.path / "src" / "!" / "dev");
    directory.write("src/!/dev/zero", "LIST.TXT 1k hostile\r\n");
    std::string arj = make("arj", "HOSTILE.ARJ", {"a", "-y", "HOSTILE.ARJ", "./!/dev/zero"});
    std::string pidFile = directory.file("arj.pid");
    // The script notes its own process number and is then replaced by arj through exec, so the
    // number noted is that of arj. The watchdog uses it as the number of the process group.
    directory.write("direct-arj", "#!/bin/sh\necho $$ > '" + pidFile + "'\nexec arj \"$@\"\n");
    fs::permissions(directory.file("direct-arj"), fs::perms::owner_all);
    auto* arjPacker = configuration->packers.at(uint32_t(ArchiveFormat::Arj));
    arjPacker->program = directory.file("direct-arj");
    arjPacker->options = "e -y";
    // Three limits work together: the session is stopped after 1 second, the test accepts up to 15
    // seconds for the whole unpacking, and the watchdog steps in at 30 if the stopping itself
    // fails.
    setenv("ZARVO2_SESSION_TIMEOUT", "1", 1);

    auto started = std::chrono::steady_clock::now();
    Watchdog watchdog(std::chrono::seconds(30), pidFile);
    EXPECT_EQ(unpackedPath(arj), "");
    EXPECT_TRUE(watchdog.done()) << "the archiver was still running after 30 s";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
    EXPECT_EQ(errorBoxText(), "Fehler bei Entpacken des Archivs \"" + arj + "\"!");
    EXPECT_EQ(currentFiles(), Names{});
    // The environment outlasts the test, and the unpacking below should not be held to one second.
    unsetenv("ZARVO2_SESSION_TIMEOUT");

    clearRecordedMessageBoxes();
    directory.write("src/FILES.BBS", "UTIL.ZIP 12k Disk tools\r\n");
    std::string zip = make("zip", "NEWBOX.ZIP", {"-X", "-q", "NEWBOX.ZIP", "FILES.BBS"});
    EXPECT_EQ(unpackedPath(zip), "<private>/FILES.BBS") << "the queue is free for the next list";
}

TEST_F(UnpackingTest, TheRarLogNeverGoesIntoAFileTheProgramDidNotMake)
{
    requirePrograms({"unar"});
    std::string victim = directory.write("victim", "precious\r\n");
    // The link stands in the current directory under the very name the RAR form logs to. Were the
    // log opened there, the archiver's output would replace the text of the victim.
    fs::create_symlink(victim, "out.log");
    directory.write("work/FILES.BBS", "of the user\r\n");
    EXPECT_EQ(unpackedPath(sample("common/rar/small_archive.rar")), "<private>/limerick");
    EXPECT_EQ(fs::file_size(unpackedInto->path() + "/limerick"), 191u);
    // This out.log is a new file in the private directory, and it disappears with it; the link of
    // the same name in the work folder is checked on its own.
    EXPECT_EQ(unpackedFiles(), (Names{"limerick", "out.log"})) << "the log is made beside the list";
    EXPECT_TRUE(fs::is_symlink("out.log"));
    EXPECT_EQ(readWholeFile(victim), "precious\r\n");
    EXPECT_EQ(errorBoxText(), "");
    unpackedInto.reset();
    EXPECT_EQ(currentFiles(), (Names{"FILES.BBS", "out.log"}));

    // A regular out.log of the user in the current directory stays as it is.
    fs::remove("out.log");
    directory.write("work/out.log", "the user's log\r\n");
    EXPECT_EQ(unpackedPath(sample("common/rar/small_archive.rar")), "<private>/limerick");
    EXPECT_EQ(readWholeFile("out.log"), "the user's log\r\n");
}

} // namespace
