#pragma once

#include <cstdio>
#include <string>

// A file written anew that takes the old one's place only when it is whole:
// the contents go to a temporary file of this writer's own beside it, made
// exclusively (never through a link), and one rename puts it in place. A
// reader sees the old file or the new one, and of two writers at once the
// last to finish wins with its whole file.
//
// A path that is a symbolic link is followed to the file it names: that
// file is replaced and the link stays; anything but a regular file is
// refused. The new file has the permissions of the old one; a file new to
// the disk gets them as the umask gives them.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The temporary file to write (binary), or null when it cannot be made.
    // A private file (one that holds passwords) is readable by its owner
    // only (0600), whatever the old one allowed.
    std::FILE* begin(const char* path, bool privateFile = false);

    // Hands the written file to the disk and puts it in place. False when
    // any step failed; the old file is then as it was and the temporary
    // file is gone.
    bool commit();

private:
    void abandon();

    std::string target;
    std::string temporary;
    std::FILE* file = nullptr;
};
