#pragma once

#include "cli/Invocation.h"

#include <vector>

// The exit status of every command, as grep's: 0 done (for search: found),
// 1 nothing found, 2 an error (a usage error too).
enum ExitStatus : int { exitSuccess = 0, exitNothingFound = 1, exitError = 2 };

// One command of zarvo2-cli: what it accepts, its help and what it does.
struct Command {
    CommandSyntax syntax;
    const char* synopsis; // the usage line after the program's name
    const char* summary;  // one line for the program's help
    const char* help;     // what follows the usage line in its own help
    int (*run)(const Invocation& call);
};

const std::vector<Command>& commands();
const std::vector<CommandSyntax>& commandSyntaxes();
const Command* findCommand(const std::string& name);

// The help of the program (`command` none) or of one command, on standard output.
void printHelp(const Command* command);
// A usage error: the reason and the usage line on standard error; exitError.
int usageError(const Invocation& call);

// The commands.
int runSearch(const Invocation& call);
int runRequest(const Invocation& call);
int runAuto(const Invocation& call);
int runPending(const Invocation& call);
int runLists(const Invocation& call);
