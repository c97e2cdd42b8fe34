// A program ended by signals while it writes requests with busy flags and
// an archiver's session runs: whatever the signals, no busy flag of it is
// left and the session's programs end with it.

#include "config/AkaEntry.h"
#include "config/Configuration.h"
#include "dialogs/ShowMessage.h"
#include "platform/dos/DosSession.h"
#include "platform/screen/TerminalSignals.h"
#include "requests/RequestEntry.h"
#include "requests/RequestOutput.h"

#include "support/TempDirectory.h"
#include "support/TwoProcesses.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Whether the process runs (a zombie has ended).
bool processRuns(pid_t process)
{
    // The process's one-line stat record is read from /proc; once the process has ended and been
    // reaped the file can't be opened, so the read fails and the answer is false.
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The name in parentheses may itself hold spaces or parentheses, so the state letter is found
    // from the last ')': in "12 (a) b) S" it is the S two places on.
    const size_t state = line.rfind(')') + 2;
    return state < line.size() && line[state] != 'Z' && line[state] != 'X';
}

// Polls every 5 ms, since waitpid works only for a process's own children and the session's
// programs were started by the copy.
bool endsWithin(pid_t process, std::chrono::seconds limit)
{
    auto until = std::chrono::steady_clock::now() + limit;
    while (processRuns(process)) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Text without a leading number gives 0. The caller must refuse that before it signals, as kill(0,
// ...) would reach the test's own process group.
pid_t readProcessId(const fs::path& file)
{
    return pid_t(std::atol(readWholeFile(file.string()).c_str()));
}

class SignalledEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        outbound = directory.path / "OUTBOUND";
        fs::create_directories(outbound);
        // The pipe has to exist before the copy starts, so that both processes share it: the
        // copy's handler writes to wake[1] and the test reads wake[0].
        ASSERT_EQ(pipe(wake), 0);
    }
    void TearDown() override
    {
        close(wake[0]);
        close(wake[1]);
    }

    // The copy of the program: its signals taken as on a terminal, an
    // archiver's session (a shell and a program it started), and requests
    // written to 20 nodes over and over, each under its busy flag.
    [[noreturn]] void work()
    {
        // SIGSEGV, SIGQUIT and SIGABRT would by default each leave a core file; the limit of 0
        // suppresses it.
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // A pseudo-terminal stands for the user's terminal. O_NOCTTY keeps it from becoming the
        // controlling terminal, and its other end can be opened only after unlockpt. Failures
        // leave by _exit, which runs none of the exit handlers inherited from the test.
        int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            _exit(4);
        int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
        if (terminal < 0)
            _exit(4);
        guardTerminal(terminal, wake[1]);

        // Each id is written to a ".new" file and then renamed, so whoever sees the ".pid" file
        // finds a complete number in it. $$ is the shell and $! the sleep it started; the final
        // wait keeps the shell alive beside it.
        const std::string script = "echo $$ > " + file("session.new") + " && mv " + file("session.new") + " " +
                                   file("session.pid") + "; sleep 60 & echo $! > " + file("sleeper.new") +
                                   " && mv " + file("sleeper.new") + " " + file("sleeper.pid") + "; wait";
        // The arguments are separated by zero bytes, with an empty one at the end. They are joined
        // as characters because a string literal with zeros inside would be cut at the first.
        const std::string inputs = std::string("-c") + '\0' + script + '\0' + '\0';
        const std::string log = file("session.out");
        STARTDATA start{};
        start.Length = 50;
        start.PgmName = "/bin/sh";
        start.PgmInputs = inputs.c_str();
        start.OutputFile = log.c_str();
        if (DosStartSession(&start, nullptr, nullptr) != NO_ERROR)
            _exit(5);

        Configuration config;
        config.outboundPath = (outbound.string() + "/").c_str();
        config.binkleyOutbound = 1;
        config.useBusyFlags = 1;
        config.akas.append(new AkaEntry("2:240/5"));
        QuestionBoxes questions(HWND_DESKTOP);
        const RequestOutput output(config, questions);
        // The loop has no end, so apart from the early _exit calls only a signal ends the copy.
        for (unsigned long round = 0;; ++round) {
            RequestEntry entry(("2:240/" + std::to_string(round % 20)).c_str(), "FILES", "", 0);
            Failure failure;
            output.tryRequest(entry, 1, failure);
        }
    }

    // A close signal (the first of two) was taken when the copy's handler
    // has written to its wake-up file.
    bool closeTaken() const
    {
        // Waits at most 10 seconds. The read empties the pipe so that these bytes can't pass for a
        // later signal.
        pollfd woken{wake[0], POLLIN, 0};
        char drained[64];
        return poll(&woken, 1, 10000) == 1 && read(wake[0], drained, sizeof drained) > 0;
    }

    bool ready() const
    {
        // 00f00013 is net 240 and node 19 in hexadecimal, the last of the 20 nodes. Its file
        // therefore shows that the first pass over the nodes has come to its end, while the two id
        // files show that both programs of the session have started.
        return fs::exists(outbound / "00f00013.req") && fs::exists(directory.path / "session.pid") &&
               fs::exists(directory.path / "sleeper.pid");
    }

    std::string file(const char* name) const { return (directory.path / name).string(); }

    TempDirectory directory;
    fs::path outbound;
    int wake[2] = {-1, -1};
};

TEST_F(SignalledEndTest, NoBusyFlagOutlivesTheProgramAndItsSessionsEndWithIt)
{
    const struct {
        const char* what;
        std::initializer_list<int> signals;
    } cases[] = {
        {"a second SIGTERM", {SIGTERM, SIGTERM}},
        {"SIGHUP, then Ctrl+C", {SIGHUP, SIGINT}},
        {"SIGSEGV", {SIGSEGV}},
        {"SIGQUIT", {SIGQUIT}},
        {"SIGABRT", {SIGABRT}},
    };
    // A signal lands at a chance point of the writing, so each case is repeated.
    constexpr int rounds = 4;
    for (const auto& c : cases) {
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            // Files left from the round before would make ready() true at once, and the signals
            // would come before the new copy has set up its terminal and session.
            fs::remove_all(outbound);
            fs::create_directories(outbound);
            for (const char* name : {"session.pid", "sleeper.pid"})
                fs::remove(directory.path / name);

            int status = endCopyBySignals([this] { work(); }, [this] { return ready(); }, c.signals,
                [this] { return closeTaken(); });
            ASSERT_NE(status, -1) << "the copy did not get ready or did not end";
            // With two signals the second one counts: after SIGHUP and SIGINT the status has to
            // name SIGINT.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == *(c.signals.end() - 1))
                << "ended by the last signal, as by default";
            for (const auto& entry : fs::directory_iterator(outbound))
                EXPECT_NE(entry.path().extension(), ".bsy")
                    << entry.path().filename() << " holds \"" << readWholeFile(entry.path().string()) << "\"";
            for (const char* name : {"session.pid", "sleeper.pid"}) {
                const pid_t process = readProcessId(directory.path / name);
                ASSERT_GT(process, 0);
                EXPECT_TRUE(endsWithin(process, std::chrono::seconds(5))) << name << " runs on";
                // A program that outlived its copy has already failed the test; it is killed so
                // that it doesn't run on after it.
                if (processRuns(process))
                    kill(process, SIGKILL);
            }
        }
    }
}

} // namespace
