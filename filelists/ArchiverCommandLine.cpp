/*
 * Builds a command line in two forms side by side, a single text for the length limit and a list
 * of separate arguments. The text gets no blanks between pieces, so callers supply them through
 * words.
 */
#include "filelists/ArchiverCommandLine.h"

#include "platform/dos/HostPath.h"

ArchiverCommandLine& ArchiverCommandLine::words(const char* pieces)
{
    joined += pieces;
    std::string word;
    for (const char* character = pieces;; ++character) {
        if (*character && *character != ' ' && *character != '\t') {
            word += *character;
            continue;
        }
        // Runs of blanks leave the word empty and add no argument.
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
    separate.push_back(mapPath(os2Path));
    return *this;
}

ArchiverCommandLine& ArchiverCommandLine::outputTo(const char* file)
{
    // The redirection lengthens the text but never becomes an argument.
    joined += " > ";
    joined += file;
    output = file;
    return *this;
}
