/*
 * Turns the argument vector into an Invocation in one pass from left to right. Reader looks at
 * each argument in turn: the first operand picks the command, and from then on options are checked
 * against that command's syntax and further operands are collected. The first error ends the pass
 * and is left as text in the result, so the caller has to look at error before using the rest. The
 * accessors of Invocation then search the collected options by name.
 */
#include "cli/Invocation.h"

#include <cstring>

namespace {

// Searches the syntaxes handed to the parser, not the command table, so the parser works with
// whatever list its caller passes.
const CommandSyntax* findCommand(const std::vector<CommandSyntax>& commands, const std::string& name)
{
    for (const CommandSyntax& command : commands)
        if (name == command.name)
            return &command;
    return nullptr;
}

const OptionSyntax* findOption(const CommandSyntax& command, const std::string& name)
{
    for (const OptionSyntax& option : command.options)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Serves for a single read. It keeps references to the arguments and syntaxes, and command points
// into the latter, so both must outlive it; the Invocation returned holds its own copies.
class Reader {
public:
    Reader(int argc, const char* const* argv, const std::vector<CommandSyntax>& commands)
        : argc(argc), argv(argv), commands(commands)
    {
    }

    Invocation read()
    {
        // Starts at 1 because argv[0] is the program. nextValue moves index on as well, so a value
        // that was consumed is not read again as an argument.
        for (index = 1; index < argc && call.error.empty(); ++index)
            take(argv[index]);
        // A call for help needs no command and no complete operands, so "request --help" passes.
        if (call.error.empty() && !call.help)
            checkOperands();
        return call;
    }

private:
    void take(const std::string& argument)
    {
        // A lone "-" and an empty argument count as operands, as does everything after "--".
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-')
            return operand(argument);
        // The order of the tests matters: the global options come before the general "--" case, or
        // "--config" after a command would be looked up among that command's options and refused.
        if (argument == "--")
            optionsEnded = true;
        else if (argument == "-h" || argument == "--help")
            call.help = true;
        else if (argument == "-c" || argument == "--config")
            call.configPath = nextValue(argument);
        else if (argument.rfind("--config=", 0) == 0)
            call.configPath = argument.substr(std::strlen("--config="));
        else if (argument.rfind("-c", 0) == 0 && argument.rfind("--", 0) != 0)
            call.configPath = argument.substr(2);
        else if (argument.rfind("--", 0) == 0 && command)
            commandOption(argument.substr(2));
        else if (command)
            call.error = "unbekannte Option \"" + argument + "\" für " + command->name;
        else
            call.error = "unbekannte Option \"" + argument + "\"";
        // The path starts out non-empty, so it can be empty here only through an option such as
        // "--config=". An error already set, such as a missing value, is kept.
        if (call.error.empty() && call.configPath.empty())
            call.error = "leerer Pfad der Konfigurationsdatei";
    }

    void operand(const std::string& argument)
    {
        if (command) {
            call.operands.push_back(argument);
            return;
        }
        // The first operand names the command. A command's own options are therefore known only
        // after it, while the global ones may stand before.
        command = findCommand(commands, argument);
        if (!command)
            call.error = "unbekannter Befehl \"" + argument + "\"";
        else
            call.command = argument;
    }

    void commandOption(const std::string& text)
    {
        // Splits at the first '=' only: "list=a=b" gives the name "list" and the value "a=b".
        // Without one, find returns npos and substr takes the whole text as the name.
        const size_t equals = text.find('=');
        const std::string name = text.substr(0, equals);
        const OptionSyntax* option = findOption(*command, name);
        if (!option) {
            call.error = "unbekannte Option \"--" + name + "\" für " + command->name;
        } else if (!option->takesValue && equals != std::string::npos) {
            call.error = "die Option \"--" + name + "\" nimmt keinen Wert";
        } else if (option->takesValue) {
            std::string value = equals != std::string::npos ? text.substr(equals + 1) : nextValue("--" + name);
            // nextValue may just have failed; then no option with an empty value is recorded.
            if (call.error.empty())
                call.options.emplace_back(name, value);
        } else {
            call.options.emplace_back(name, "");
        }
    }

    // Takes the following argument whatever it looks like: in "--area --json" the value of area is
    // "--json".
    std::string nextValue(const std::string& option)
    {
        // With argc 3 and the option at index 2 nothing follows, and reading on would reach the
        // end of argv.
        if (index + 1 >= argc) {
            call.error = "der Option \"" + option + "\" fehlt ihr Wert";
            return "";
        }
        return argv[++index];
    }

    // Runs after the whole pass, as operands may stand between and behind options. The surplus
    // operand quoted in the message is the first one too many, at index maxOperands.
    void checkOperands()
    {
        if (!command)
            call.error = "kein Befehl angegeben";
        else if (call.operands.size() < command->minOperands)
            call.error = std::string("zu wenige Angaben für ") + command->name;
        else if (call.operands.size() > command->maxOperands)
            call.error = std::string("zu viele Angaben für ") + command->name + ": \"" +
                         call.operands[command->maxOperands] + "\"";
    }

    int argc;
    const char* const* argv;
    const std::vector<CommandSyntax>& commands;
    int index = 1;
    bool optionsEnded = false;
    const CommandSyntax* command = nullptr;
    Invocation call;
};

} // namespace

bool Invocation::has(const char* name) const
{
    for (const auto& [option, value] : options)
        if (option == name)
            return true;
    return false;
}

std::string Invocation::value(const char* name) const
{
    // Later matches overwrite earlier ones, so a repeated option counts with its last value. An
    // option given with an empty value looks the same as one not given; has tells them apart.
    std::string last;
    for (const auto& [option, value] : options)
        if (option == name)
            last = value;
    return last;
}

std::vector<std::string> Invocation::values(const char* name) const
{
    std::vector<std::string> all;
    for (const auto& [option, value] : options)
        if (option == name)
            all.push_back(value);
    return all;
}

Invocation parseInvocation(int argc, const char* const* argv, const std::vector<CommandSyntax>& commands)
{
    return Reader(argc, argv, commands).read();
}
