/*
 * Runs the path functions over tables of inputs and expected results, mixing drive-letter and
 * backslash paths with forward-slash ones. Functions that edit a path go through expectInPlace,
 * which gives each case a writable buffer of its own and checks the returned pointer as well as
 * the text. Functions that leave their input alone are called on the table's literals directly.
 */
#include "base/PathHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Operation = char* (*)(char*);

struct Case {
    const char* input;
    const char* expected;
};

// An operation may shorten the text or add a separator to it, so it works on a copy and not on the
// literal. The address check fails for an operation that returns other storage, even if its text
// is right.
void expectInPlace(Operation operation, std::initializer_list<Case> cases)
{
    for (const auto& c : cases) {
        // strcpy checks no length: an input, one added separator and the NUL must fit in these 300
        // bytes.
        char buffer[300];
        std::strcpy(buffer, c.input);
        char* result = operation(buffer);
        EXPECT_EQ(result, buffer) << "works in place";
        EXPECT_STREQ(buffer, c.expected) << "input: " << c.input;
    }
}

TEST(PathHelpersTest, EnsureTrailingSeparator)
{
    expectInPlace(ensureTrailingSeparator, {
                                               {"C:", "C:"},
                                               {"D:\\MD\\", "D:\\MD\\"},
                                               {"a/", "a/"},
                                               {"D:\\MD", "D:\\MD\\"},
                                               {"", "\\"},
                                               {"OUTBOUND", "OUTBOUND\\"},
                                               {"/srv/fido/out", "/srv/fido/out/"},
                                               {"C:/fido\\out", "C:/fido\\out\\"},
                                           });
}

TEST(PathHelpersTest, WithTrailingSeparatorAtAnyLength)
{
    const Case cases[] = {{"D:\\MD", "D:\\MD\\"}, {"/srv/fido/out/", "/srv/fido/out/"}, {"", "\\"}, {"C:", "C:"}};
    for (const auto& c : cases)
        EXPECT_EQ(withTrailingSeparator(c.input), c.expected) << c.input;
    // These 405 characters would overflow the buffer of expectInPlace, so this function has to
    // return storage that grows with its input.
    const std::string longPath = "/srv/" + std::string(400, 'd');
    EXPECT_EQ(withTrailingSeparator(longPath.c_str()), longPath + "/");
}

TEST(PathHelpersTest, ParentDirectory)
{
    // A trailing separator is no level of its own: D:\MD\NETMAIL with or without one gives D:\MD\.
    expectInPlace(parentDirectory, {
                                       {"D:\\MD\\NETMAIL\\", "D:\\MD\\"},
                                       {"D:\\MD\\NETMAIL", "D:\\MD\\"},
                                       {"D:\\", "D:"},
                                       {"WORD", ""},
                                       {"", ""},
                                       {"/srv/fido/out", "/srv/fido/"},
                                   });
}

TEST(PathHelpersTest, StripFileName)
{
    expectInPlace(stripFileName, {
                                     {"D:\\MD\\FILELIST\\NEWBOX.ZIP", "D:\\MD\\FILELIST\\"},
                                     {"NEWBOX.ZIP", ""},
                                     {"C:NEWBOX.ZIP", "C:"},
                                     {"lists/newbox.zip", "lists/"},
                                     {"D:\\MD\\", "D:\\MD\\"},
                                 });
}

TEST(PathHelpersTest, FileNamePart)
{
    const Case cases[] = {
        {"D:\\MD\\FILELIST\\NEWBOX.ZIP", "NEWBOX.ZIP"},
        {"NEWBOX.ZIP", "NEWBOX.ZIP"},
        {"C:FILE.TXT", "FILE.TXT"},
        {"D:\\MD\\", ""},
        {"/srv/lists/x.zip", "x.zip"},
    };
    for (const auto& c : cases) {
        const char* result = fileNamePart(c.input);
        EXPECT_STREQ(result, c.expected);
        // For C:FILE.TXT the expected offset is 10 - 8 = 2. A path that ends in a separator yields
        // a pointer to its terminating NUL, not a null pointer.
        EXPECT_EQ(result, c.input + std::strlen(c.input) - std::strlen(c.expected)) << "points into the path";
    }
}

TEST(PathHelpersTest, StripExtensionCutsAtTheFirstDot)
{
    expectInPlace(stripExtension, {
                                      {"NODELIST.TAR.GZ", "NODELIST"},
                                      {"NODELIST", "NODELIST"},
                                      {"FILES.BBS", "FILES"},
                                      {".rsl", ""},
                                  });
}

TEST(PathHelpersTest, HasPathSeparator)
{
    // The drive colon counts as a separator, so A:B is true without a slash.
    const std::pair<const char*, bool> cases[] = {
        {"NEWBOX.ZIP", false}, {"A:B", true}, {"a\\b", true}, {"a/b", true}, {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(hasPathSeparator(text), expected) << text;
}

} // namespace
