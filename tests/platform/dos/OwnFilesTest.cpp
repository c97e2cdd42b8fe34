#include "platform/dos/OwnFiles.h"

#include "platform/dos/FileReplacement.h"
#include "platform/dos/PrivateDirectory.h"

#include "support/TempDirectory.h"
#include "support/TwoProcesses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> configurationsBeingWritten()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().filename().string().rfind("zarvo2.cfg.", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// What an instance of the program makes for itself while it runs: an
// unpacked list in its private directory, a search result with its
// index, and a configuration being written beside the old one. Returns
// their paths.
std::vector<std::string> makeWhatARunMakes(PrivateDirectory& unpacked, FileReplacement& configuration)
{
    std::vector<std::string> made;
    if (!unpacked.create())
        return made;
    writeWholeFile(unpacked.path() + "/FILES.BBS", "UNPACKED.ZIP 1k\r\n");
    made.push_back(fs::absolute(unpacked.path()).string());
    for (const char* name : {"ZS00A1B2.TMP", "ZS00A1B2.rsl"}) {
        writeWholeFile(name, "result");
        claimOwnFile(name);
        made.push_back(fs::absolute(name).string());
    }
    const std::vector<std::string> before = configurationsBeingWritten();
    if (std::FILE* file = configuration.begin("zarvo2.cfg")) {
        std::fputs("half a configuration", file);
        std::fflush(file);
    }
    for (const std::string& name : configurationsBeingWritten())
        if (std::find(before.begin(), before.end(), name) == before.end())
            made.push_back(fs::absolute(name).string());
    return made;
}

// Files of the user named as the program names its own.
std::vector<std::string> makeLookAlikes()
{
    fs::create_directory(".zarvo2-list.99999-1");
    writeWholeFile(".zarvo2-list.99999-1/FILES.BBS", "the user's");
    for (const char* name : {"ZS000001.TMP", "ZS000001.rsl", "zarvo2.cfg.99999-1.new", "zarvo2.cfg"})
        writeWholeFile(name, "the user's");
    return {".zarvo2-list.99999-1/FILES.BBS", "ZS000001.TMP", "ZS000001.rsl", "zarvo2.cfg.99999-1.new",
            "zarvo2.cfg"};
}

// Each test works in a directory of its own as the current directory, and
// keeps the records there: no test ever records in the test program itself.
class OwnFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = fs::current_path();
        fs::create_directories(directory.path / "work");
        fs::current_path(directory.path / "work");
        records = directory.file("records");
    }
    void TearDown() override { fs::current_path(previous); }

    TempDirectory directory;
    fs::path previous;
    std::string records;
};

// A copy of the test program that records what it makes, says so on a pipe
// and waits to be ended by `signal`; the paths it made, empty when it did
// not get so far in time.
std::vector<std::string> runAndEnd(const std::string& records, int signal)
{
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    std::fflush(nullptr);
    pid_t copy = fork();
    if (copy == 0) {
        // The signal ends the copy as it would end the program (a sanitizer
        // would report a SIGSEGV as its own finding instead).
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(signal, SIG_DFL);
        close(ready[0]);
        if (!startOwnFileRecord(records))
            _exit(2);
        PrivateDirectory unpacked;
        FileReplacement configuration;
        std::string list;
        for (const std::string& path : makeWhatARunMakes(unpacked, configuration))
            list += path + "\n";
        if (write(ready[1], list.data(), list.size()) != ssize_t(list.size()))
            _exit(3);
        close(ready[1]);
        for (;;)
            pause();
    }
    close(ready[1]);
    std::string list;
    pollfd readable{ready[0], POLLIN, 0};
    char block[4096];
    for (ssize_t got; poll(&readable, 1, 20000) == 1 && (got = read(ready[0], block, sizeof block)) > 0;)
        list.append(block, size_t(got));
    close(ready[0]);
    if (copy > 0) {
        kill(copy, signal);
        waitpid(copy, nullptr, 0);
    }
    std::vector<std::string> made;
    for (size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos; start = end + 1)
        made.push_back(list.substr(start, end - start));
    return made;
}

TEST_F(OwnFilesTest, WhatAnEndedRunLeftIsRemovedAtTheNextStartAndNothingElse)
{
    const int signals[] = {SIGKILL, SIGQUIT, SIGSEGV, SIGKILL, SIGTERM, SIGKILL};
    for (int signal : signals) {
        const std::vector<std::string> lookAlikes = makeLookAlikes();
        const std::vector<std::string> made = runAndEnd(records, signal);
        ASSERT_EQ(made.size(), 4u) << "signal " << signal << ": the copy did not make its files in time";
        for (const std::string& path : made)
            EXPECT_TRUE(fs::exists(path)) << path << " is left after signal " << signal;

        // One of them the user has replaced meanwhile by a file of their own.
        writeWholeFile("ZS00A1B2.rsl.mine", "the user's own index");
        fs::rename("ZS00A1B2.rsl.mine", "ZS00A1B2.rsl");

        // Records that others could have written are not trusted.
        fs::permissions(records, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
        EXPECT_EQ(removeLeftovers(records), 0);
        EXPECT_TRUE(fs::exists(made[0]));
        fs::permissions(records, fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);

        EXPECT_EQ(removeLeftovers(records), 1) << "signal " << signal;
        EXPECT_FALSE(fs::exists(made[0])) << "the private directory, with what is in it";
        EXPECT_FALSE(fs::exists(made[1])) << "the search result";
        EXPECT_FALSE(fs::exists(made[3])) << "the configuration written beside the old one";
        EXPECT_EQ(readWholeFile("ZS00A1B2.rsl"), "the user's own index") << "not the file that was recorded";
        for (const std::string& path : lookAlikes)
            EXPECT_EQ(readWholeFile(path), "the user's") << path;
        EXPECT_TRUE(fs::is_empty(records)) << "the record of the ended run is gone";
        EXPECT_EQ(removeLeftovers(records), 0);
        fs::remove("ZS00A1B2.rsl");
    }
}

TEST_F(OwnFilesTest, AStartNeverRemovesWhatARunningInstanceMakes)
{
    constexpr int rounds = 40;
    std::vector<std::string> made; // by the running instance, the other side
    // Kept while the instance runs.
    auto makeMore = [&] {
        auto* unpacked = new PrivateDirectory;
        auto* configuration = new FileReplacement;
        std::vector<std::string> more = makeWhatARunMakes(*unpacked, *configuration);
        made.insert(made.end(), more.begin(), more.end());
        return more.size() == 4;
    };
    int wrong = raceInTwoProcesses(
        rounds,
        [&](int side, int round) {
            if (side == 1 && round == 0)
                startOwnFileRecord(records);
            if (side == 1)
                makeMore(); // made before the other start begins
        },
        [&](int side, int) {
            if (side == 0) {
                removeLeftovers(records); // a second instance starting meanwhile
                return true;
            }
            // The record and everything made so far have lived through every
            // start before this round's (the meeting comes after it).
            bool kept = fs::exists(records + "/" + std::to_string(getpid()) + "-0.own");
            for (const std::string& path : made)
                kept = kept && fs::exists(path);
            return makeMore() && kept; // made while the other starts
        });
    EXPECT_EQ(wrong, 0) << "rounds in which a running instance lost a file";
}

TEST_F(OwnFilesTest, ACleanEndLeavesNoRecordAndWhatWasReleasedStays)
{
    std::fflush(nullptr);
    pid_t copy = fork();
    if (copy == 0) {
        if (!startOwnFileRecord(records))
            _exit(2);
        {
            PrivateDirectory unpacked;
            FileReplacement configuration;
            makeWhatARunMakes(unpacked, configuration);
            fs::remove("ZS00A1B2.TMP");
            releaseOwnFile("ZS00A1B2.TMP");
            releaseOwnFile("ZS00A1B2.rsl"); // handed over: no longer the program's own
            writeWholeFile("ZS00A1B2.TMP", "a file of the same name made since");
            if (!configuration.commit())
                _exit(3);
        }
        endOwnFileRecord();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(copy, &status, 0), copy);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::is_empty(records)) << "nothing was left to record";
    EXPECT_EQ(removeLeftovers(records), 0);
    EXPECT_EQ(readWholeFile("ZS00A1B2.TMP"), "a file of the same name made since");
    EXPECT_EQ(readWholeFile("ZS00A1B2.rsl"), "result");
    EXPECT_EQ(readWholeFile("zarvo2.cfg"), "half a configuration");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3) << "the private directory went";
}

} // namespace
