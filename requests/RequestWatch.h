#pragma once

#include "requests/RequestHistory.h"
#include "requests/RequestTracking.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Follows the written requests of a history on a thread of its own: woken
// by the file system (inotify) when a file appears in an inbound, a request
// file changes or goes, the history or the mailer's log is written, or by
// poke(); and by its clock when the next request runs out of days. Where
// inotify cannot be had it looks every `pollSeconds`. While nothing
// changes it sleeps in the kernel. Each change of a record is written into
// the history and reported through `changed`, on the watch's thread, and
// so is a record another writer added or took out.
class RequestWatch {
public:
    static constexpr int pollSeconds = 30;

    RequestWatch(RequestHistory history, TrackingSettings settings, std::function<void()> changed);
    ~RequestWatch();
    RequestWatch(const RequestWatch&) = delete;
    RequestWatch& operator=(const RequestWatch&) = delete;

    void start();
    void stop();
    // Look again now (a request was just written).
    void poke();
    // Whether it runs on file system events (else it polls).
    bool usesEvents() const { return events >= 0; }
    // The checks finished so far; each read the history and watches what
    // it names.
    unsigned long checkCount() const { return checks; }

private:
    struct Wake {
        std::vector<ArrivedFile> newFiles;
        bool everything = false;
    };

    void run();
    void watchDirectory(const std::string& directory, uint32_t mask);
    Wake waitForChange(int timeoutMilliseconds);
    void check(const Wake& wake);
    std::vector<ArrivedFile> filesFor(const std::vector<RequestRecord>& open, const Wake& wake, bool logGrew) const;
    std::vector<ArrivedFile> scanInbounds(const std::vector<RequestRecord>& open) const;
    bool readLog();
    bool confirmedByLog(const RequestRecord& record, const ArrivedFile& file) const;
    int nextTimeout(const std::vector<RequestRecord>& records, std::time_t now) const;
    // Which records there are and in which states.
    static std::size_t signatureOf(const std::vector<RequestRecord>& records);

    RequestHistory history;
    TrackingSettings settings;
    std::function<void()> changed;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<unsigned long> checks{0};
    int events = -1;
    int wakeUp = -1;
    std::set<std::string> watched;
    int timeout = -1;
    // The log's "rcvd" lines read so far: name and time.
    std::vector<std::pair<std::string, std::time_t>> received;
    long logOffset = 0;
    std::size_t lastSignature = 0;
};
