/*
 * Keeps two forms of one command line in step: the joined text, whose length is limited, and the
 * separate arguments meant for the archiver.
 */
#include "filelists/ArchiverCommandLine.h"

#include "platform/dos/HostPath.h"

#include <filesystem>
#include <system_error>

ArchiverCommandLine& ArchiverCommandLine::words(const char* pieces)
{
    joined += pieces;
    std::string word;
    for (const char* character = pieces;; ++character) {
        if (*character && *character != ' ' && *character != '\t') {
            word += *character;
            continue;
        }
        // The end of the pieces ends the word too: words("a") followed by argument("b") adds "ab"
        // to the text but two arguments to the list.
        if (!word.empty())
            separate.push_back(word);
        word.clear();
        if (!*character)
            return *this;
    }
}

ArchiverCommandLine& ArchiverCommandLine::argument(const char* whole)
{
    joined += whole;
    separate.emplace_back(whole);
    return *this;
}

ArchiverCommandLine& ArchiverCommandLine::path(const char* os2Path)
{
    joined += os2Path;
    std::error_code error;
    std::filesystem::path host = std::filesystem::absolute(mapPath(os2Path), error);
    separate.push_back(error ? mapPath(os2Path) : host.string());
    return *this;
}

ArchiverCommandLine& ArchiverCommandLine::outputTo(const char* file)
{
    joined += " > ";
    joined += file;
    output = file;
    return *this;
}
