/*
 * Checks how drive-letter paths become host paths, and how the names in them are matched to
 * existing files whatever their case. The mapping is tested on strings, with the environment
 * passed in as a function. The matching runs on a real directory tree built anew for each test,
 * and its readings are counted while a DirectoryReadingReuse is alive. The last test sets a real
 * variable and sends file calls through both steps.
 */
#include "platform/dos/FileSystem.h"
#include "platform/dos/HostPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The map is captured by value, so the returned function stays usable after the argument is gone.
// A name present with an empty value gives an empty string, not nullopt.
EnvironmentLookup environmentOf(std::map<std::string, std::string> values)
{
    return [values](const std::string& name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

TEST(HostPathTest, MapsOs2PathsForTheHost)
{
    auto environment = environmentOf({{"ZARVO2_DRIVE_C", "/srv/fido/"}, {"ZARVO2_DRIVE_D", "/"}, {"HOME", "/home/sysop"}});
    struct Case {
        const char* os2;
        const char* host;
    };
    // A '..' takes away the component before it but stops at the drive's root, so
    // C:\..\..\etc\passwd ends below /srv/fido. A root ending in a slash gets no second one: D: is
    // "/" and gives /LISTS. Without a drive letter '..' stays as written.
    const Case cases[] = {
        {"C:\\FIDO\\OUT\\", "/srv/fido/FIDO/OUT/"},
        {"C:\\FIDO\\OUT", "/srv/fido/FIDO/OUT"},
        {"c:\\fido", "/srv/fido/fido"},
        {"C:FILE.TXT", "/srv/fido/FILE.TXT"},
        {"C:", "/srv/fido"},
        {"C:\\", "/srv/fido/"},
        {"C:\\A\\..\\B\\.\\LIST.ZIP", "/srv/fido/B/LIST.ZIP"},
        {"C:\\..\\..\\etc\\passwd", "/srv/fido/etc/passwd"},
        {"C:\\A\\..", "/srv/fido"},
        {"D:\\LISTS", "/LISTS"},
        {"E:\\LISTS", "/home/sysop/.zarvo2/drives/e/LISTS"},
        {"e:/lists/", "/home/sysop/.zarvo2/drives/e/lists/"},
        {"out\\list.zip", "out/list.zip"},
        {"..\\lists\\a.zip", "../lists/a.zip"},
        {"/srv/fido/../x/", "/srv/fido/../x/"},
        {"zarvo2.cfg", "zarvo2.cfg"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostPath(c.os2, environment), c.host) << c.os2;
}

TEST(HostPathTest, DriveWithoutVariableOrHome)
{
    // A variable set to nothing counts as unset, and with no HOME either the root is a relative
    // path.
    auto environment = environmentOf({{"ZARVO2_DRIVE_C", ""}});
    EXPECT_EQ(driveRoot('c', environment), ".zarvo2/drives/c");
    EXPECT_EQ(hostPath("C:\\X", environment), ".zarvo2/drives/c/X");
}

class ResolveExistingPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so TearDown must remove the tree before the next SetUp.
        root = fs::temp_directory_path() / ("hostpath-" + std::to_string(::getpid()));
        fs::create_directories(root / "Fido" / "OutBound");
        std::ofstream(root / "Fido" / "OutBound" / "0069002A.REQ") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(ResolveExistingPathTest, MatchesComponentsWithoutRegardToCase)
{
    const std::string base = root.string();
    struct Case {
        std::string asked;
        std::string found;
    };
    // From the first component that does not exist, the rest stays as asked: in
    // /fido/missing/sub/FILE only "fido" changes.
    const Case cases[] = {
        {base + "/Fido/OutBound/0069002A.REQ", base + "/Fido/OutBound/0069002A.REQ"},
        {base + "/FIDO/OUTBOUND/0069002a.req", base + "/Fido/OutBound/0069002A.REQ"},
        {base + "/fido/outbound/", base + "/Fido/OutBound/"},
        {base + "/fido/outbound/NEW.REQ", base + "/Fido/OutBound/NEW.REQ"},
        {base + "/fido/missing/sub/FILE", base + "/Fido/missing/sub/FILE"},
        {base + "/fido/../FIDO/outbound", base + "/Fido/../Fido/OutBound"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveExistingPath(c.asked), c.found) << c.asked;
}

// Waits until the directory's times lie a whole second before the current
// second, so that a reading of it may be kept.
void waitUntilSettled(const std::string& directory)
{
    struct stat state {};
    ASSERT_EQ(stat(directory.c_str(), &state), 0);
    const time_t newest = std::max(state.st_mtim.tv_sec, state.st_ctim.tv_sec);
    // With the newest time at 100 the loop ends at 102, so second 101 lies wholly between.
    while (std::time(nullptr) < newest + 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// A name made in the same tick as a reading may leave the directory's times
// as they were read, so a reading of a directory changed just now is not
// used again; one of a directory quiet for longer is, until it changes.
TEST_F(ResolveExistingPathTest, AReadingIsKeptOnlyOnceTheDirectoryHasSettled)
{
    const std::string outbound = (root / "Fido" / "OutBound").string();
    const DirectoryReadingReuse reuse;
    EXPECT_EQ(resolveExistingPath(outbound + "/0069002a.req"), outbound + "/0069002A.REQ");
    EXPECT_EQ(resolveExistingPath(outbound + "/0069002a.req"), outbound + "/0069002A.REQ");
    // One reading for each call: SetUp has just changed the directory, so the first cannot serve
    // the second.
    EXPECT_EQ(reuse.directoriesRead(), 2u);

    waitUntilSettled(outbound);
    EXPECT_EQ(resolveExistingPath(outbound + "/0069002a.req"), outbound + "/0069002A.REQ");
    EXPECT_EQ(resolveExistingPath(outbound + "/new.req"), outbound + "/new.req");
    // The first call reads the settled directory and the second is answered from that, even for a
    // name not in it: 2 + 1.
    EXPECT_EQ(reuse.directoriesRead(), 3u);

    std::ofstream(root / "Fido" / "OutBound" / "NEW.REQ") << "x";
    EXPECT_EQ(resolveExistingPath(outbound + "/new.req"), outbound + "/NEW.REQ");
    EXPECT_EQ(resolveExistingPath(outbound + "/new.req"), outbound + "/NEW.REQ");
    // The new file outdates the kept reading and makes the directory fresh again, so both calls
    // read: 3 + 2.
    EXPECT_EQ(reuse.directoriesRead(), 5u);
}

// A directory read again while a reuse stands still shows every name made
// or removed since: its times tell.
TEST_F(ResolveExistingPathTest, AReusedReadingFollowsTheDirectory)
{
    const std::string outbound = (root / "Fido" / "OutBound").string();
    // Settled first, so that the reading made below may be kept and the later changes are tried
    // against a kept one.
    waitUntilSettled(outbound);
    const DirectoryReadingReuse reuse;
    EXPECT_EQ(resolveExistingPath(outbound + "/new.req"), outbound + "/new.req");
    EXPECT_EQ(resolveExistingPath(outbound + "/0069002a.req"), outbound + "/0069002A.REQ");
    std::ofstream(root / "Fido" / "OutBound" / "NEW.REQ") << "x";
    EXPECT_EQ(resolveExistingPath(outbound + "/new.req"), outbound + "/NEW.REQ");
    fs::remove(root / "Fido" / "OutBound" / "0069002A.REQ");
    EXPECT_EQ(resolveExistingPath(outbound + "/0069002a.req"), outbound + "/0069002a.req");
    {
        const DirectoryReadingReuse inner; // a second on the same thread changes nothing
        EXPECT_EQ(resolveExistingPath(outbound + "/NEW.req"), outbound + "/NEW.REQ");
    }
    EXPECT_EQ(resolveExistingPath(outbound + "/New.Req"), outbound + "/NEW.REQ");
}

TEST_F(ResolveExistingPathTest, FileSystemCallsGoThroughTheMapping)
{
    ::setenv("ZARVO2_DRIVE_Q", root.c_str(), 1);
    FileInfo info;
    ASSERT_TRUE(queryFileInfo("Q:\\FIDO\\OUTBOUND\\0069002a.req", info));
    EXPECT_EQ(info.size, 1u);
    EXPECT_FALSE(info.isDirectory);
    std::FILE* file = openFile("q:\\fido\\outbound\\NEW.DLO", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(fs::exists(root / "Fido" / "OutBound" / "NEW.DLO"));
    // The old name is found as NEW.DLO; the new one matches nothing and is used as written.
    EXPECT_TRUE(renameFile("Q:\\fido\\OUTBOUND\\new.dlo", "Q:\\Fido\\OutBound\\0069002A.DLO"));
    EXPECT_TRUE(removeFile("Q:\\FIDO\\OUTBOUND\\0069002a.dlo"));
    EXPECT_FALSE(fs::exists(root / "Fido" / "OutBound" / "0069002A.DLO"));
    EXPECT_TRUE(createDirectory("Q:\\fido\\IN"));
    EXPECT_TRUE(fs::is_directory(root / "Fido" / "IN"));
    EXPECT_FALSE(queryFileInfo("Q:\\nothing", info));
    ::unsetenv("ZARVO2_DRIVE_Q");
}

} // namespace
