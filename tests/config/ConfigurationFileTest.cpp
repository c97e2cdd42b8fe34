/*
 * Tests loading and saving of the configuration file, byte for byte and in its older layouts. One
 * sample is kept twice, as settings put into a Configuration and as file bytes built by hand, so
 * saving is checked against the bytes and loading against the settings. Further tests cover cut or
 * overlong data, files that are no regular files, saves that fail, links, and two processes saving
 * at once. A save either replaces the whole file or leaves the previous one, and the checking
 * variant also reports a file changed since this Configuration last read or saved it.
 */
#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/FileListDef.h"
#include "config/PackerDef.h"

#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"
#include "support/TempDirectory.h"
#include "support/TwoProcesses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The settings of one sample configuration, as the file table lists them.
struct ListSample {
    const char* node;
    const char* description;
    const char* file;
    const char* member;
    const char* format;
    uint8_t flags;
    const char* startMask;
    const char* endMask;
};
// The first list has masks other than the defaults and the second has the default ones, no flags
// and no archive member. Loading an old layout must therefore replace the first one's masks by
// defaults, which shows that they were not read.
const ListSample sampleLists[] = {
    {"2:240/5", "Box Eins", "BOX1.ZIP", "FILES.BBS", "GX[[*]", FileListDef::UseUnsecureInbound | FileListDef::ScanAreas,
        "*Area *", "*End*"},
    {"1:105/3", "Box Zwei", "C:\\LISTS\\B2.LST", "", "GX", 0, "*Area: *", ""},
};
const char* const sampleAkas[] = {"2:240/5.7", "21:1/100.3@fsxnet"};
// One row for each packer a fresh Configuration already holds, in the same order.
const char* const samplePackers[6][2] = {
    {"unzip2", "-q"}, {"unarj", "x"}, {"unrar", "x"}, {"lha", "xq"}, {"zoo2", "x"}, {"arc2", "x"}};
struct AutoRequestSample {
    const char* node;
    const char* name;
    const char* reference;
    int32_t days;
};
const AutoRequestSample sampleAutoRequests[] = {
    {"2:240/5", "FILES", "C:\\FIDO\\LISTS\\BOX1.ZIP", 7},
    {"1:105/3", "ALLFILES", "C:\\REF", -2},
};

// Expects a fresh Configuration: lists, addresses and requests are appended, so a second call
// would double them.
void fillSample(Configuration& config)
{
    for (const auto& sample : sampleLists) {
        auto* list = new FileListDef(sample.node, sample.description, sample.file, sample.member, sample.format,
            sample.startMask, sample.endMask);
        list->flags = sample.flags;
        config.fileLists.append(list);
    }
    // The mark is set in memory but is not in the sample's flags, from which the expected file is
    // built. A save that wrote it would differ in the first list's flags byte.
    config.fileLists.first()->flags |= FileListDef::Marked;
    for (const char* aka : sampleAkas)
        config.akas.append(new AkaEntry(aka));
    int index = 0;
    // The packers are changed in place, not appended, since the file holds no count for them.
    for (PackerDef* node = config.packers.first(); node; node = node->next, ++index) {
        node->program = samplePackers[index][0];
        node->options = samplePackers[index][1];
    }
    for (const auto& sample : sampleAutoRequests)
        config.autoRequests.append(new AutoRequestDef(sample.node, sample.name, sample.reference, sample.days));
    // From here on each value differs from the default in defaultFile, so a setting that is not
    // saved or not read back cannot go unnoticed.
    config.outboundPath = "C:\\FIDO\\OUT\\";
    config.listDirectory = "C:\\FIDO\\LISTS\\";
    config.userName = "Fritz Sysop";
    config.reservedText = "opaque";
    config.binkleyOutbound = 1;
    config.useRescanSemaphore = 0;
    config.rescanSemaphorePath = "C:\\FIDO\\RESCAN.NOW";
    config.fontFace = "Courier";
    config.fontHeight = -14;
    config.useBusyFlags = 1;
    config.busyFlagExtension = "CSY";
    config.netmailAttributes = 0x10282;
    config.scrollTracking = 1;
    config.flowFileKind = 3;
    config.filesBbsName = "DESCRIPT.ION";
    config.unsecureInboundPath = "C:\\IN\\UNSEC\\";
    config.secureInboundPath = "C:\\IN\\SEC\\";
    config.filesBbsPrefix = "| ";
    config.filesBbsIndent = 31;
    config.filesBbsDescriptionLength = 400;
    config.scanSearchResults = 0;
    config.fontCodePage = 850;
    config.activationOnly = 0;
    config.autoRequestAtStart = 1;
}

// Writes one list as the given version has it. With version 0 the record ends after the format,
// 0x10001 adds the flags byte, and 0x10002 adds the two masks after it.
void appendListRecord(ByteBuilder& bytes, const ListSample& list, uint32_t version)
{
    bytes.str(list.node).str(list.description).str(list.file).str(list.member).str(list.format);
    if (version >= 0x10001)
        bytes.u8(list.flags);
    if (version >= 0x10002)
        bytes.str(list.startMask).str(list.endMask);
}

struct FileOptions {
    // The version that saving writes, so an empty set of options describes a freshly saved sample.
    uint32_t version = 0x10100;
    std::string userName = "Fritz Sysop";
    int lastItem = 32; // the file ends after this item of the table
};

// The sample configuration in the layout of the file table.
std::string sampleFile(const FileOptions& options)
{
    ByteBuilder bytes;
    const uint32_t version = options.version;
    // Version 0 stands for the layout that has no version word at all; such a file begins with the
    // list count.
    if (version != 0)
        bytes.u32(version);
    bytes.u16(2);
    for (const auto& list : sampleLists)
        appendListRecord(bytes, list, version);
    bytes.str("C:\\FIDO\\OUT\\").str("C:\\FIDO\\LISTS\\");
    bytes.u16(2).str(sampleAkas[0]).str(sampleAkas[1]);
    bytes.str(options.userName).str("opaque");
    for (const auto& packer : samplePackers)
        bytes.str(packer[0]).str(packer[1]);
    // This is binkleyOutbound; the 2 that follows is the count of the auto requests.
    bytes.u16(1);
    bytes.u16(2);
    for (const auto& request : sampleAutoRequests)
        bytes.str(request.node).str(request.name).str(request.reference).i32(request.days);
    // Holds useRescanSemaphore and its path, font face and height, useBusyFlags and the extension,
    // netmail attributes, scrollTracking and flowFileKind, in that order. The widths matter: a u16
    // written as u32 would shift all that follows.
    bytes.u16(0).str("C:\\FIDO\\RESCAN.NOW").str("Courier").i32(-14).u16(1).str("CSY").u32(0x10282).u16(1).u16(3);
    // Both conditions are needed: an old version never has these items, while a lower lastItem
    // leaves them out of a file whose version promises them.
    if (version >= 0x10001 && options.lastItem > 22)
        bytes.str("DESCRIPT.ION").str("C:\\IN\\UNSEC\\").str("C:\\IN\\SEC\\").str("| ").u8(31).u16(400);
    if (version >= 0x10100 && options.lastItem > 28)
        bytes.u16(0).u32(850).u16(0).u16(1);
    return bytes.data();
}

// The fresh Configuration in the layout of the file table.
std::string defaultFile()
{
    // Written out by hand instead of taken from a Configuration, so a default changed by mistake
    // makes the tests fail. The zero counts stand for no lists and no addresses.
    ByteBuilder bytes;
    bytes.u32(0x10100).u16(0).str("D:\\MD\\NETMAIL\\").str("D:\\MD\\FILELIST\\").u16(0);
    bytes.str("Egon Platzhalter").str("");
    bytes.str("unzip.exe").str("").str("unarj.exe").str("e").str("rar.exe").str("e");
    bytes.str("lh2.exe").str("x").str("zoo.exe").str("e").str("arc.exe").str("e");
    // The first zero is binkleyOutbound, the second the count of auto requests, and the 1 turns
    // the rescan semaphore on.
    bytes.u16(0).u16(0).u16(1).str("D:\\MD\\NETMAIL\\RESCAN.NOW").str("system monospaced").i32(10).u16(0);
    bytes.str("BSY").u32(0x70082).u16(0).u16(2);
    bytes.str("FILES.BBS").str("D:\\").str("D:\\").str("+ ").u8(25).u16(1000);
    bytes.u16(1).u32(0).u16(1).u16(0);
    return bytes.data();
}

// Items 2 to 22 of the sample.
void expectSampleCore(const Configuration& config, uint32_t version)
{
    // The counts are asserted before entries are fetched by index. A failed ASSERT leaves this
    // function only, so the calling test still goes on with its own checks.
    ASSERT_EQ(config.fileLists.count(), 2u);
    for (int index = 0; index < 2; ++index) {
        const auto* list = config.fileLists.at(index);
        const ListSample& sample = sampleLists[index];
        EXPECT_EQ(list->nodeAddress, sample.node);
        EXPECT_EQ(list->description, sample.description);
        EXPECT_EQ(list->listFile, sample.file);
        EXPECT_EQ(list->archiveMember, sample.member);
        EXPECT_EQ(list->formatString, sample.format);
        // Without a flags byte in the file the flags must be 0, even for the first sample, which
        // has two set.
        EXPECT_EQ(list->flags, version >= 0x10001 ? sample.flags : 0);
        // Versions before 0x10002 have no masks, so a loaded list gets the default start mask and
        // an empty end mask.
        EXPECT_EQ(list->areaStartMask, version >= 0x10002 ? sample.startMask : "*Area: *");
        EXPECT_EQ(list->areaEndMask, version >= 0x10002 ? sample.endMask : "");
    }
    EXPECT_EQ(config.outboundPath, "C:\\FIDO\\OUT\\");
    EXPECT_EQ(config.listDirectory, "C:\\FIDO\\LISTS\\");
    ASSERT_EQ(config.akas.count(), 2u);
    EXPECT_EQ(config.akas.at(1)->address, sampleAkas[1]);
    // The user name is not compared in this function, because one caller loads a name that gets
    // cut.
    EXPECT_EQ(config.reservedText, "opaque");
    ASSERT_EQ(config.packers.count(), 6u);
    int index = 0;
    for (PackerDef* node = config.packers.first(); node; node = node->next, ++index) {
        EXPECT_EQ(node->program, samplePackers[index][0]);
        EXPECT_EQ(node->options, samplePackers[index][1]);
    }
    EXPECT_EQ(config.binkleyOutbound, 1);
    ASSERT_EQ(config.autoRequests.count(), 2u);
    for (int request = 0; request < 2; ++request) {
        const auto* entry = config.autoRequests.at(request);
        EXPECT_EQ(entry->nodeAddress, sampleAutoRequests[request].node);
        EXPECT_EQ(entry->requestName, sampleAutoRequests[request].name);
        EXPECT_EQ(entry->referenceFile, sampleAutoRequests[request].reference);
        EXPECT_EQ(entry->dayDifference, sampleAutoRequests[request].days);
    }
    EXPECT_EQ(config.useRescanSemaphore, 0);
    EXPECT_EQ(config.rescanSemaphorePath, "C:\\FIDO\\RESCAN.NOW");
    EXPECT_EQ(config.fontFace, "Courier");
    EXPECT_EQ(config.fontHeight, -14);
    EXPECT_EQ(config.useBusyFlags, 1);
    EXPECT_EQ(config.busyFlagExtension, "CSY");
    EXPECT_EQ(config.netmailAttributes, 0x10282u);
    EXPECT_EQ(config.scrollTracking, 1);
    EXPECT_EQ(config.flowFileKind, 3);
}

// Items 23 to 28: the sample's when read, else the defaults.
void expectFilesBbsSettings(const Configuration& config, bool fromFile)
{
    EXPECT_EQ(config.filesBbsName, fromFile ? "DESCRIPT.ION" : "FILES.BBS");
    EXPECT_EQ(config.unsecureInboundPath, fromFile ? "C:\\IN\\UNSEC\\" : "D:\\");
    EXPECT_EQ(config.secureInboundPath, fromFile ? "C:\\IN\\SEC\\" : "D:\\");
    EXPECT_EQ(config.filesBbsPrefix, fromFile ? "| " : "+ ");
    EXPECT_EQ(config.filesBbsIndent, fromFile ? 31 : 25);
    EXPECT_EQ(config.filesBbsDescriptionLength, fromFile ? 400 : 1000);
}

// Items 29 to 32.
void expectDisplaySettings(const Configuration& config, bool fromFile)
{
    EXPECT_EQ(config.scanSearchResults, fromFile ? 0 : 1);
    EXPECT_EQ(config.fontCodePage, fromFile ? 850u : 0u);
    EXPECT_EQ(config.activationOnly, fromFile ? 0 : 1);
    EXPECT_EQ(config.autoRequestAtStart, fromFile ? 1 : 0);
}

class ConfigurationFileTest : public testing::Test {
protected:
    // Must stay above path, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    TempDirectory directory;
    std::string path = directory.file("zarvo2.cfg");
};

TEST_F(ConfigurationFileTest, SaveWritesTheTableLayoutWithListsUnmarked)
{
    Configuration config;
    fillSample(config);
    ASSERT_EQ(saveConfiguration(config, path.c_str()), 1);
    EXPECT_EQ(readWholeFile(path), sampleFile({}));
    // Saving also updates the Configuration in memory, which now counts as having the version just
    // written.
    EXPECT_EQ(config.formatVersion, 0x10100u);
    EXPECT_EQ(config.entryFormatVersion, 0x10100u);
    // Counting the entries finds a leftover of whatever name, not just of one expected name.
    auto files = std::filesystem::directory_iterator(directory.path);
    EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "no temporary file left";
}

TEST_F(ConfigurationFileTest, FreshConfigurationSavesTheDefaultsAndLoadsThemBack)
{
    Configuration config;
    ASSERT_EQ(saveConfiguration(config, path.c_str()), 1);
    EXPECT_EQ(readWholeFile(path), defaultFile());

    Configuration loaded;
    ASSERT_EQ(loadConfiguration(loaded, path.c_str()), 1);
    EXPECT_EQ(loaded.formatVersion, 0x10100u);
    // Saving what was loaded and comparing bytes checks all saved fields at once, without naming
    // them.
    ASSERT_EQ(saveConfiguration(loaded, directory.file("again.cfg").c_str()), 1);
    EXPECT_EQ(readWholeFile(directory.file("again.cfg")), defaultFile());
}

TEST_F(ConfigurationFileTest, EveryLayoutLoads)
{
    // Takes the layout without a word, each version that added something, and one higher than
    // saving writes. 0x10200 must be read like 0x10100, not refused.
    const uint32_t versions[] = {0, 0x10001, 0x10002, 0x10100, 0x10200};
    for (uint32_t version : versions) {
        SCOPED_TRACE(version);
        writeWholeFile(path, sampleFile({.version = version}));
        // A new one for each version, so that values from the file before cannot pass for values
        // just read.
        Configuration config;
        ASSERT_EQ(loadConfiguration(config, path.c_str()), 1);
        // The version found is kept as it is, 0 for a file without the word and 0x10200 for the
        // higher one; loading does not raise or lower it.
        EXPECT_EQ(config.formatVersion, version);
        EXPECT_EQ(config.entryFormatVersion, version);
        expectSampleCore(config, version);
        EXPECT_EQ(config.userName, "Fritz Sysop");
        expectFilesBbsSettings(config, version >= 0x10001);
        expectDisplaySettings(config, version >= 0x10100);
    }
}

TEST_F(ConfigurationFileTest, FullConfigurationSurvivesLoadAndSave)
{
    writeWholeFile(path, sampleFile({}));
    Configuration config;
    ASSERT_EQ(loadConfiguration(config, path.c_str()), 1);
    const std::string copy = directory.file("copy.cfg");
    ASSERT_EQ(saveConfiguration(config, copy.c_str()), 1);
    EXPECT_EQ(readWholeFile(copy), sampleFile({}));
}

TEST_F(ConfigurationFileTest, VersionWordIsRecognisedByTheFourthByte)
{
    // Count 2 and "2:" make the fourth byte ':' (0x3A): no version word.
    std::string noWord = sampleFile({.version = 0});
    // The count 2 gives the bytes 02 00, and the first address follows at once with '2' and ':'.
    ASSERT_EQ(noWord.substr(0, 4), std::string("\x02\x00" "2:", 4));
    // A one-character first address puts its NUL fourth: taken as a version word.
    ByteBuilder oneCharacter;
    // The bytes are 01 00 58 00, lowest first, which read as one word give 0x00580001. What
    // follows is then taken for the lists: "de" would be a count of 25956, and the file ends long
    // before that.
    oneCharacter.u16(1).str("X").str("desc");
    writeWholeFile(path, oneCharacter.data());
    Configuration config;
    EXPECT_EQ(loadConfiguration(config, path.c_str()), 0);
    EXPECT_EQ(config.formatVersion, 0x00580001u);
}

TEST_F(ConfigurationFileTest, OverlongStringKeepsItsCapacityAndTheNextFieldFollowsItsNul)
{
    // The field holds 30 characters, so ten are dropped. The reader must still go past them and
    // the NUL, or the next field would start in the middle of the name.
    const std::string longName(40, 'N');
    writeWholeFile(path, sampleFile({.userName = longName}));
    Configuration config;
    ASSERT_EQ(loadConfiguration(config, path.c_str()), 1);
    EXPECT_EQ(std::string(config.userName), std::string(30, 'N'));
    expectSampleCore(config, 0x10100);
    expectDisplaySettings(config, true);
}

TEST_F(ConfigurationFileTest, TextsLongerThanTheirFieldsAreSavedCutToTheirWidths)
{
    // Longer than the widest field, which takes 255, so each text is cut.
    const std::string longText(300, 'x');
    Configuration config;
    config.fileLists.append(new FileListDef(longText, longText, longText, longText, longText, longText, longText));
    config.akas.append(new AkaEntry(longText));
    config.autoRequests.append(new AutoRequestDef(longText, longText, longText, -3));
    // One text goes to both members, but they are cut differently: program to 255 and options to
    // 20.
    for (PackerDef& packer : config.packers)
        packer.program = packer.options = longText;
    for (std::string* text : {&config.outboundPath, &config.listDirectory, &config.userName, &config.reservedText,
             &config.rescanSemaphorePath, &config.fontFace, &config.busyFlagExtension, &config.filesBbsName,
             &config.unsecureInboundPath, &config.secureInboundPath, &config.filesBbsPrefix})
        *text = longText;
    ASSERT_EQ(saveConfiguration(config, path.c_str()), 1);
    const auto cut = [&](size_t width) { return longText.substr(0, width); };
    ByteBuilder bytes;
    // A list's widths are 20 for the node, 50 for the description, 255 for the file, 80 for the
    // member and 20 for the format. Both masks take 255. The flags byte between them was never set
    // and is 0.
    bytes.u32(0x10100).u16(1).str(cut(20)).str(cut(50)).str(cut(255)).str(cut(80)).str(cut(20)).u8(0);
    bytes.str(cut(255)).str(cut(255));
    // After the two paths and the address count come the address with 20, the user name with 30
    // and the reserved text with 80.
    bytes.str(cut(255)).str(cut(255)).u16(1).str(cut(20)).str(cut(30)).str(cut(80));
    for (int packer = 0; packer < 6; ++packer)
        bytes.str(cut(255)).str(cut(20));
    bytes.u16(0).u16(1).str(cut(20)).str(cut(20)).str(cut(255)).i32(-3);
    // The numbers were left alone and keep their defaults among the cut texts, which proves that
    // no text runs over into them.
    bytes.u16(1).str(cut(255)).str(cut(39)).i32(10).u16(0);
    bytes.str(cut(3)).u32(0x70082).u16(0).u16(2);
    bytes.str(cut(20)).str(cut(255)).str(cut(255)).str(cut(20)).u8(25).u16(1000);
    bytes.u16(1).u32(0).u16(1).u16(0);
    EXPECT_EQ(readWholeFile(path), bytes.data());
}

TEST_F(ConfigurationFileTest, FileEndingAfterItem22FailsAndKeepsWhatWasRead)
{
    // The version word still says 0x10100, so the loader looks for items 23 to 32 and meets the
    // end of the file.
    writeWholeFile(path, sampleFile({.lastItem = 22}));
    Configuration config;
    EXPECT_EQ(loadConfiguration(config, path.c_str()), 0);
    expectSampleCore(config, 0x10100);
    // The items that could not be read keep the values of a fresh Configuration, not zeros or
    // empty texts.
    expectFilesBbsSettings(config, false);
    expectDisplaySettings(config, false);
}

TEST_F(ConfigurationFileTest, EntryCutShortIsDroppedAndLaterFieldsKeepTheirValues)
{
    ByteBuilder bytes;
    bytes.u32(0x10100).u16(2);
    appendListRecord(bytes, sampleLists[0], 0x10100);
    // The version asks for flags and masks after the format, so this entry cannot be completed and
    // must not show up half filled.
    bytes.str("1:105/3").str("Box Zwei").str("B2.LST").str("").str("GX"); // flags byte missing
    writeWholeFile(path, bytes.data());
    Configuration config;
    EXPECT_EQ(loadConfiguration(config, path.c_str()), 0);
    ASSERT_EQ(config.fileLists.count(), 1u);
    EXPECT_EQ(config.fileLists.first()->description, "Box Eins");
    // Loading stops at the broken entry, so the path after the lists still has its default.
    EXPECT_EQ(config.outboundPath, "D:\\MD\\NETMAIL\\");
}

TEST_F(ConfigurationFileTest, UnreadableFilesFail)
{
    Configuration config;
    EXPECT_EQ(loadConfiguration(config, directory.file("missing.cfg").c_str()), 0);
    // Three bytes are too few for the four-byte version word. The load must fail without storing a
    // partial version, and the same Configuration keeps its default user name.
    writeWholeFile(path, std::string("\x00\x01\x01", 3));
    EXPECT_EQ(loadConfiguration(config, path.c_str()), 0);
    EXPECT_EQ(config.formatVersion, 0u);
    EXPECT_EQ(config.userName, "Egon Platzhalter");
}

TEST_F(ConfigurationFileTest, AFifoOrDeviceIsNoConfiguration)
{
    const std::string fifo = directory.file("fifo.cfg");
    ASSERT_TRUE(makeFifo(fifo));
    // This device gives zero bytes without end, so a loader that read until the end of the file
    // would never return. The link also shows that what a name leads to is what counts.
    std::filesystem::create_symlink("/dev/zero", directory.file("zero.cfg"));
    for (const std::string& name : {fifo, directory.file("zero.cfg")}) {
        Configuration config;
        EXPECT_TRUE(endsWithoutWaitingOn(fifo, [&] { EXPECT_EQ(loadConfiguration(config, name.c_str()), 0); }))
            << name;
        // Saving must refuse as well: it must not wait for a reader of the fifo, nor put a regular
        // file in its place, which the checks after the loop look for.
        EXPECT_TRUE(endsWithoutWaitingOn(fifo, [&] { EXPECT_EQ(saveConfiguration(config, name.c_str()), 0); }))
            << name;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(directory.file("zero.cfg")));
}

TEST_F(ConfigurationFileTest, RefusedSaveLeavesThePreviousFile)
{
    writeWholeFile(path, "previous");
    Configuration config;
    // The file stores the count in 16 bits, which reach 65535. Written anyway, 65536 would become
    // 0 and the addresses would be read as the fields after them.
    for (int index = 0; index < 65536; ++index)
        config.akas.append(new AkaEntry("2:240/5"));
    EXPECT_EQ(saveConfiguration(config, path.c_str()), 0);
    EXPECT_EQ(readWholeFile(path), "previous");
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    config.akas.remove(config.akas.first());
    ASSERT_EQ(saveConfiguration(config, path.c_str()), 1);
    // One address less just fits and gives FF FF. Its place is after the version (4), the list
    // count (2) and the two default paths with their NULs (15 and 16), at offset 37.
    EXPECT_EQ(readWholeFile(path).substr(4 + 2 + 15 + 16, 2), "\xFF\xFF");
}

TEST_F(ConfigurationFileTest, SaveThatCannotWriteLeavesThePreviousFile)
{
    writeWholeFile(path, "previous");
    Configuration config;
    {
        // A default file is longer than 100 bytes, so the write fails part of the way. The block
        // keeps the limit to this one save.
        FileSizeLimit full(100);
        EXPECT_EQ(saveConfiguration(config, path.c_str()), 0);
    }
    EXPECT_EQ(readWholeFile(path), "previous");
    auto files = std::filesystem::directory_iterator(directory.path);
    EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "no temporary file left";
    // Neither a missing directory nor an empty name gives a file to save to; both must report
    // failure and not end the program.
    EXPECT_EQ(saveConfiguration(config, directory.file("no/such/dir/zarvo2.cfg").c_str()), 0);
    EXPECT_EQ(saveConfiguration(config, ""), 0);

    // Here the stream itself refuses writes, which tests that writeConfiguration reports this and
    // does not just assume success.
    std::FILE* readOnly = std::fopen(path.c_str(), "rb");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(writeConfiguration(config, readOnly), 0);
    std::fclose(readOnly);
}

TEST_F(ConfigurationFileTest, TwoSavesAtOnceLeaveOneWholeSave)
{
    // Two instances saving at the same moment, with settings of different lengths.
    const std::string names[2] = {"Fritz Sysop", "Friedrich Wilhelm Sysop"};
    // The names have 11 and 23 characters, so the images differ in length by 12. A shorter save
    // written over a longer one in place would leave a tail that matches neither image.
    const std::string images[2] = {sampleFile({.userName = names[0]}), sampleFile({.userName = names[1]})};
    int wrong = raceInTwoProcesses(
        100, [](int, int) {},
        [&](int side, int) {
            Configuration config;
            fillSample(config);
            config.userName = names[side].c_str();
            bool saved = saveConfiguration(config, path.c_str()) == 1;
            // The other process may have replaced the file since this save, so finding its image
            // is as good as finding one's own. A mixture, or a missing file, is counted as wrong.
            std::string onDisk = readWholeFile(path);
            return saved && (onDisk == images[0] || onDisk == images[1]);
        });
    EXPECT_EQ(wrong, 0) << "rounds with a failed save or a file that is not one whole save";
    auto files = std::filesystem::directory_iterator(directory.path);
    EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "no temporary file left";
}

TEST_F(ConfigurationFileTest, ASaveNoticesThatTheFileChangedOnDiskSinceItWasReadOrSaved)
{
    Configuration first;
    fillSample(first);
    // This save also gives first its record of what is on disk, against which its later checked
    // save compares.
    ASSERT_EQ(saveConfiguration(first, path.c_str()), 1);
    Configuration second;
    ASSERT_EQ(loadConfiguration(second, path.c_str()), 1);

    // The second instance changes the user name and saves; the first one,
    // which added a list meanwhile, is told rather than saving over it.
    second.userName = "Zweite Instanz";
    // The file is still as second loaded it. After this save second's record is its own file,
    // while first's is out of date.
    EXPECT_EQ(saveConfigurationIfUnchanged(second, path.c_str()), SaveOutcome::Saved);
    const std::string secondFile = readWholeFile(path);
    first.fileLists.append(new FileListDef("2:240/9", "Neu", "NEU.LST", "", "GX", "*Area: *", ""));
    EXPECT_EQ(saveConfigurationIfUnchanged(first, path.c_str()), SaveOutcome::ChangedOnDisk);
    EXPECT_EQ(readWholeFile(path), secondFile) << "nothing is written before the user agrees";

    // Agreed: the first one replaces it; its own save is no change to it.
    ASSERT_EQ(saveConfiguration(first, path.c_str()), 1);
    EXPECT_EQ(saveConfigurationIfUnchanged(first, path.c_str()), SaveOutcome::Saved);
    // Now second is the one behind: the file holds what first wrote after second's save.
    EXPECT_EQ(saveConfigurationIfUnchanged(second, path.c_str()), SaveOutcome::ChangedOnDisk);

    // The same bytes written anew are no change; a file that is gone has nothing to lose.
    const std::string same = readWholeFile(path);
    // Removing the file first makes it a new one with new times, so the check must go by the
    // contents.
    std::filesystem::remove(path);
    writeWholeFile(path, same);
    EXPECT_EQ(saveConfigurationIfUnchanged(first, path.c_str()), SaveOutcome::Saved);
    std::filesystem::remove(path);
    // The record of second is out of date here too, but with no file on disk there is no change
    // that could be overwritten.
    EXPECT_EQ(saveConfigurationIfUnchanged(second, path.c_str()), SaveOutcome::Saved);

    // Read when there was no file, and one was made since.
    Configuration fresh;
    // A load that fails for want of a file also leaves a record, namely that there was none, so a
    // file found later counts as changed.
    EXPECT_EQ(loadConfiguration(fresh, directory.file("none.cfg").c_str()), 0);
    ASSERT_EQ(saveConfiguration(first, directory.file("none.cfg").c_str()), 1);
    EXPECT_EQ(saveConfigurationIfUnchanged(fresh, directory.file("none.cfg").c_str()), SaveOutcome::ChangedOnDisk);
    // With no directory there is no file that changed, and the save cannot be made either, so this
    // must be Failed and not ChangedOnDisk.
    EXPECT_EQ(saveConfigurationIfUnchanged(fresh, directory.file("no/such/dir.cfg").c_str()), SaveOutcome::Failed);
}

TEST_F(ConfigurationFileTest, OfTwoSavesAtOnceOverTheSameFileOneIsToldOfTheOther)
{
    // Both differ from the sample's user name: each save changes the file.
    const std::string names[2] = {"Erste Instanz", "Zweite Instanz mit Namen"};
    constexpr int rounds = 50;
    // Carries the loaded settings, with their record of the file, from the preparing step of a
    // round to the racing step.
    std::unique_ptr<Configuration> config;
    int wrong = raceInTwoProcesses(
        rounds,
        [&](int, int round) {
            // Both write the same bytes and read them back: the file is the
            // same whoever wrote last.
            const std::string file = directory.file("round" + std::to_string(round) + ".cfg");
            Configuration base;
            fillSample(base);
            saveConfiguration(base, file.c_str());
            config = std::make_unique<Configuration>();
            // Loading after the save gives both sides a record of the same bytes; the race then
            // begins with neither of them behind.
            loadConfiguration(*config, file.c_str());
        },
        [&](int side, int round) {
            const std::string file = directory.file("round" + std::to_string(round) + ".cfg");
            config->userName = names[side].c_str();
            SaveOutcome outcome = saveConfigurationIfUnchanged(*config, file.c_str());
            // The processes share no memory, so each leaves its outcome in a file named after its
            // side. A failed save is also noted as told, but the value returned below makes the
            // round count as wrong.
            writeWholeFile(file + "." + std::to_string(side), outcome == SaveOutcome::Saved ? "saved" : "told");
            return outcome != SaveOutcome::Failed;
        });
    EXPECT_EQ(wrong, 0) << "rounds with a failed save";
    for (int round = 0; round < rounds; ++round) {
        const std::string file = directory.file("round" + std::to_string(round) + ".cfg");
        const std::string outcomes = readWholeFile(file + ".0") + "+" + readWholeFile(file + ".1");
        // Two times saved would mean that one save overwrote the other unnoticed; two times told
        // would mean that neither got through. Which side wins is left open.
        EXPECT_TRUE(outcomes == "saved+told" || outcomes == "told+saved") << round << ": " << outcomes;
    }
}

TEST_F(ConfigurationFileTest, ALinkedConfigurationIsSavedIntoTheFileItNamesWithItsMode)
{
    namespace fs = std::filesystem;
    fs::create_directory(directory.path / "real");
    const std::string real = directory.file("real/zarvo2.cfg");
    writeWholeFile(real, "previous");
    // Read and write for the owner alone, which a newly created file would not usually have, so a
    // save that replaces the file must carry the mode over.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The target is relative and counts from the directory of the link, not from the current
    // directory of the process.
    fs::create_symlink("real/zarvo2.cfg", path);

    // A stale file of the old save's name, as a link to someone else's file and as a directory.
    const std::string victim = directory.file("victim");
    writeWholeFile(victim, "not a configuration");
    // A save that opened this fixed name for writing would follow the link and overwrite the
    // victim.
    fs::create_symlink(victim, path + ".new");
    // A directory of that name next to the real file cannot be opened or replaced as a file, so
    // the save must do without the name.
    fs::create_directory(real + ".new");

    Configuration config;
    fillSample(config);
    ASSERT_EQ(saveConfiguration(config, path.c_str()), 1);
    EXPECT_TRUE(fs::is_symlink(path)) << "the link stays";
    EXPECT_EQ(readWholeFile(real), sampleFile({}));
    // The mask leaves only the permission bits of owner, group and others to be compared.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readWholeFile(victim), "not a configuration");
    // Both stale entries must also survive, as the save did not make them and may not clear them
    // away.
    EXPECT_TRUE(fs::is_symlink(path + ".new"));
    EXPECT_TRUE(fs::is_directory(real + ".new"));

    // This link leads to the first link, which leads to the real file. Following just one step
    // would replace the first link by a regular file and leave the real one with the old name.
    fs::create_symlink(path, directory.file("second.cfg"));
    config.userName = "Via Two Links";
    ASSERT_EQ(saveConfiguration(config, directory.file("second.cfg").c_str()), 1);
    EXPECT_EQ(readWholeFile(real), sampleFile({.userName = "Via Two Links"}));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
