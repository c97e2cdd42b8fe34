#pragma once

#include "requests/RequestHistory.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// How written requests are followed, from a text file beside the
// configuration (zarvo2.cfg: zarvo2.tracking), one setting a line, '#'
// begins a comment:
//
//   arrival-days 7                 a request not arrived after so many days is "not arrived"
//   mailer-log /var/log/binkd.log  the mailer's log, whose "rcvd" lines confirm arrivals
struct TrackingSettings {
    static constexpr uint32_t defaultArrivalDays = 7;

    uint32_t arrivalDays = defaultArrivalDays;
    std::string mailerLog;
    // The inbounds (host paths) files arrive in.
    std::vector<std::string> inbounds;
    // Seconds a day counts: 86400, or ZARVO2_DAY_SECONDS for a test.
    std::time_t daySeconds = 86400;

    static std::string pathFor(const char* configPath);
    // The settings of the file; the defaults where it has none. False when
    // it has a line that is wrong (the line is left out).
    bool read(const std::string& path);
    // Replaces the file by these settings (whole, or not at all). False
    // when it could not be written.
    bool write(const std::string& path) const;
    std::time_t notArrivedAfter() const { return std::time_t(arrivalDays) * daySeconds; }
};

// A file that appeared in an inbound.
struct ArrivedFile {
    std::string path;
    std::string name;
    uint64_t size = 0;
    std::time_t since = 0; // when it was put there (its status change time)
};

// Whether a file named `arrived` answers a request for `requested`: the
// same name, or one the wildcards * and ? of the request match, in any
// letter case; also under the names a mailer gives a duplicate: the name
// with ".<number>" after it, or with the last character of its extension
// changed.
bool answersRequest(const std::string& requested, const std::string& arrived);

// Whether the request file still holds a line for `name` (its first word,
// in any case). A missing file holds nothing.
bool requestFileHolds(const std::string& requestFile, const std::string& name);

// A "rcvd" line of a binkd log: the name received and when. False for
// another line. The log has no year: the line is taken to be of the year
// of `now`, or of the one before where that would lie ahead of `now`.
bool parseReceivedLine(const std::string& line, std::time_t now, std::string& name, std::time_t& when);

// Moves the open records on: picked up when their request file no longer
// holds them, arrived when one of `files` answers them and came after they
// were written, not arrived once the settings' days have passed. True when
// any record changed.
bool advanceRecords(std::vector<RequestRecord>& records, const std::vector<ArrivedFile>& files,
    const TrackingSettings& settings, std::time_t now);
