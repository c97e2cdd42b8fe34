/*
 * Checks that child programs run as sessions and report their end through a queue, using real
 * shell processes. The fixture opens a queue in a temporary directory; start() launches a program
 * that names this queue, awaitResult() takes the notice of its end from it, and run() does both in
 * turn. The queue has to be open before a session starts, and each notice should be read before
 * the next start, because the session and process numbers kept in the fixture are those of the
 * latest one. Settings go through environment variables, which outlast a test unless they are
 * unset or set again.
 */
#include "platform/dos/DosQueue.h"
#include "platform/dos/DosSession.h"
#include "platform/screen/HeldResources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// SetUp opens the queue under this name and start() passes it on as TermQ; a session naming a
// queue that is not open is refused.
constexpr const char* QueueName = "\\QUEUES\\TEST\\SESSION.QUE";

std::string readFile(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
    // comparison.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets its own lock directory, session log and archiver directory,
// so tests running side by side never meet on a queue name.
class DosSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zarvo2-session-XXXXXX").string();
        // mkdtemp() writes the final name over the six X in place, so it needs a writable buffer,
        // and the path is taken over only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        fs::create_directory(directory / "tools");
        setenv("ZARVO2_LOCK_DIR", directory.c_str(), 1);
        setenv("ZARVO2_SESSION_LOG", (directory / "session.log").c_str(), 1);
        setenv("ZARVO2_ARCHIVER_DIR", (directory / "tools").c_str(), 1);
        // Comes after the variables are set, because creating the queue puts its lock file into
        // the lock directory.
        ASSERT_EQ(DosCreateQueue(&queue, QUE_LIFO | QUE_CONVERT_ADDRESS, QueueName), NO_ERROR);
    }
    void TearDown() override
    {
        // The queue goes first, as its lock file lies in the directory removed next.
        DosCloseQueue(queue);
        fs::remove_all(directory);
    }

    // Words each ended by a NUL, the list by an empty word.
    static std::string inputs(std::initializer_list<std::string> words)
    {
        // The words "-c" and "exit 3" become -c NUL exit 3 NUL NUL. An empty list is a single NUL.
        // The string keeps the NULs inside it because each is appended as a character.
        std::string joined;
        for (const auto& word : words)
            joined += word + '\0';
        return joined + '\0';
    }

    APIRET start(const char* program, const std::string& words, const char* outputFile = nullptr,
        const char* workingDirectory = nullptr)
    {
        STARTDATA data{};
        data.Length = 50;
        data.Related = SSF_RELATED_CHILD;
        data.FgBg = SSF_FGBG_BACK;
        data.PgmTitle = "Test";
        data.PgmName = program;
        // Only a pointer is passed, so the words have to live until the call returns. Their end is
        // the empty word; the length of the C string would cover the first word alone.
        data.PgmInputs = words.c_str();
        data.TermQ = QueueName;
        data.InheritOpt = SSF_INHERTOPT_PARENT;
        data.SessionType = SSF_TYPE_WINDOWABLEVIO;
        data.PgmControl = SSF_CONTROL_INVISIBLE;
        data.OutputFile = outputFile;
        data.WorkingDirectory = workingDirectory;
        return DosStartSession(&data, &sessionId, &processId);
    }

    // Waits for the termination notice and returns the session's result code.
    int awaitResult()
    {
        REQUESTDATA request{};
        ULONG length = 0;
        void* element = nullptr;
        EXPECT_EQ(DosReadQueue(queue, &request, &length, &element, 0, DCWW_WAIT, nullptr, 0), NO_ERROR);
        EXPECT_EQ(request.ulData, 0u);
        EXPECT_EQ(length, sizeof(TerminationNotice));
        // Copied out before the element is freed, since the checks below still need it.
        TerminationNotice notice = *static_cast<TerminationNotice*>(element);
        DosFreeMem(element);
        EXPECT_EQ(notice.sessionId, sessionId);
        return notice.resultCode;
    }

    // Waits for the notice at most `limit`: the result code, or -1 when
    // none came, after which the session is killed here.
    int awaitResultWithin(std::chrono::seconds limit)
    {
        REQUESTDATA request{};
        ULONG length = 0;
        void* element = nullptr;
        auto until = std::chrono::steady_clock::now() + limit;
        // Asks every 10 ms instead of waiting in the queue, so a session that never ends fails the
        // test rather than blocking it. A real result is never negative here, which leaves -1 free
        // to mean that no notice came.
        while (DosReadQueue(queue, &request, &length, &element, 0, DCWW_NOWAIT, nullptr, 0) == ERROR_QUE_EMPTY) {
            if (std::chrono::steady_clock::now() > until) {
                // The negative number addresses the whole process group, so programs started by
                // the session go too.
                kill(-pid_t(processId), SIGKILL);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        int result = static_cast<TerminationNotice*>(element)->resultCode;
        DosFreeMem(element);
        return result;
    }

    int run(const char* program, const std::string& words, const char* outputFile = nullptr,
        const char* workingDirectory = nullptr)
    {
        APIRET started = start(program, words, outputFile, workingDirectory);
        EXPECT_EQ(started, NO_ERROR) << program;
        // A session that did not start sends no notice, and waiting for one would never end.
        return started == NO_ERROR ? awaitResult() : -1;
    }

    fs::path directory;
    HQUEUE queue = 0;
    ULONG sessionId = 0;
    // Still set after run() returns: tests use it as the number of the process group to see
    // whether anything of the session is left.
    PID processId = 0;
};

TEST_F(DosSessionTest, TerminationNoticeCarriesTheResultCode)
{
    EXPECT_EQ(run("sh", inputs({"-c", "exit 3"})), 3);
    EXPECT_NE(processId, 0u);
    EXPECT_EQ(run("sh", inputs({"-c", "exit 0"})), 0);
    // The shell sends TERM to itself. An end by a signal is reported as 128 plus its number, 143
    // here, so it cannot pass for a normal end with 15.
    EXPECT_EQ(run("sh", inputs({"-c", "kill -TERM $$"})), 128 + 15);
}

TEST_F(DosSessionTest, EveryWordIsOneArgumentAndNothingGoesThroughAShell)
{
    std::string out = (directory / "out.log").string();
    std::string script = "printf '[%s]' \"$@\"";
    // After -c and the script, the word "sh" becomes $0 and the remaining four are the arguments
    // printed. If a shell read the line on the way, "my list.zip" would fall apart and a file
    // "pwned" would appear.
    EXPECT_EQ(run("sh", inputs({"-c", script, "sh", "my list.zip", "-o", "$(touch pwned)", "a;b"}), out.c_str()), 0);
    EXPECT_EQ(readFile(out), "[my list.zip][-o][$(touch pwned)][a;b]");
    EXPECT_FALSE(fs::exists("pwned"));

    // A file that stands there is not the session's own: it stays as it is,
    // and the output goes to the session log.
    EXPECT_EQ(run("sh", inputs({"-c", "echo again"}), out.c_str()), 0);
    EXPECT_EQ(readFile(out), "[my list.zip][-o][$(touch pwned)][a;b]");
    EXPECT_EQ(readFile(directory / "session.log"), "again\n");
}

TEST_F(DosSessionTest, ASessionRunsInItsDirectoryWithItsOutputFileThere)
{
    fs::create_directory(directory / "private");
    const std::string private_ = (directory / "private").string();
    // The output file has a relative name and is looked up in the session's directory, not in that
    // of the test. pwd writes the directory into it, which proves both at once.
    EXPECT_EQ(run("sh", inputs({"-c", "pwd; touch made-here"}), "out.log", private_.c_str()), 0);
    EXPECT_EQ(readFile(directory / "private" / "out.log"), private_ + "\n");
    EXPECT_TRUE(fs::exists(directory / "private" / "made-here"));
    EXPECT_FALSE(fs::exists("out.log")) << "nothing in the program's current directory";
}

TEST_F(DosSessionTest, OutputGoesToTheSessionLogAndInputIsEmpty)
{
    // cat ends at once because there is nothing to read; with the terminal as input it would wait.
    // Errors go to the same log, and the second session adds to it instead of starting it anew.
    EXPECT_EQ(run("sh", inputs({"-c", "echo first; cat; echo err >&2"})), 0);
    EXPECT_EQ(run("sh", inputs({"-c", "echo second"})), 0);
    EXPECT_EQ(readFile(directory / "session.log"), "first\nerr\nsecond\n");
}

TEST_F(DosSessionTest, FindsProgramsInTheArchiverDirectoryFirstAndWithoutExe)
{
    fs::path tool = directory / "tools" / "sh.exe";
    // The script prints the first entry of PATH, which shows that the archiver directory is put in
    // front of the others for the program started.
    std::ofstream(tool) << "#!/bin/sh\necho adapter \"${PATH%%:*}\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    std::string out = (directory / "out.log").string();

    EXPECT_EQ(run("sh.exe", inputs({}), out.c_str()), 0);
    EXPECT_EQ(readFile(out), "adapter " + (directory / "tools").string() + "\n");

    fs::remove(tool);
    // An existing file is left alone and the output goes to the session log, so the old one has to
    // go before the second run.
    fs::remove(out);
    EXPECT_EQ(run("sh.exe", inputs({"-c", "echo real"}), out.c_str()), 0) << "found without .exe on PATH";
    EXPECT_EQ(readFile(out), "real\n");

    // Uses start(), because run() expects the start to succeed.
    EXPECT_EQ(start("no-such-archiver.exe", inputs({})), ERROR_FILE_NOT_FOUND);
    std::string noQueue = inputs({});
    // Filled by hand, as start() always names the fixture's open queue. The words are kept in a
    // variable so that the pointer stays valid until the call.
    STARTDATA data{};
    data.PgmName = "sh";
    data.PgmInputs = noQueue.c_str();
    data.TermQ = "\\QUEUES\\NOT\\OPEN.QUE";
    EXPECT_EQ(DosStartSession(&data, &sessionId, &processId), ERROR_QUE_NAME_NOT_EXIST);
}

TEST_F(DosSessionTest, QueueNameIsHeldSystemWide)
{
    HQUEUE second = 0;
    EXPECT_EQ(DosCreateQueue(&second, QUE_LIFO, QueueName), ERROR_QUE_DUPLICATE);

    // Another process sees the name taken through its lock file.
    fs::path lockFile;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().extension() == ".lock")
            lockFile = entry.path();
    ASSERT_FALSE(lockFile.empty());
    // flock -n ends with 1 when it cannot have the lock at once. It runs as a separate process, so
    // it sees what another program would see.
    EXPECT_EQ(run("flock", inputs({"-n", lockFile.string(), "true"})), 1);

    HQUEUE other = 0;
    ASSERT_EQ(DosCreateQueue(&other, QUE_FIFO, "\\QUEUES\\TEST\\OTHER.QUE"), NO_ERROR) << "other names are free";
    EXPECT_EQ(DosCloseQueue(other), NO_ERROR);

    ASSERT_EQ(DosCloseQueue(queue), NO_ERROR);
    EXPECT_EQ(DosCreateQueue(&second, QUE_LIFO, QueueName), NO_ERROR) << "free again once closed";
    // Handed to the fixture so that TearDown closes the queue now open; the old handle is no
    // longer valid.
    queue = second;
}

TEST_F(DosSessionTest, QueueOrderAndWaiting)
{
    HQUEUE fifo = 0;
    ASSERT_EQ(DosCreateQueue(&fifo, QUE_FIFO, "\\QUEUES\\TEST\\FIFO.QUE"), NO_ERROR);
    REQUESTDATA request{};
    ULONG length = 0;
    void* data = nullptr;
    EXPECT_EQ(DosReadQueue(fifo, &request, &length, &data, 0, DCWW_NOWAIT, nullptr, 0), ERROR_QUE_EMPTY);

    // The same two entries go into both queues, so the different order on reading comes from the
    // kind of queue alone.
    for (HQUEUE target : {fifo, queue}) {
        DosWriteQueue(target, 1, 1, "a", 0);
        DosWriteQueue(target, 2, 1, "b", 0);
    }
    auto readRequest = [&](HQUEUE source) {
        EXPECT_EQ(DosReadQueue(source, &request, &length, &data, 0, DCWW_NOWAIT, nullptr, 0), NO_ERROR);
        DosFreeMem(data);
        return request.ulData;
    };
    EXPECT_EQ(readRequest(fifo), 1u);
    EXPECT_EQ(readRequest(fifo), 2u);
    EXPECT_EQ(readRequest(queue), 2u) << "last in, first out";
    EXPECT_EQ(readRequest(queue), 1u);

    // Either order is fine: the reader waits if it comes first and finds the entry if the writer
    // was faster.
    std::thread writer([fifo] { DosWriteQueue(fifo, 7, 2, "xy", 0); });
    ASSERT_EQ(DosReadQueue(fifo, &request, &length, &data, 0, DCWW_WAIT, nullptr, 0), NO_ERROR);
    writer.join();
    EXPECT_EQ(request.ulData, 7u);
    // Two bytes were written without a closing NUL, so the string is built from the length.
    EXPECT_EQ(std::string(static_cast<char*>(data), length), "xy");
    DosFreeMem(data);
    EXPECT_EQ(DosCloseQueue(fifo), NO_ERROR);
    EXPECT_EQ(DosCloseQueue(fifo), ERROR_QUE_INVALID_HANDLE);
}

// Whether the process group is gone (its last members reaped) in time.
bool groupEndsWithin(pid_t group, std::chrono::seconds limit)
{
    auto until = std::chrono::steady_clock::now() + limit;
    // Signal 0 sends nothing and only asks whether the group still has a member. An ended process
    // counts until it has been reaped.
    while (kill(-group, 0) == 0) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(DosSessionTest, ASessionPastItsTimeLimitIsEndedWithEveryProgramOfIt)
{
    setenv("ZARVO2_SESSION_TIMEOUT", "1", 1);
    struct Case {
        const char* label;
        const char* script;
    };
    // In the second script sleep inherits the ignored TERM, so a signal that cannot be ignored has
    // to end both programs. In the third the shell answers TERM with result 0. All three must
    // still report 143, or a session cut off by the limit could look like a success.
    const Case cases[] = {
        {"ends on TERM", "sleep 1000"},
        {"ignores TERM, a program of its own too", "trap '' TERM; sleep 1000 & wait"},
        {"ends on TERM with result 0", "trap 'exit 0' TERM; sleep 1000 & wait"},
    };
    for (const auto& c : cases) {
        auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(start("sh", inputs({"-c", c.script})), NO_ERROR) << c.label;
        int result = awaitResultWithin(std::chrono::seconds(20));
        auto took = std::chrono::steady_clock::now() - started;
        ASSERT_NE(result, -1) << c.label << ": still running after 20 s";
        EXPECT_EQ(result, 128 + SIGTERM) << c.label;
        EXPECT_LT(took, std::chrono::seconds(10)) << c.label;
        EXPECT_TRUE(groupEndsWithin(pid_t(processId), std::chrono::seconds(10))) << c.label << ": something is left";
    }
    setenv("ZARVO2_SESSION_TIMEOUT", "not a number", 1);
    // The session takes longer than the limit of 1 second used above. If the text were read as 0
    // or the old limit still held, the result would be 143 and not 4.
    EXPECT_EQ(run("sh", inputs({"-c", "sleep 1.5; exit 4"})), 4) << "the default limit is generous";
    unsetenv("ZARVO2_SESSION_TIMEOUT");
}

TEST_F(DosSessionTest, WhatASessionLeavesRunningInItsGroupEndsWithIt)
{
    // The shell ends with 5 at once and its result is the one reported, while sleep stays behind
    // in the group. It would run for 1000 seconds, so its being gone within 10 shows that it was
    // ended.
    EXPECT_EQ(run("sh", inputs({"-c", "sleep 1000 & exit 5"})), 5);
    EXPECT_TRUE(groupEndsWithin(pid_t(processId), std::chrono::seconds(10))) << "the program it started runs on";
}

// Once the program has ended its sessions on its way out, a session it
// would start (or one started just then) ends too: nothing is left for
// the ending to wait for.
TEST_F(DosSessionTest, OnceTheSessionsWereEndedNoneStartsUntilAProgramAllowsThem)
{
    endHeldProcessGroups();
    EXPECT_TRUE(sessionsEnded());
    EXPECT_EQ(start("sh", inputs({"-c", "sleep 1000"})), ERROR_SMG_START_FAILED);
    EXPECT_EQ(holdProcessGroup(getpid()), -1) << "a group held after the end would never be ended";
    // The refusal holds for the whole process, so without this call the sessions of later tests
    // would fail to start as well.
    allowSessions();
    EXPECT_EQ(run("sh", inputs({"-c", "exit 6"})), 6);
}

TEST_F(DosSessionTest, LogsAreNeverOpenedThroughALinkOrIntoAPipe)
{
    fs::path victim = directory / "victim";
    std::ofstream(victim) << "precious\n";
    fs::path out = directory / "out.log";
    fs::create_symlink(victim, out);
    // The session runs and ends with 0 all the same: an output file that may not be used only
    // sends the output elsewhere.
    EXPECT_EQ(run("sh", inputs({"-c", "echo to out.log"}), out.c_str()), 0);
    EXPECT_EQ(readFile(victim), "precious\n");
    EXPECT_TRUE(fs::is_symlink(out));
    EXPECT_EQ(readFile(directory / "session.log"), "to out.log\n") << "the output went to the session log";

    fs::remove(out);
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    // Opening a pipe for writing waits until somebody reads it. Run in a second thread, such a
    // wait can be noticed here after 10 seconds.
    auto running = std::async(std::launch::async, [&] { return run("sh", inputs({"-c", "echo not into the pipe"}), out.c_str()); });
    if (running.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // Needed even though the test has failed by now: the future's destructor waits for its
        // thread, so leaving without a reader would hang.
        int reader = open(out.c_str(), O_RDONLY | O_NONBLOCK); // lets the waiting open go on
        running.wait();
        close(reader);
        FAIL() << "the session waited for a reader of the pipe";
    }
    EXPECT_EQ(running.get(), 0);
    EXPECT_EQ(readFile(directory / "session.log"), "to out.log\nnot into the pipe\n");

    fs::remove(directory / "session.log");
    fs::create_symlink(victim, directory / "session.log");
    // No output file is named and the session log is a link, so there is nowhere to write. The
    // output is lost, but the session still succeeds and the file behind the link keeps its text.
    EXPECT_EQ(run("sh", inputs({"-c", "echo dropped"})), 0);
    EXPECT_EQ(readFile(victim), "precious\n");
}

} // namespace
