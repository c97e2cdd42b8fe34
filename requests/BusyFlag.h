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
