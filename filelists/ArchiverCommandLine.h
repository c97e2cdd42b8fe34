#pragma once

#include <string>
#include <vector>

// An archiver's command line, built from pieces as the archive forms join
// them. Fixed words and the configured options are split at blanks; an
// archive path or member name stays one argument whatever it holds, so no
// name taken from an archive can add an option. `text` is the line as the
// forms write it, for its limit of 255 characters.
class ArchiverCommandLine {
public:
    static constexpr size_t Capacity = 255;

    ArchiverCommandLine& words(const char* pieces);
    ArchiverCommandLine& argument(const char* whole);
    // An OS/2 path: the text keeps it, the archiver gets the host path,
    // absolute, as it runs in a directory of its own.
    ArchiverCommandLine& path(const char* os2Path);
    // " > file": the session's output goes to the file.
    ArchiverCommandLine& outputTo(const char* file);

    bool fits() const { return joined.size() <= Capacity; }
    const std::string& text() const { return joined; }
    const std::vector<std::string>& arguments() const { return separate; }
    const std::string& outputFile() const { return output; }

private:
    std::string joined;
    std::vector<std::string> separate;
    std::string output;
};
