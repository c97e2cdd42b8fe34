/*
 * Builds a command in two forms at once: a joined line that takes the text as given, and a list of
 * separate words in which paths are mapped. The output file joins the line but not the list.
 */
#include "filelists/CommandLine.h"

#include "platform/dos/HostPath.h"

CommandLine& CommandLine::words(const char* pieces)
{
    joined += pieces;
    std::string word;
    for (const char* character = pieces;; ++character) {
        if (*character && *character != ' ' && *character != '\t') {
            word += *character;
            continue;
        }
        // Runs of blanks add no empty words; the closing NUL passes here too, so the last word is
        // stored.
        if (!word.empty())
            separate.push_back(word);
        word.clear();
        if (!*character)
            return *this;
    }
}

CommandLine& CommandLine::argument(const char* whole)
{
    joined += whole;
    separate.emplace_back(whole);
    return *this;
}

CommandLine& CommandLine::path(const char* os2Path)
{
    joined += os2Path;
    separate.push_back(mapPath(os2Path));
    return *this;
}

CommandLine& CommandLine::outputTo(const char* file)
{
    joined += " > ";
    joined += file;
    output = file;
    return *this;
}
