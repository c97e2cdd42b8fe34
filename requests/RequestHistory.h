#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// One request written into the outbound, as the history follows it.
struct RequestRecord {
    enum class State { Written, PickedUp, Arrived, NotArrived };

    std::string id;
    State state = State::Written;
    std::time_t written = 0;
    std::string node;
    std::string fileName;
    uint32_t size = 0;
    std::string listFile;
    std::string style;       // "binkley" or "frontdoor"
    std::string requestFile; // the .req the line went into
    std::string messageFile; // the .msg made for it (FrontDoor style, new request file only)
    std::time_t changed = 0; // when the state last changed; 0 for never
    std::string arrivedPath;
    uint64_t arrivedSize = 0;
    std::string description;
    // The list line it was made from: its file offset and the size of the
    // list's text then (with a list file only).
    uint32_t listOffset = 0;
    uint64_t listSize = 0;

    bool isOpen() const { return state == State::Written || state == State::PickedUp; }
};

// The history of written requests: a text file beside the configuration
// (zarvo2.cfg: zarvo2.history), one request a line, fields separated by a
// tab, lines starting with '#' are comments:
//
//   id  state  written  node  file  size  list  style  request-file
//   message-file  changed  arrived-path  arrived-size  description
//   line-offset  list-size
//
// state is written, picked-up, arrived or not-arrived; times are local
// ISO 8601 with their offset (2025-03-01T14:05:09+0100), empty for none;
// a backslash, tab, carriage return or line feed in a text is written \\,
// \t, \r, \n; the line offset and list size are empty without a list (a
// line of the first fourteen fields has none). Every writer (the program's instances, the command-line
// companion) appends and rewrites it under the file's advisory lock, so
// none loses another's lines.
class RequestHistory {
public:
    // Empty for an empty configuration path (nothing is recorded then).
    static std::string pathFor(const char* configPath);

    explicit RequestHistory(std::string path = "") : historyPath(std::move(path)) {}
    const std::string& path() const { return historyPath; }
    bool enabled() const { return !historyPath.empty(); }

    // Appends the record as one line, handed to the disk. False when it
    // could not be written.
    bool record(RequestRecord record) const;
    // Every record in the file's order; none for a missing file.
    std::vector<RequestRecord> load() const;
    // Under the lock: the records as they are, changed in place by `change`,
    // which says whether it changed anything; the file is then replaced
    // whole. False when it could not be read or written.
    bool update(const std::function<bool(std::vector<RequestRecord>&)>& change) const;

    // A fresh id: the time, the process and a counter.
    static std::string newId(std::time_t now);

    // One record as its line (without the line end), and back; false for a
    // line that is no record.
    static std::string formatLine(const RequestRecord& record);
    static bool parseLine(const std::string& line, RequestRecord& record);
    static const char* stateName(RequestRecord::State state);
    static std::string formatTime(std::time_t time);

private:
    std::string historyPath;
};
