#pragma once

// Races between two processes: this test program and a forked copy of it,
// meeting at a barrier in every round so that their steps really overlap.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace twoProcesses {

// How long one side waits for the other at a barrier or for its report.
inline constexpr int watchdogMilliseconds = 20000;

inline bool receive(int from, void* data, size_t size)
{
    pollfd ready{from, POLLIN, 0};
    return poll(&ready, 1, watchdogMilliseconds) == 1 && read(from, data, size) == ssize_t(size);
}

inline bool meet(int to, int from)
{
    char token = 1;
    return write(to, &token, 1) == 1 && receive(from, &token, 1);
}

// A forked copy keeps only the thread that forked, and locks held by the
// others would stay locked in it.
inline bool singleThreaded()
{
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return std::distance(begin(tasks), end(tasks)) == 1;
}

} // namespace twoProcesses

// Runs `rounds` rounds in this process (side 0) and in a forked copy of it
// (side 1). In every round each side runs `prepare`, waits for the other,
// and then both run `act` at the same time. `act` says whether its round
// went right; the copy cannot record test failures, so it reports only its
// count of rounds gone wrong. The result is that count over both sides, or
// -1 when the copy did not answer in time (it is killed then).
inline int raceInTwoProcesses(int rounds, const std::function<void(int side, int round)>& prepare,
    const std::function<bool(int side, int round)>& act)
{
    using namespace twoProcesses;
    if (!singleThreaded()) {
        ADD_FAILURE() << "a race in two processes needs a single-threaded test program";
        return -1;
    }
    int toCopy[2];
    int toThis[2];
    if (pipe(toCopy) != 0 || pipe(toThis) != 0)
        return -1;
    std::fflush(nullptr);
    pid_t copy = fork();
    if (copy == 0) {
        int wrong = 0;
        for (int round = 0; round < rounds; ++round) {
            prepare(1, round);
            if (!meet(toThis[1], toCopy[0]))
                _exit(2);
            wrong += act(1, round) ? 0 : 1;
        }
        _exit(write(toThis[1], &wrong, sizeof wrong) == sizeof wrong ? 0 : 3);
    }
    int wrong = 0;
    bool answered = copy > 0;
    for (int round = 0; answered && round < rounds; ++round) {
        prepare(0, round);
        answered = meet(toCopy[1], toThis[0]);
        if (answered)
            wrong += act(0, round) ? 0 : 1;
    }
    int wrongInCopy = 0;
    answered = answered && receive(toThis[0], &wrongInCopy, sizeof wrongInCopy);
    if (copy > 0) {
        if (!answered)
            kill(copy, SIGKILL);
        int status = 0;
        waitpid(copy, &status, 0);
    }
    for (int end : {toCopy[0], toCopy[1], toThis[0], toThis[1]})
        close(end);
    return answered ? wrong + wrongInCopy : -1;
}
