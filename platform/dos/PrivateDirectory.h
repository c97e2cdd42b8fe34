#pragma once

#include <string>

// A directory of one user of this process for the files it makes, under a
// name no other has (".zarvo2-list.<process>-<number>" in the current
// directory), recorded as the program's own (OwnFiles.h) and removed with
// everything in it when the object goes.
class PrivateDirectory {
public:
    PrivateDirectory() = default;
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    // Makes the directory; false when it cannot be made.
    bool create();
    // Its path, relative to the current directory; empty before create.
    const std::string& path() const { return name; }

private:
    std::string name;
    std::string whole; // absolute, for the removal wherever the current directory went
};
