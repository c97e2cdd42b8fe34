#pragma once

// Races between two processes: this test program and a forked copy of it,
// meeting at a barrier in every round so that their steps really overlap.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace twoProcesses {

// How long one side waits for the other at a barrier or for its end.
inline constexpr std::chrono::seconds watchdog{20};

// Shared by both processes. The barrier spins rather than sleeps, so both
// sides leave it within a moment of each other.
struct Shared {
    std::atomic<int> reached[2];
    int wrong[2];
};
static_assert(std::atomic<int>::is_always_lock_free);

inline bool meet(Shared& shared, int side, int round)
{
    shared.reached[side].store(round + 1, std::memory_order_release);
    auto until = std::chrono::steady_clock::now() + watchdog;
    for (unsigned spins = 1; shared.reached[1 - side].load(std::memory_order_acquire) <= round; ++spins) {
        if (spins % 1024 == 0) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            sched_yield();
        }
    }
    return true;
}

inline bool endsWithin(pid_t copy, std::chrono::seconds limit, int& status)
{
    auto until = std::chrono::steady_clock::now() + limit;
    while (waitpid(copy, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// ThreadSanitizer keeps a thread of its own once any thread has run; it
// takes care of that one around a fork.
#ifdef __SANITIZE_THREAD__
inline constexpr long sanitizerThreads = 1;
#else
inline constexpr long sanitizerThreads = 0;
#endif

// A forked copy keeps only the thread that forked, and locks held by the
// others would stay locked in it.
inline bool singleThreaded()
{
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return std::distance(begin(tasks), end(tasks)) <= 1 + sanitizerThreads;
}

} // namespace twoProcesses

// Runs `rounds` rounds in this process (side 0) and in a forked copy of it
// (side 1). In every round each side runs `prepare`, waits for the other,
// and then both run `act` at the same time. `act` says whether its round
// went right; the copy cannot record test failures, so it reports only its
// count of rounds gone wrong. The result is that count over both sides, or
// -1 when the copy did not keep up in time (it is killed then).
inline int raceInTwoProcesses(int rounds, const std::function<void(int side, int round)>& prepare,
    const std::function<bool(int side, int round)>& act)
{
    using namespace twoProcesses;
    if (!singleThreaded()) {
        ADD_FAILURE() << "a race in two processes needs a single-threaded test program";
        return -1;
    }
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return -1;
    Shared& shared = *new (memory) Shared{{0, 0}, {0, 0}};
    std::fflush(nullptr);
    pid_t copy = fork();
    if (copy == 0) {
        for (int round = 0; round < rounds; ++round) {
            prepare(1, round);
            if (!meet(shared, 1, round))
                _exit(2);
            shared.wrong[1] += act(1, round) ? 0 : 1;
        }
        _exit(0);
    }
    bool keptUp = copy > 0;
    for (int round = 0; keptUp && round < rounds; ++round) {
        prepare(0, round);
        keptUp = meet(shared, 0, round);
        if (keptUp)
            shared.wrong[0] += act(0, round) ? 0 : 1;
    }
    int status = 0;
    if (copy > 0 && !(keptUp && endsWithin(copy, watchdog, status))) {
        kill(copy, SIGKILL);
        waitpid(copy, &status, 0);
        keptUp = false;
    }
    keptUp = keptUp && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    int wrong = shared.wrong[0] + shared.wrong[1];
    munmap(memory, sizeof(Shared));
    return keptUp ? wrong : -1;
}

// Runs `work` in a forked copy of this test program (which it never leaves)
// and ends the copy with signals: once `ready` holds (asked every
// millisecond), each of `signals` is sent, and before the next one
// `handled` waits until the copy has taken it (signals of one kind that
// arrive together count once). The copy's wait status, or -1 when it did
// not get ready, did not take a signal or did not end in time (it is killed
// then).
inline int endCopyBySignals(const std::function<void()>& work, const std::function<bool()>& ready,
    std::initializer_list<int> signals, const std::function<bool()>& handled)
{
    using namespace twoProcesses;
    if (!singleThreaded()) {
        ADD_FAILURE() << "a copy of the test program needs a single-threaded test program";
        return -1;
    }
    std::fflush(nullptr);
    pid_t copy = fork();
    if (copy == 0) {
        work();
        _exit(3);
    }
    if (copy < 0)
        return -1;
    auto until = std::chrono::steady_clock::now() + watchdog;
    int status = 0;
    bool going = false;
    while (!(going = ready()) && std::chrono::steady_clock::now() < until && waitpid(copy, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    size_t sent = 0;
    for (int signal : signals) {
        if (!going)
            break;
        kill(copy, signal);
        going = ++sent == signals.size() || handled();
    }
    if (!going || !endsWithin(copy, watchdog, status)) {
        kill(copy, SIGKILL);
        waitpid(copy, &status, 0);
        return -1;
    }
    return status;
}
