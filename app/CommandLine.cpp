#include "app/CommandLine.h"

#include <cstring>

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        size_t length = std::strlen(argument);
        // The first character is not examined: -c, /c and xc all work.
        if (length >= 2 && argument[1] == 'c') {
            line.configPath = argument + 2;
        } else if (length == 2 && argument[1] == 'a') {
            line.autoRequest = true;
        } else {
            line.valid = false;
            return line;
        }
    }
    return line;
}
