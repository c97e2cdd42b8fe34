// Two copies of the program on one configuration, adding, writing and
// discarding pending requests as fast as they can, are ended by signals at
// random moments, round after round: the journal always holds the pending
// requests of the copy that kept it, as they stood after its last change
// or the one it was making, each once; the other copy never touches it.

#include "config/AkaEntry.h"
#include "config/Configuration.h"
#include "dialogs/ShowMessage.h"
#include "platform/screen/TerminalSignals.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"
#include "requests/RequestJournal.h"
#include "requests/RequestOutput.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t stateCapacity = 4096;
constexpr size_t largestList = 40;

// What one copy tells the test, in memory both share: the pending requests
// after its last finished change (`done`) and after the one it is making
// (`inflight`), each as its file names one a line, in three slots by the
// change's number, so that the two the test reads are never being written.
struct Progress {
    std::atomic<int> access;
    std::atomic<int> done;
    std::atomic<int> inflight;
    char states[3][stateCapacity];
};

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

std::vector<std::string> namesOf(const OwnedList<RequestEntry>& list)
{
    std::vector<std::string> names;
    for (const RequestEntry* member = list.first(); member; member = member->next)
        names.push_back(member->fileName.get());
    return names;
}

void publish(char* slot, const std::vector<std::string>& names)
{
    const std::string text = joined(names);
    std::memcpy(slot, text.c_str(), std::min(text.size() + 1, stateCapacity));
}

RequestEntry* entryAt(PendingRequests& requests, size_t index)
{
    RequestEntry* entry = requests.first();
    while (index-- > 0)
        entry = PendingRequests::following(entry);
    return entry;
}

// The program's signal handling on a terminal of its own, as zarvo2 runs.
void takeSignalsAsTheProgram()
{
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        _exit(4);
    int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    int wake[2];
    if (terminal < 0 || pipe(wake) != 0)
        _exit(4);
    fcntl(wake[1], F_SETFL, O_NONBLOCK);
    guardTerminal(terminal, wake[1]);
}

[[noreturn]] void work(Progress& progress, const fs::path& directory, unsigned seed)
{
    takeSignalsAsTheProgram();
    Configuration config;
    config.outboundPath = (directory / "out/").c_str();
    config.binkleyOutbound = 1;
    config.akas.append(new AkaEntry("2:240/5"));
    QuestionBoxes questions(HWND_DESKTOP);
    const RequestOutput output(config, questions);

    RequestJournal journal;
    const RequestJournal::Access access = journal.open((directory / "zarvo2.rql").string());
    PendingRequests requests;
    if (access == RequestJournal::Access::Kept) {
        OwnedList<RequestEntry> kept;
        journal.load(kept);
        requests.keepIn(&journal);
        requests.appendAll(kept);
    }
    std::vector<std::string> model;
    {
        PendingRequests::Lock hold(requests);
        model = namesOf(requests.entries());
    }
    publish(progress.states[0], model);
    progress.access = int(access);

    std::mt19937 random(seed);
    for (int change = 1;; ++change) {
        std::vector<std::string> next = model;
        const bool adding = model.empty() || (model.size() < largestList && random() % 2 == 0);
        const size_t index = model.empty() ? 0 : random() % model.size();
        const bool writing = random() % 2 == 0;
        const std::string name = "F" + std::to_string(seed) + "-" + std::to_string(change) + ".ZIP";
        if (adding)
            next.push_back(name);
        else
            next.erase(next.begin() + long(index));
        publish(progress.states[change % 3], next);
        progress.inflight = change;
        if (adding) {
            requests.append(new RequestEntry("2:240/7", name.c_str(), "Beschreibung", uint32_t(change)));
        } else {
            RequestEntry* entry = entryAt(requests, index);
            if (writing) {
                RequestEntry copy(entry->address.text, entry->fileName.get(), "", entry->size);
                Failure failure;
                if (!output.tryRequest(copy, 1, failure))
                    _exit(6);
            }
            requests.discard(entry);
        }
        progress.done = change;
        model = std::move(next);
    }
}

// The journal as the next start finds it.
std::vector<std::string> journalNames(const fs::path& directory)
{
    RequestJournal journal;
    EXPECT_EQ(journal.open((directory / "zarvo2.rql").string()), RequestJournal::Access::Kept);
    OwnedList<RequestEntry> loaded;
    EXPECT_FALSE(journal.load(loaded).damaged);
    return namesOf(loaded);
}

// Two signals sent at once may reach the copy as one, as a user's second
// Ctrl+C may come before the first was taken (a copy waiting for the disk
// takes its signals only when the wait is over): the last is sent again
// until the copy ends. One that outlives them is killed.
bool endsWithin(pid_t copy, int lastSignal, int& status)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int wait = 1; waitpid(copy, &status, WNOHANG) == 0; ++wait) {
        if (std::chrono::steady_clock::now() > until) {
            kill(copy, SIGKILL);
            waitpid(copy, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (wait % 20 == 0)
            kill(copy, lastSignal);
    }
    return true;
}

bool waitUntilReady(const Progress& progress)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Without taking a processor from the copies on a machine of few.
    while (progress.access.load() == 0 || progress.done.load() < 3) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

// One signal, or a close signal and then another: the program's handler
// takes the first close signal for a request to end, the second ends it.
const std::vector<std::vector<int>> endings = {
    {SIGKILL}, {SIGTERM, SIGTERM}, {SIGHUP, SIGHUP}, {SIGHUP, SIGKILL}, {SIGTERM, SIGKILL}};

TEST(RequestJournalKillTest, EveryPendingRequestIsThereAtTheNextStartAndNoneTwice)
{
    TempDirectory directory;
    fs::create_directories(directory.path / "out");
    auto* progress = static_cast<Progress*>(
        mmap(nullptr, 2 * sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    std::mt19937 random(20250301);
    constexpr int rounds = 24;
    int kept = 0, changes = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t copies[2];
        for (int side = 0; side < 2; ++side) {
            new (&progress[side]) Progress{};
            copies[side] = fork();
            ASSERT_GE(copies[side], 0);
            if (copies[side] == 0)
                work(progress[side], directory.path, unsigned(round * 2 + side));
        }
        bool ready = waitUntilReady(progress[0]) && waitUntilReady(progress[1]);
        size_t ending[2];
        for (int side = 0; side < 2; ++side) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            ending[side] = random() % endings.size();
            for (int signal : endings[ending[side]]) {
                kill(copies[side], signal);
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
            }
        }
        int status[2];
        bool ended = true;
        for (int side = 0; side < 2; ++side) {
            const bool endedBySignals = endsWithin(copies[side], endings[ending[side]].back(), status[side]);
            EXPECT_TRUE(endedBySignals) << "side " << side << " outlived its signals " << endings[ending[side]][0]
                                        << ", " << endings[ending[side]].back();
            EXPECT_TRUE(WIFSIGNALED(status[side])) << "side " << side << " status " << status[side];
            ended = ended && endedBySignals;
        }
        ASSERT_TRUE(ready) << "a copy did not start its work";
        // One round that had to kill a copy tells enough: a program that
        // outlives its signals fails the test within a minute, never its
        // time limit.
        ASSERT_TRUE(ended);

        int keeper = -1;
        for (int side = 0; side < 2; ++side)
            if (progress[side].access == int(RequestJournal::Access::Kept)) {
                EXPECT_EQ(keeper, -1) << "two copies kept the journal";
                keeper = side;
            } else {
                EXPECT_EQ(progress[side].access.load(), int(RequestJournal::Access::HeldElsewhere));
            }
        ASSERT_NE(keeper, -1);
        const Progress& state = progress[keeper];
        const std::vector<std::string> names = journalNames(directory.path);
        const std::string found = joined(names);
        const std::string done = state.states[state.done % 3];
        const std::string inflight = state.states[state.inflight % 3];
        EXPECT_TRUE(found == done || found == inflight)
            << "journal:\n" << found << "after change " << state.done << ":\n" << done << "during change "
            << state.inflight << ":\n" << inflight;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "none twice";
        kept += found == done ? 0 : 1;
        changes += state.done;
    }
    munmap(progress, 2 * sizeof(Progress));
    std::printf("%d rounds, %d changes kept, %d ended during a change\n", rounds, changes, kept);
}

} // namespace
