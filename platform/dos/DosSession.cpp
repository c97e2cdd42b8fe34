#include "platform/dos/DosSession.h"

#include "platform/dos/DosQueue.h"
#include "platform/dos/HostPath.h"
#include "platform/screen/HeldResources.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr long defaultTimeLimitSeconds = 60;
// Seven days, 604800 seconds. The cap also keeps a huge setting from overflowing when the limit is
// added to the clock's finer units.
constexpr long largestTimeLimitSeconds = 7L * 24 * 3600;
// How long an ended session's programs get to clean up before they are killed.
constexpr std::chrono::seconds endingGrace{2};

// Atomic, since sessions can be started from several threads at once.
std::atomic<USHORT> lastSessionId{0};

// An unset variable and one set to nothing both come back empty, so callers treat them alike.
std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A session may run in another directory: what it is given holds there too.
std::string absolute(const std::string& path)
{
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(path, error);
    return error ? path : whole.string();
}

std::string archiverDirectory()
{
    std::string directory = environmentValue("ZARVO2_ARCHIVER_DIR");
    return absolute(directory.empty() ? std::string(ZARVO2_TOOLS_DIR) + "/archivers" : directory);
}

std::vector<std::string> searchDirectories()
{
    std::vector<std::string> directories{archiverDirectory()};
    std::string path = environmentValue("PATH");
    size_t start = 0;
    // The `<=` lets an empty last piece count: "/bin:" gives "/bin" and then ".", and an empty
    // PATH gives ".".
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        std::string directory = path.substr(start, end - start);
        directories.push_back(directory.empty() ? "." : directory);
        start = end + 1;
    }
    return directories;
}

bool isExecutableFile(const std::string& path)
{
    struct stat status;
    // Directories carry execute bits too, hence the test for a regular file; stat follows links,
    // so a link to a program counts.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> findOnSearchPath(const std::string& name)
{
    for (const auto& directory : searchDirectories()) {
        std::string candidate = directory + "/" + name;
        if (isExecutableFile(candidate))
            return absolute(candidate);
    }
    return std::nullopt;
}

bool endsInExe(const std::string& name)
{
    // A bare ".exe" does not count, so cutting the suffix never leaves an empty name.
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0;
}

std::optional<std::string> findProgram(const char* name)
{
    std::string program = name;
    if (program.find_first_of("/\\:") != std::string::npos) {
        std::string path = absolute(mapPath(program));
        if (isExecutableFile(path))
            return path;
        if (endsInExe(path) && isExecutableFile(path.substr(0, path.size() - 4)))
            return path.substr(0, path.size() - 4);
        return std::nullopt;
    }
    if (auto found = findOnSearchPath(program))
        return found;
    if (endsInExe(program))
        return findOnSearchPath(program.substr(0, program.size() - 4));
    return std::nullopt;
}

std::vector<std::string> splitInputs(const char* inputs)
{
    std::vector<std::string> words;
    // "a\0b\0\0" gives "a" and "b"; a null pointer gives no words. Without the empty word at the
    // end the loop would read on past the list.
    for (const char* word = inputs; word && *word; word += std::strlen(word) + 1)
        words.emplace_back(word);
    return words;
}

std::vector<std::string> sessionEnvironment()
{
    std::vector<std::string> variables;
    // PATH is taken out of the copied variables and added once at the end, with the archiver
    // directory in front; when PATH is unset, that directory is all of it.
    std::string path = "PATH=" + archiverDirectory();
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "PATH=", 5) == 0)
            path += std::string(":") + (*variable + 5);
        else
            variables.emplace_back(*variable);
    }
    variables.push_back(path);
    return variables;
}

// A log is written only where a regular file is or can be made: never
// through a symbolic link, never into a pipe or device planted in its place.
int openLog(const std::string& path, int flags, mode_t mode)
{
    // O_NONBLOCK keeps the open from hanging on a pipe that nobody reads. The type is checked on
    // the open descriptor, so the file checked is the file written.
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, mode);
    struct stat status;
    if (file >= 0 && (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(file);
        return -1;
    }
    return file;
}

int openSessionLog()
{
    std::string path = environmentValue("ZARVO2_SESSION_LOG");
    if (path.empty()) {
        std::string home = environmentValue("HOME");
        std::string directory = (home.empty() ? std::string(".") : home) + "/.zarvo2";
        // The result is not looked at, as the directory usually exists already; if it cannot be
        // made, opening the log fails and the output goes to /dev/null.
        mkdir(directory.c_str(), 0700);
        path = directory + "/session.log";
    }
    int file = openLog(path, O_APPEND, 0600);
    return file >= 0 ? file : open("/dev/null", O_WRONLY | O_CLOEXEC);
}

// The output file, in the session's directory; made new, so nothing that
// stood there is ever written into.
int openNewOutput(const STARTDATA& startData)
{
    std::string path = mapPath(startData.OutputFile);
    if (startData.WorkingDirectory && !path.empty() && path[0] != '/')
        path = mapPath(startData.WorkingDirectory) + "/" + path;
    return openLog(path, O_EXCL, 0644);
}

// An output file that cannot be a new log of ours leaves the output in the session log.
int openOutput(const STARTDATA& startData)
{
    int file = startData.OutputFile ? openNewOutput(startData) : -1;
    return file >= 0 ? file : openSessionLog();
}

// The pointers borrow the strings' storage: `texts` must outlive them and stay unchanged. The
// closing null ends the list for posix_spawn.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Invisible and apart from the terminal: a session of its own, empty input,
// default signal handling, none of the program's other files.
int spawnDetached(pid_t& child, const std::string& program, std::vector<std::string>& arguments, int output,
    const char* directory)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    const std::string hostDirectory = directory ? mapPath(directory) : std::string();
    if (directory)
        posix_spawn_file_actions_addchdir_np(&actions, hostDirectory.c_str());
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_adddup2(&actions, output, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD})
        sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> environment = sessionEnvironment();
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    int result = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// Exit code 3 gives 3; an end by SIGKILL (9) gives 137.
USHORT resultCodeOf(int status)
{
    if (WIFEXITED(status))
        return USHORT(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return USHORT(128 + WTERMSIG(status));
    return 0xFFFF;
}

// $ZARVO2_SESSION_TIMEOUT in seconds, else the default.
std::chrono::seconds sessionTimeLimit()
{
    std::string text = environmentValue("ZARVO2_SESSION_TIMEOUT");
    char* end = nullptr;
    long seconds = std::strtol(text.c_str(), &end, 10);
    // "90s", "0" and "-5" all fall back to 60. A number too large for long is held at its maximum
    // by strtol and then cut to the cap.
    if (text.empty() || *end || seconds <= 0)
        seconds = defaultTimeLimitSeconds;
    return std::chrono::seconds(std::min(seconds, largestTimeLimitSeconds));
}

// A handle that becomes readable when the process ends; -1 without one.
// (The C library's own declaration lacks C linkage in Debian 12.)
int processHandle(pid_t process)
{
    return int(syscall(SYS_pidfd_open, process, 0));
}

// Whether the child has ended; it is left to be reaped.
bool hasEnded(pid_t child)
{
    siginfo_t info{};
    // WNOWAIT leaves the child to be reaped later. With WNOHANG the call also succeeds while the
    // child runs, but then si_pid stays 0, hence the comparison.
    return waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

// Waits for the child's end until `deadline` at most: on its process
// handle, or, on a kernel without them, looking again every 10 ms.
bool endsBy(pid_t child, Clock::time_point deadline)
{
    int handle = processHandle(child);
    while (!hasEnded(child)) {
        // Rounded up, so 0.4 ms left still waits 1 ms instead of counting as past the deadline.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        // A wait may be cut short, by a signal for instance; the loop then checks the child and
        // the deadline again.
        int wait = int(std::min<long long>(left, handle >= 0 ? 60000 : 10));
        if (handle >= 0) {
            pollfd ended{handle, POLLIN, 0};
            poll(&ended, 1, wait);
        } else {
            usleep(useconds_t(wait) * 1000);
        }
    }
    if (handle >= 0)
        close(handle);
    // Asked once more, so a child that ended just at the deadline counts as ended.
    return hasEnded(child);
}

// Asks the session's programs to end, then kills whatever of them is left;
// the session leader is not reaped yet, so its group id still names them.
void endSession(pid_t child)
{
    // A negative pid addresses the whole group. The grace period watches the leader only, so
    // SIGKILL is sent even when the leader has ended, for group members still running.
    kill(-child, SIGTERM);
    endsBy(child, Clock::now() + endingGrace);
    kill(-child, SIGKILL);
}

// The group is held from its start until its leader is waited for, so that
// a program that ends at once ends it too; what the leader left running in
// its group ends with it.
void awaitEnd(pid_t child, int heldGroup, USHORT sessionId, HQUEUE terminationQueue, std::chrono::seconds limit)
{
    bool timedOut = !endsBy(child, Clock::now() + limit);
    if (timedOut)
        endSession(child);
    kill(-child, SIGKILL);
    releaseProcessGroup(heldGroup);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    USHORT resultCode = timedOut ? USHORT(128 + SIGTERM) : resultCodeOf(status);
    TerminationNotice notice{sessionId, resultCode};
    if (terminationQueue != NULLHANDLE)
        DosWriteQueue(terminationQueue, 0, sizeof notice, &notice, 0);
}

void watchSession(pid_t child, USHORT sessionId, HQUEUE terminationQueue)
{
    std::chrono::seconds limit = sessionTimeLimit();
    int heldGroup = holdProcessGroup(child);
    // Started just as every session was ended: this one ends too.
    if (heldGroup < 0 && sessionsEnded())
        endSession(child);
    try {
        std::thread(awaitEnd, child, heldGroup, sessionId, terminationQueue, limit).detach();
    } catch (const std::system_error&) {
        // No thread to wait with: wait here, so the notice is queued all the same.
        awaitEnd(child, heldGroup, sessionId, terminationQueue, limit);
    }
}

USHORT nextSessionId()
{
    USHORT id = ++lastSessionId;
    // After 65535 the counter wraps to 0, which is skipped, so the next id is 1.
    return id ? id : ++lastSessionId;
}

} // namespace

APIRET DosStartSession(const STARTDATA* startData, ULONG* sessionId, PID* processId)
{
    if (!startData || !startData->PgmName || startData->Environment)
        return ERROR_INVALID_PARAMETER;
    HQUEUE terminationQueue = NULLHANDLE;
    if (startData->TermQ && (terminationQueue = findQueue(startData->TermQ)) == NULLHANDLE)
        return ERROR_QUE_NAME_NOT_EXIST;
    if (sessionsEnded())
        return ERROR_SMG_START_FAILED;
    std::optional<std::string> program = findProgram(startData->PgmName);
    if (!program)
        return ERROR_FILE_NOT_FOUND;

    std::vector<std::string> arguments{*program};
    for (auto& word : splitInputs(startData->PgmInputs))
        arguments.push_back(std::move(word));
    int output = openOutput(*startData);
    if (output < 0)
        return ERROR_SMG_START_FAILED;
    pid_t child = 0;
    int spawned = spawnDetached(child, *program, arguments, output, startData->WorkingDirectory);
    close(output);
    if (spawned != 0)
        return ERROR_SMG_START_FAILED;

    USHORT id = nextSessionId();
    if (sessionId)
        *sessionId = id;
    if (processId)
        *processId = PID(child);
    watchSession(child, id, terminationQueue);
    return NO_ERROR;
}
