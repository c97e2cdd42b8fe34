#pragma once

#include <string>

// What the command line asks for. Arguments are read from the first to the
// last: one whose second character is c names the configuration file (the
// rest of it; the last such argument wins); one of
// exactly two characters whose second is a runs the auto-requests at this
// start; anything else, or an argument shorter than two characters, is
// refused and the usage text is due.
struct CommandLine {
    bool valid = true;
    std::string configPath = "zarvo2.cfg";
    bool autoRequest = false;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

inline constexpr char usageText[] = "Kommandozeilenoptionen:\n-c[configfile]\n-a (Autorequest)\n";
