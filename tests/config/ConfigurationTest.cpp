/*
 * Pins down the configuration's data in memory: the defaults, the copying of its lists, the
 * built-in packers and the fixed-width lines in which entries are shown. The lists are chains of
 * entries reached through `first`, `at` and `next`; the tests fill them, copy the whole and
 * compare both sides, in the end by writing each to a file. Packers take their unpacking routines
 * from a binding that outlives a single configuration, so the test that sets one also clears it.
 */
#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/FileListDef.h"
#include "config/PackerDef.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

TEST(ConfigurationTest, FreshConfigurationHoldsTheDefaults)
{
    Configuration config;
    EXPECT_EQ(config.fileLists.count(), 0u);
    EXPECT_EQ(config.akas.count(), 0u);
    EXPECT_EQ(config.autoRequests.count(), 0u);
    EXPECT_EQ(config.packers.count(), 6u);
    EXPECT_EQ(config.outboundPath, "D:\\MD\\NETMAIL\\");
    EXPECT_EQ(config.listDirectory, "D:\\MD\\FILELIST\\");
    EXPECT_EQ(config.rescanSemaphorePath, "D:\\MD\\NETMAIL\\RESCAN.NOW");
    EXPECT_EQ(config.userName, "Egon Platzhalter");
    EXPECT_EQ(config.fontFace, "system monospaced");
    EXPECT_EQ(config.busyFlagExtension, "BSY");
    EXPECT_EQ(config.filesBbsName, "FILES.BBS");
    EXPECT_EQ(config.unsecureInboundPath, "D:\\");
    EXPECT_EQ(config.secureInboundPath, "D:\\");
    EXPECT_EQ(config.filesBbsPrefix, "+ ");
    EXPECT_EQ(config.filesBbsIndent, 25);
    EXPECT_EQ(config.filesBbsDescriptionLength, 1000);
    EXPECT_EQ(config.fontHeight, 10);
    EXPECT_EQ(config.netmailAttributes, 0x70082u);
    EXPECT_EQ(config.flowFileKind, 2);
    // The kind counts from 1 and the letters are indexed from 0: the default 2 picks the letter at
    // index 1, 'D'.
    EXPECT_EQ(Configuration::flowFileLetters[config.flowFileKind - 1], 'D');
    EXPECT_EQ(config.useRescanSemaphore, 1);
    EXPECT_EQ(config.binkleyOutbound, 0);
    EXPECT_EQ(config.useBusyFlags, 0);
    EXPECT_EQ(config.scrollTracking, 0);
    EXPECT_EQ(config.scanSearchResults, 1);
    EXPECT_EQ(config.fontCodePage, 0u);
    EXPECT_EQ(config.activationOnly, 1);
    EXPECT_EQ(config.autoRequestAtStart, 0);
    EXPECT_EQ(config.modified, 0u);
    EXPECT_EQ(config.formatVersion, 0u);
}

// What the other threads read is a copy: every entry its own, the
// catalogue's unmarked, and written it gives the file the original gives.
TEST(ConfigurationTest, ACopyHoldsCopiesOfEverySetting)
{
    Configuration config;
    auto* list = new FileListDef("2:240/5", "Box", "BOX.LST", "", "GX[[*]", "*Area: *", "");
    // One flag that a copy drops and one that it keeps, so that clearing both or neither would
    // fail.
    list->flags = FileListDef::Marked | FileListDef::ScanAreas;
    config.fileLists.append(list);
    config.akas.append(new AkaEntry("2:240/1"));
    config.autoRequests.append(new AutoRequestDef("2:240/5", "FILES", "files.ref", 7));
    config.outboundPath = "/fido/out/";
    config.flowFileKind = Configuration::HoldFlow;
    config.packers.first()->program = "/usr/bin/unzip";

    const Configuration copy(config);
    ASSERT_EQ(copy.fileLists.count(), 1u);
    // Different addresses show that the entries themselves were copied. Shared ones would let one
    // thread change what another is reading.
    EXPECT_NE(copy.fileLists.first(), config.fileLists.first());
    EXPECT_EQ(copy.fileLists.first()->flags, FileListDef::ScanAreas);
    EXPECT_NE(copy.packers.first(), config.packers.first());
    // Changing the original afterwards shows that the text is not shared either. The old value is
    // put back below, since the two files could not match otherwise.
    config.packers.first()->program = "changed";
    EXPECT_EQ(copy.packers.first()->program, "/usr/bin/unzip");

    std::string written[2];
    Configuration* both[] = {&config, const_cast<Configuration*>(&copy)};
    config.packers.first()->program = "/usr/bin/unzip";
    for (int i = 0; i < 2; ++i) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(writeConfiguration(*both[i], file), 1);
        std::rewind(file);
        // `c` is an int so that a byte of 0xFF is not taken for the end of the file.
        for (int c; (c = std::fgetc(file)) != EOF;)
            written[i] += char(c);
        std::fclose(file);
    }
    // Two empty files would be equal as well, so the first must hold something.
    EXPECT_FALSE(written[0].empty());
    EXPECT_EQ(written[1], written[0]);
}

TEST(ConfigurationTest, BuiltInPackersInDetectionOrder)
{
    struct Row {
        const char* name;
        const char* program;
        const char* options;
        std::string signature;
        int32_t offset;
    };
    // Signatures are given with their length because a byte may be zero: the seven bytes of the
    // RAR row end in one, and a string built without the length would stop after six. The LZH row
    // is the one whose signature does not stand at the start but at offset 2, the third byte.
    const Row rows[] = {
        {"ZIP Packer", "unzip.exe", "", std::string("\x50\x4B\x03\x04", 4), 0},
        {"ARJ Packer", "unarj.exe", "e", std::string("\x60\xEA", 2), 0},
        {"RAR Packer", "rar.exe", "e", std::string("\x52\x61\x72\x21\x1A\x07\x00", 7), 0},
        {"LZH Packer", "lh2.exe", "x", std::string("\x2D\x6C\x68", 3), 2},
        {"ZOO Packer", "zoo.exe", "e", std::string("\x5A\x4F\x4F", 3), 0},
        {"ARC Packer", "arc.exe", "e", std::string("\x1A", 1), 0},
    };
    Configuration config;
    auto* packer = config.packers.first();
    // Walks rows and packers in step. A list that is too short stops at the null check, one that
    // is too long is caught after the loop.
    for (const auto& row : rows) {
        ASSERT_NE(packer, nullptr);
        EXPECT_EQ(packer->name, row.name);
        EXPECT_EQ(packer->program, row.program);
        EXPECT_EQ(packer->options, row.options);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(packer->signature), packer->signatureLength), row.signature)
            << row.name;
        EXPECT_EQ(packer->signatureOffset, row.offset);
        packer = packer->next;
    }
    EXPECT_EQ(packer, nullptr);
}

// Does no work: the test below binds it and compares its address without calling it.
bool readNothing(const char*, char*)
{
    return false;
}

// Bound together with `readNothing`, and likewise only compared by address.
bool unpackNothing(const char*, const char*, const char*, const PackerDef&)
{
    return false;
}

TEST(ConfigurationTest, BoundArchiveRoutinesReachNewConfigurationsAndCopies)
{
    // Bound before the configuration is built, because its packers receive the routines while they
    // are being set up.
    bindArchiveFormat(ArchiveFormat::Lzh, readNothing, unpackNothing);
    Configuration config;
    // Packers are counted from 0 in detection order, so 3 is the fourth, LZH.
    auto* lzh = config.packers.at(3);
    EXPECT_EQ(lzh->readFirstMember, &readNothing);
    EXPECT_EQ(lzh->unpack, &unpackNothing);
    PackerDef copy(*lzh);
    EXPECT_EQ(copy.unpack, &unpackNothing);
    EXPECT_EQ(copy.program, "lh2.exe");
    EXPECT_EQ(copy.signatureOffset, 2);
    EXPECT_EQ(config.packers.at(0)->unpack, nullptr);
    // The binding would otherwise last beyond this test and reach configurations built by later
    // ones in the same process.
    bindArchiveFormat(ArchiveFormat::Lzh, nullptr, nullptr);
}

TEST(ConfigurationTest, PackerSignatureLongerThanItsFieldIsRefused)
{
    // Longer than both lengths tried below, so that neither constructor is told to read past its
    // end.
    const uint8_t bytes[30] = {1, 2, 3};
    // A signature of 22 bytes is not cut to fit but dropped, leaving length 0; 21 bytes are the
    // most that fit.
    PackerDef tooLong("X", "x.exe", "", bytes, 22, 0, nullptr, nullptr);
    EXPECT_EQ(tooLong.signatureLength, 0);
    PackerDef longest("X", "x.exe", "", bytes, 21, 0, nullptr, nullptr);
    EXPECT_EQ(longest.signatureLength, 21);
    EXPECT_EQ(longest.signature[2], 3);
}

TEST(FileListDefTest, CopyStartsUnmarkedAndKeepsTheRest)
{
    // All the texts differ, so a copy that mixed up two fields would show.
    FileListDef original("2:240/5", "Box", "box.zip", "FILES.BBS", "GX[[*]", "*Area: *", "*End*");
    original.flags = FileListDef::Marked | FileListDef::UseUnsecureInbound | FileListDef::ScanAreas;
    FileListDef copy(original);
    EXPECT_EQ(copy.flags, FileListDef::UseUnsecureInbound | FileListDef::ScanAreas);
    EXPECT_EQ(copy.nodeAddress, "2:240/5");
    EXPECT_EQ(copy.description, "Box");
    EXPECT_EQ(copy.listFile, "box.zip");
    EXPECT_EQ(copy.archiveMember, "FILES.BBS");
    EXPECT_EQ(copy.formatString, "GX[[*]");
    EXPECT_EQ(copy.areaStartMask, "*Area: *");
    EXPECT_EQ(copy.areaEndMask, "*End*");
}

TEST(FileListDefTest, StandardEntries)
{
    // The caller owns the entries these functions return, hence the `unique_ptr`.
    std::unique_ptr<FileListDef> shell(FileListDef::newShell());
    EXPECT_EQ(shell->nodeAddress, "");
    EXPECT_EQ(shell->areaStartMask, "*Area: *");
    EXPECT_EQ(shell->flags, 0);
    std::unique_ptr<FileListDef> fresh(FileListDef::newDefaultEntry());
    // The columns are 21, 51, 21, 21 and 10 characters wide. "Neue Box" has 8, so 43 blanks follow
    // it, and the empty archive member leaves 21 blanks.
    EXPECT_EQ(fresh->displayLine(FileListDef::AllColumns),
        std::string("2:9999/999           ") + "Neue Box" + std::string(43, ' ') + "newbox.zip           "
            + std::string(21, ' ') + "GX[[*]    ");
    EXPECT_EQ(fresh->areaStartMask, "*Area: *");
}

TEST(FileListDefTest, DisplayLineColumns)
{
    const std::string list40(40, 'L');
    FileListDef list("2:240/5", "Box", list40.c_str(), "", "FORMATSTRING12", "", "");
    struct Case {
        unsigned columns;
        std::string expected;
    };
    // A text cut to its column keeps the separating blank: 40 letters in the list file column of
    // 21 give 20 and a blank. The format column comes last and has no such blank, so its 14
    // characters are cut to a full 10.
    const Case cases[] = {
        {FileListDef::NodeColumn | FileListDef::DescriptionColumn,
            "2:240/5" + std::string(14, ' ') + "Box" + std::string(48, ' ')},
        {FileListDef::ListFileColumn, std::string(20, 'L') + " "},
        {FileListDef::FormatColumn, "FORMATSTRI"},
        {FileListDef::ArchiveMemberColumn, std::string(21, ' ')},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.displayLine(c.columns), c.expected) << c.columns;
    // Short, empty and overlong texts all leave the widths as they are, so the line has 124
    // characters.
    EXPECT_EQ(list.displayLine(FileListDef::AllColumns).size(), 21u + 51 + 21 + 21 + 10);
}

TEST(AutoRequestDefTest, DisplayLineRunsOnAndStopsAtTheListBoxWidth)
{
    AutoRequestDef request("2:240/5", "FILES", "C:\\REF.TXT", 7);
    // The address and the name are padded to 15 each, the number to 8 and the path to 40.
    EXPECT_EQ(request.displayLine(), "2:240/5        FILES          7       C:\\REF.TXT" + std::string(30, ' '));
    // Texts longer than these columns are not cut but push the rest along: 20 characters of
    // address and 17 of name run together, -1 fills its 8, and the path starts at position 45,
    // counted from 0.
    AutoRequestDef wide("21:1/100.12345678901", "FILESFILESFILES12", "C:\\REF", -1);
    EXPECT_EQ(wide.displayLine().substr(0, 46), "21:1/100.12345678901FILESFILESFILES12-1      C");
    const std::string longPath(255, 'p');
    // With this path the columns would come to 15 + 15 + 8 + 255 = 293 characters, so here the
    // limit on the whole line has to cut.
    AutoRequestDef tooWide("2:240/5", "FILES", longPath.c_str(), 7);
    EXPECT_EQ(tooWide.displayLine().size(), AutoRequestDef::displayLineLength);
}

} // namespace
