/*
 * Checks the text file that holds per-node passwords and options: where it lies, how it is read
 * and written, and how a node's setting is looked up. Loading fills the configuration's list of
 * settings and reports the first wrong line by number while still taking the good ones; saving
 * writes the list back, readable by its owner alone. Most checks compare the whole list through
 * one helper that turns it into text.
 */
#include "config/Configuration.h"
#include "config/NodeSetting.h"
#include "config/NodeSettingsFile.h"
#include "fido/FidoAddress.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Turns each setting into address, password, update mark and other words, joined by bars. An empty
// part still leaves its bar, so "2:240/5.3||update|" shows a missing password and no other words.
std::vector<std::string> lines(const Configuration& config)
{
    std::vector<std::string> shown;
    for (const NodeSetting* member = config.nodeSettings.first(); member; member = member->next) {
        const auto* setting = member;
        shown.push_back(std::string(setting->nodeAddress) + "|" + setting->password + "|" +
                        (setting->updateRequests ? "update" : "") + "|" + setting->otherWords);
    }
    return shown;
}

TEST(NodeSettingsFileTest, TheFileStandsBesideTheConfigurationFile)
{
    // The extension is replaced, whichever slash the path uses. A dot in a directory name is not
    // an extension, so "/etc/fido.d/config" just gets ".nodes" added, and an empty path stays
    // empty.
    EXPECT_EQ(nodeSettingsPath("zarvo2.cfg"), "zarvo2.nodes");
    EXPECT_EQ(nodeSettingsPath("/home/sysop/fido/zarvo2.cfg"), "/home/sysop/fido/zarvo2.nodes");
    EXPECT_EQ(nodeSettingsPath("D:\\FIDO\\ZARVO2.CFG"), "D:\\FIDO\\ZARVO2.nodes");
    EXPECT_EQ(nodeSettingsPath("/etc/fido.d/config"), "/etc/fido.d/config.nodes");
    EXPECT_EQ(nodeSettingsPath(""), "");
}

TEST(NodeSettingsFileTest, SettingsAreWrittenPrivateAndReadBackWithWordsOfOthers)
{
    TempDirectory directory;
    const std::string path = directory.file("zarvo2.nodes");
    // Mixes what hand-edited files contain: a comment, both kinds of line end, a blank line,
    // several blanks between words and a last line without an end. A word that is not known is
    // kept, so that saving does not lose it.
    writeWholeFile(path, "# a comment\r\n"
                         "stale-flag-hours 48\r\n"
                         "\n"
                         "node 2:5020/2 password=GEHEIM update-requests\n"
                         "node 1:105/42@fidonet   later-setting=7\n"
                         "node 2:240/5.3 update-requests");
    Configuration config;
    // Starts at a value that is no result, to show that a good load sets it to 0.
    int badLine = -1;
    ASSERT_TRUE(loadNodeSettings(config, path, badLine));
    EXPECT_EQ(badLine, 0);
    EXPECT_EQ(config.staleFlagHours, 48u);
    EXPECT_EQ(lines(config), (std::vector<std::string>{"2:5020/2|GEHEIM|update|", "1:105/42@fidonet|||later-setting=7",
                                                       "2:240/5.3||update|"}));

    ASSERT_TRUE(saveNodeSettings(config, path));
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const std::string written = readWholeFile(path);
    // Written in one plain form: the three blanks before "later-setting" have become one, and the
    // last line now has its end.
    EXPECT_NE(written.find("stale-flag-hours 48\n"
                           "node 2:5020/2 password=GEHEIM update-requests\n"
                           "node 1:105/42@fidonet later-setting=7\n"
                           "node 2:240/5.3 update-requests\n"),
              std::string::npos)
        << written;
    Configuration again;
    ASSERT_TRUE(loadNodeSettings(again, path, badLine));
    EXPECT_EQ(lines(again), lines(config));

    // An old file open to others is written private all the same.
    chmod(path.c_str(), 0644);
    // The file already exists with mode 0644, so a mode given only on creation would not be
    // enough; saving has to tighten it to 0600.
    ASSERT_TRUE(saveNodeSettings(config, path));
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(NodeSettingsFileTest, AWrongLineIsNamedAndTheOthersServe)
{
    TempDirectory directory;
    Configuration config;
    int badLine = 0;
    EXPECT_TRUE(loadNodeSettings(config, directory.file("missing.nodes"), badLine)) << "no file, no settings";
    EXPECT_EQ(config.staleFlagHours, 12u);

    // Covers a number that is none, one that is out of range, a missing address, an unknown word,
    // a password that is too long or holds a control character, and addresses that are too long or
    // malformed.
    const struct {
        const char* line;
    } wrong[] = {{"stale-flag-hours many"}, {"stale-flag-hours 99999999"}, {"node"}, {"colour blue"},
                 {"node 2:5020/2 password=TOO-LONG-A-PASSWORD-FOR-ITS-FORTY-CHARACTERS"},
                 {"node 2:5020/2 password=ESC\x1b"}, {"node 2:5020/2/EIN/SEHR/LANGER/PFAD/ALS/ADRESSE"},
                 {"node 2:BIG/"}};
    for (const auto& c : wrong) {
        // The wrong line is the second of three, so `badLine` must be 2, and the setting after it
        // shows that reading went on.
        const std::string path = directory.write("wrong.nodes", std::string("node 2:240/1 update-requests\n") +
                                                                    c.line + "\nnode 2:240/2 password=OK\n");
        EXPECT_FALSE(loadNodeSettings(config, path, badLine)) << c.line;
        EXPECT_EQ(badLine, 2) << c.line;
        // The same configuration is loaded on each pass. A load therefore has to replace the
        // earlier settings, or the list would grow by two each time.
        EXPECT_EQ(lines(config), (std::vector<std::string>{"2:240/1||update|", "2:240/2|OK||"})) << c.line;
    }
    // Something that exists but cannot be read as a file is a failure, unlike a missing file. No
    // line is to blame, so `badLine` is 0.
    fs::create_directory(directory.path / "dir.nodes");
    EXPECT_FALSE(loadNodeSettings(config, directory.file("dir.nodes"), badLine));
    EXPECT_EQ(badLine, 0);
}

TEST(NodeSettingsFileTest, ANodesSettingIsFoundByItsNumbersAndListedWithoutItsPassword)
{
    Configuration config;
    config.nodeSettings.append(new NodeSetting("2:5020/2", "GEHEIM", true));
    config.nodeSettings.append(new NodeSetting("2:5020/2.7", "PUNKT", false));
    // The domain is written here but not in the setting, and the two still match. The point number
    // does count: 2:5020/2 and its point 7 have passwords of their own.
    FidoAddress node("2:5020/2@fidonet");
    ASSERT_NE(node.parse(), 0);
    EXPECT_EQ(nodeSettingFor(config, node).password, "GEHEIM");
    FidoAddress point("2:5020/2.7");
    point.parse();
    EXPECT_EQ(nodeSettingFor(config, point).password, "PUNKT");
    // A node without a setting gets an empty one, so callers can read its members without a check.
    FidoAddress other("2:5020/3");
    other.parse();
    EXPECT_EQ(nodeSettingFor(config, other).password, "");
    EXPECT_FALSE(nodeSettingFor(config, other).updateRequests);

    for (const NodeSetting* member = config.nodeSettings.first(); member; member = member->next)
        EXPECT_EQ(member->displayLine().find("GEHEIM"), std::string::npos);
    // Eight asterisks stand for a password of six letters, so the line does not give away its
    // length either.
    EXPECT_EQ(NodeSetting("2:5020/2", "GEHEIM", true).displayLine(),
              "2:5020/2              Passwort ********   Update-Requests");
    EXPECT_EQ(NodeSetting("2:5020/3").displayLine(), "2:5020/3              kein Passwort       ");
}

} // namespace
