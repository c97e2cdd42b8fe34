// RequestWatchBench [--files N] [--idle SECONDS] [--arrivals K] [--dir DIR]
//
// The watch of written requests over an inbound of N files (default
// 100000): the share of a core the process uses while nothing changes for
// SECONDS (default 10), and the time from a file put into the inbound to
// its request recorded as arrived, K times (default 5). Beside it, one
// look at the whole inbound as a poll would make it (readdir and stat of
// every file), for the cost a watch without events would pay each time.

#include "requests/RequestHistory.h"
#include "requests/RequestTracking.h"
#include "requests/RequestWatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// CPU time summed over all threads of the process, so work done on a thread other than the
// caller's counts too. Only the difference of two calls is of use.
double processSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The steady clock does not jump when the system time is set; its zero point is arbitrary, so only
// differences mean anything.
double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Stats each entry by its full path, since readdir gives bare names; the time covers opening and
// closing the directory as well.
double lookAtEveryFile(const std::string& inbound)
{
    const double start = wallSeconds();
    DIR* directory = opendir(inbound.c_str());
    unsigned long count = 0;
    while (const dirent* entry = readdir(directory)) {
        struct stat status;
        if (stat((inbound + "/" + entry->d_name).c_str(), &status) == 0)
            ++count;
    }
    closedir(directory);
    return wallSeconds() - start;
}

} // namespace

int main(int argc, char** argv)
{
    long files = 100000, idle = 10, arrivals = 5;
    std::string base = "/tmp";
    // Options come in pairs: a last option without a value is ignored, and an unknown one is
    // skipped together with its value.
    for (int index = 1; index + 1 < argc; index += 2) {
        if (!std::strcmp(argv[index], "--files"))
            files = std::atol(argv[index + 1]);
        else if (!std::strcmp(argv[index], "--idle"))
            idle = std::atol(argv[index + 1]);
        else if (!std::strcmp(argv[index], "--arrivals"))
            arrivals = std::atol(argv[index + 1]);
        else if (!std::strcmp(argv[index], "--dir"))
            base = argv[index + 1];
    }
    // The process id keeps runs side by side apart, and the removal at the end takes only this
    // run's tree.
    const fs::path work = fs::path(base) / ("zarvo2-watch-bench-" + std::to_string(getpid()));
    const fs::path inbound = work / "in";
    fs::create_directories(inbound);
    std::printf("making %ld files in %s\n", files, inbound.c_str());
    // Each stream is a temporary, closed at the end of its statement, so descriptors do not pile
    // up over the N files.
    for (long index = 0; index < files; ++index)
        std::ofstream(inbound / ("FILE" + std::to_string(index) + ".ZIP")) << "x";

    const RequestHistory history((work / "zarvo2.history").string());
    const std::time_t now = std::time(nullptr);
    for (long index = 0; index < arrivals; ++index) {
        RequestRecord record;
        // Dated a second back, so that the files put in later are younger than their requests.
        record.written = now - 1;
        record.id = RequestHistory::newId(record.written);
        record.node = "2:5020/2";
        // Upper case here, while the file arrives as "wanted0.zip": the loop below ends only if
        // the names are matched regardless of case.
        record.fileName = "WANTED" + std::to_string(index) + ".ZIP";
        record.requestFile = (work / "gone.req").string();
        record.style = "binkley";
        history.record(record);
    }
    TrackingSettings settings;
    settings.inbounds = {inbound.string()};
    RequestWatch watch(history, settings, {});
    watch.start();
    // The first check falls before the idle measurement, and the pause after it gives trailing
    // work time to settle.
    while (watch.checkCount() < 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const double cpuBefore = processSeconds(), wallBefore = wallSeconds();
    const unsigned long checksBefore = watch.checkCount();
    std::this_thread::sleep_for(std::chrono::seconds(idle));
    // For example, 0.005 s of CPU over 10 s gives 0.0005, printed as 0.0500 %.
    const double share = (processSeconds() - cpuBefore) / (wallSeconds() - wallBefore);
    std::printf("idle %ld s over %ld files: %.4f %% of a core, %lu checks (events: %s)\n", idle, files, share * 100,
                watch.checkCount() - checksBefore, watch.usesEvents() ? "inotify" : "poll");

    std::vector<double> delays;
    for (long index = 0; index < arrivals; ++index) {
        const std::string name = "wanted" + std::to_string(index) + ".zip";
        const double start = wallSeconds();
        std::ofstream(inbound / name) << "arrived";
        // Polls without a time limit until the record changes; the delay therefore includes
        // loading the history and up to about a millisecond or more of sleep.
        for (;;) {
            const std::vector<RequestRecord> records = history.load();
            // Relies on load() returning the records in the order they were recorded above; at()
            // throws if one is absent.
            if (records.at(size_t(index)).state == RequestRecord::State::Arrived)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        delays.push_back(wallSeconds() - start);
    }
    std::sort(delays.begin(), delays.end());
    std::printf("a new file noticed and recorded as arrived: best %.1f ms, worst %.1f ms (%ld files)\n",
                delays.front() * 1000, delays.back() * 1000, arrivals);
    std::printf("reference, one look at every file of the inbound (readdir + stat, as a poll): %.1f ms\n",
                lookAtEveryFile(inbound.string()) * 1000);
    // Stopped before the tree goes, so that the watch does not follow the removal of its own
    // inbound.
    watch.stop();
    fs::remove_all(work);
    return 0;
}
