#pragma once

#include <string>

// A node's busy flag, held by this program while it changes the node's
// files in the outbound. It is created exclusively (two programs never
// both hold it) and holds one line, this process's id, as binkd's flags
// do; a signal that ends the program at once removes it too
// (platform/screen/HeldResources.h). The flag goes when the object does.
class BusyFlag {
public:
    enum Outcome { Taken, Busy, Failed };

    BusyFlag() = default;
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;
    ~BusyFlag() { release(); }

    // Creates the flag at `path` (a path of the system); Busy when a file
    // of that name stands, in any case.
    Outcome take(const std::string& path);
    void release();

private:
    std::string hostPath;
    int token = -1;
};

// What a standing busy flag tells about its owner, so that a stale one can
// be named as such: the process id of its one line (0 when it holds none),
// whether that process runs and its program's name, and the flag's age.
struct FlagOwner {
    bool exists = false;
    long processId = 0;
    bool processRuns = false;
    std::string programName;
    long long ageSeconds = 0;
    // Which file it was, so that only that one is ever removed.
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long modified = 0;
};

// The owner of the flag at `path` (a path of the system, found in any case).
FlagOwner inspectFlag(const std::string& path);

// Stale: its process is gone, or it is older than `staleHours` (0: never
// by age). A flag of this process is never stale by its process.
bool isStale(const FlagOwner& owner, unsigned long staleHours);

// Removes the flag at `path` if it is still the one `owner` describes.
void removeStaleFlag(const std::string& path, const FlagOwner& owner);
