/*
 * Runs argument lists through parseCommandLine and checks the path, the switch and the validity
 * that come back, and pins the usage text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLine parse(std::vector<std::string> arguments)
{
    // The pointers refer to `arguments`, which is gone once parse returns, so the result must not
    // rely on them.
    std::vector<const char*> argv{"zarvo2"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return parseCommandLine(int(argv.size()), argv.data());
}

TEST(CommandLineTest, ReadsTheConfigurationPathAndTheAutoRequestSwitch)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* path;
        bool autoRequest;
    };
    // The first character is not looked at: in "xcother.cfg" the x is passed over, c is the option
    // and the rest is the path. Of several paths the last one wins.
    const Case cases[] = {
        {{}, "zarvo2.cfg", false},
        {{"-c"}, "", false},
        {{"-c/srv/fido/zarvo2.cfg"}, "/srv/fido/zarvo2.cfg", false},
        {{"/cC:\\FIDO\\ZARVO2.CFG"}, "C:\\FIDO\\ZARVO2.CFG", false},
        {{"xcother.cfg"}, "other.cfg", false},
        {{"-cfirst.cfg", "-csecond.cfg"}, "second.cfg", false},
        {{"-a"}, "zarvo2.cfg", true},
        {{"-a", "-cdemo.cfg", "/a"}, "demo.cfg", true},
    };
    for (const Case& c : cases) {
        CommandLine line = parse(c.arguments);
        EXPECT_TRUE(line.valid) << c.path;
        EXPECT_EQ(line.configPath, c.path);
        EXPECT_EQ(line.autoRequest, c.autoRequest) << c.path;
    }
}

TEST(CommandLineTest, AnythingElseCallsForTheUsageText)
{
    // "a" has its letter where the switch character goes, "-ab" has text after a switch that takes
    // none, and the option letters are case-sensitive.
    for (std::vector<std::string> arguments :
         {std::vector<std::string>{"-x"}, {"a"}, {""}, {"-ab"}, {"-A"}, {"-C"}, {"-cgood.cfg", "-x"}, {"--help"}})
        EXPECT_FALSE(parse(arguments).valid) << arguments.back();
    EXPECT_STREQ(usageText, "Kommandozeilenoptionen:\n-c[configfile]\n-a (Autorequest)\n");
}

TEST(CommandLineTest, APathLongerThan255CharactersIsKeptWhole)
{
    const std::string path = "/srv/" + std::string(300, 'p') + "/zarvo2.cfg";
    CommandLine line = parse({"-c" + path});
    EXPECT_EQ(line.configPath, path);
}

} // namespace
