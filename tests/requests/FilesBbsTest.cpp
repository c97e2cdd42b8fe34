/*
 * Checks that a file's description is added to the FILES.BBS of the inbound chosen by the flags of
 * its file list. The file is created by the first description and extended by later ones, and the
 * tests compare its whole content byte for byte.
 */
#include "requests/FilesBbs.h"

#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "resources/StringIds.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Flags of 0 lead to the secure inbound; UseUnsecureInbound selects the other one.
FileListDef listOf(uint8_t flags = 0)
{
    FileListDef list("2:240/1", "Test", "A", "", "GX[[*]", "*Area: *", "");
    list.flags = flags;
    return list;
}

// The secure and the unsecure inbound of the settings, each with its
// FILES.BBS as a file lists' BBS reads it: a line with the name, then the
// description's lines, each ending in CR LF.
TEST(FilesBbsTest, DescriptionsGoToTheFilesBbsOfTheListsInbound)
{
    TempDirectory directory;
    fs::create_directories(directory.path / "secure");
    fs::create_directories(directory.path / "unsecure");
    Configuration settings;
    // The file name is set directly behind the inbound path, so the path has to bring its closing
    // slash.
    settings.secureInboundPath = directory.file("secure") + "/";
    settings.unsecureInboundPath = directory.file("unsecure") + "/";
    const std::string description = std::string(25, ' ') + "+ Disk tools\r\n" + std::string(25, ' ') + "+ and more\r\n";

    EXPECT_EQ(filesBbsPath(settings, listOf()), directory.file("secure/FILES.BBS"));
    EXPECT_EQ(filesBbsPath(settings, listOf(FileListDef::UseUnsecureInbound)), directory.file("unsecure/FILES.BBS"));
    EXPECT_FALSE(appendDescription(settings, listOf(), "UTIL.ZIP", description.c_str()).failed());
    EXPECT_FALSE(appendDescription(settings, listOf(), "GAME.ZIP", "x\r\n").failed());
    EXPECT_FALSE(appendDescription(settings, listOf(FileListDef::UseUnsecureInbound), "NEW.ARJ", "y\r\n").failed());
    // Nothing is put between two entries: GAME.ZIP starts on a line of its own because the
    // description before it ends in CR LF.
    EXPECT_EQ(readWholeFile(directory.file("secure/FILES.BBS")),
              "UTIL.ZIP\r\n" + description + "GAME.ZIP\r\n" + "x\r\n");
    EXPECT_EQ(readWholeFile(directory.file("unsecure/FILES.BBS")), "NEW.ARJ\r\ny\r\n");
}

TEST(FilesBbsTest, AFilesBbsThatCannotBeWrittenIsNamedInTheFailure)
{
    TempDirectory directory;
    Configuration settings;
    settings.secureInboundPath = directory.file("no such dir") + "/";
    // A name from the settings takes the place of FILES.BBS, and the failure must show the path
    // made with it. The absent directory is not created on the way.
    settings.filesBbsName = "DESCRIPT.ION";

    const Failure failure = appendDescription(settings, listOf(), "UTIL.ZIP", "x\r\n");

    EXPECT_EQ(failure.captionId, fileErrorTitle);
    EXPECT_EQ(failure.textId, cannotWriteText);
    EXPECT_EQ(failure.value, directory.file("no such dir/DESCRIPT.ION"));
    EXPECT_FALSE(fs::exists(directory.file("no such dir")));
}

} // namespace
