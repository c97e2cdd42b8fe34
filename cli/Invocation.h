#pragma once

#include <string>
#include <utility>
#include <vector>

// How zarvo2-cli was called: the global options (the configuration's path,
// --help), one command, that command's options and its operands.

// An option of a command: "--name VALUE" or "--name=VALUE" when it takes a
// value, "--name" alone otherwise.
struct OptionSyntax {
    const char* name; // without the leading "--"
    bool takesValue;
};

// What a command accepts: its options and how many operands.
struct CommandSyntax {
    const char* name;
    std::vector<OptionSyntax> options;
    size_t minOperands;
    size_t maxOperands;
};

struct Invocation {
    // As zarvo2: zarvo2.cfg in the current directory unless named.
    std::string configPath = "zarvo2.cfg";
    bool help = false; // for the program, or for the command given
    std::string command;
    std::vector<std::pair<std::string, std::string>> options; // name, value ("" for a switch)
    std::vector<std::string> operands;
    std::string error; // what is wrong with the call (UTF-8); empty when nothing is

    bool has(const char* name) const;
    // The last value given, or "" when none.
    std::string value(const char* name) const;
    std::vector<std::string> values(const char* name) const;
};

// Reads the arguments. Global options may stand anywhere: "-c PATH",
// "-cPATH", "--config PATH", "--config=PATH" (the last one counts) and
// "-h" or "--help". "--" ends the options: what follows are operands, so an
// expression may begin with "-".
Invocation parseInvocation(int argc, const char* const* argv, const std::vector<CommandSyntax>& commands);
