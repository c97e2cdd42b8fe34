/*
 * Runs the DosFindFirst, DosFindNext and DosFindClose cycle against a temporary directory filled
 * anew for each test. Most checks go through findAll, which walks one search to its end and
 * returns the names. The other tests call the functions directly to look at entry fields, error
 * codes and two searches open at once. A handle starts as HDIR_CREATE, is filled in by the first
 * call and has to be closed after a successful one.
 */
#include "platform/dos/FileSearch.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every name a search finds, in the order found.
std::vector<std::string> findAll(const std::string& searchPath, ULONG attributes, APIRET* firstResult = nullptr)
{
    std::vector<std::string> names;
    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    APIRET result = DosFindFirst(searchPath.c_str(), &search, attributes, &found, sizeof found, &count, FIL_STANDARD);
    if (firstResult)
        *firstResult = result;
    // A failed first call gives nothing to walk or close, so the caller sees an empty list and
    // reads the reason from firstResult.
    if (result != NO_ERROR)
        return names;
    do {
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(found.cchName, std::string(found.achName).size());
        names.push_back(found.achName);
        // The count goes in as the number of entries wanted and comes back as the number
        // delivered, so it is set again before the next call.
        count = 1;
    } while (DosFindNext(search, &found, sizeof found, &count) == NO_ERROR);
    EXPECT_EQ(DosFindClose(search), NO_ERROR);
    // The second close must fail, which shows that the first one really gave up the handle.
    EXPECT_EQ(DosFindClose(search), ERROR_INVALID_HANDLE);
    return names;
}

class FileSearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"1.MSG", "12.msg", "7.Msg", "README.TXT", "NOEXT", ".hidden.msg"})
            writeWholeFile(directory.file(name), "12345");
        std::filesystem::create_directory(directory.file("SUB.MSG"));
    }

    std::string pathOf(const std::string& pattern) const { return directory.path.string() + "/" + pattern; }

    TempDirectory directory;
};

TEST_F(FileSearchTest, PatternsMatchWithoutCaseAndAttributesSelectSpecialEntries)
{
    using Names = std::vector<std::string>;
    // The order is part of the check: names come in byte order, so "1.MSG" precedes "12.msg"
    // because '.' sorts before '2'.
    EXPECT_EQ(findAll(pathOf("*.MSG"), FILE_NORMAL), (Names{"1.MSG", "12.msg", "7.Msg"}));
    EXPECT_EQ(findAll(pathOf("*.msg"), FILE_NORMAL | FILE_HIDDEN), (Names{".hidden.msg", "1.MSG", "12.msg", "7.Msg"}));
    // FILE_DIRECTORY adds directories to the ordinary files; it does not restrict the result to
    // them.
    EXPECT_EQ(findAll(pathOf("*.MSG"), FILE_DIRECTORY), (Names{"1.MSG", "12.msg", "7.Msg", "SUB.MSG"}));
    EXPECT_EQ(findAll(pathOf("?.MSG"), FILE_NORMAL), (Names{"1.MSG", "7.Msg"}));
    EXPECT_EQ(findAll(pathOf("noext"), FILE_NORMAL), (Names{"NOEXT"}));
    EXPECT_EQ(findAll(pathOf("*.*"), FILE_NORMAL).size(), 5u) << "*.* also matches names without a dot";
}

TEST_F(FileSearchTest, EntryDescribesTheFile)
{
    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    ASSERT_EQ(DosFindFirst(pathOf("readme.txt").c_str(), &search, FILE_NORMAL, &found, sizeof found, &count, FIL_STANDARD),
        NO_ERROR);
    EXPECT_STREQ(found.achName, "README.TXT");
    EXPECT_EQ(found.cbFile, 5u);
    EXPECT_EQ(found.attrFile & FILE_DIRECTORY, 0u);
    // The year field counts from 1980, so 44 means 2024.
    EXPECT_GE(found.fdateLastWrite.year, 44) << "written after 2024";
    EXPECT_EQ(DosFindNext(search, &found, sizeof found, &count), ERROR_NO_MORE_FILES);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(DosFindClose(search), NO_ERROR);
}

TEST_F(FileSearchTest, FailuresAndDriveLetters)
{
    APIRET result;
    EXPECT_TRUE(findAll(pathOf("*.ZIP"), FILE_NORMAL, &result).empty());
    EXPECT_EQ(result, ERROR_NO_MORE_FILES);
    // A missing directory is told apart from a directory in which nothing matches.
    EXPECT_TRUE(findAll(pathOf("missing/*.MSG"), FILE_NORMAL, &result).empty());
    EXPECT_EQ(result, ERROR_PATH_NOT_FOUND);

    FILEFINDBUF3 found;
    ULONG count = 1;
    HDIR search = HDIR_CREATE;
    EXPECT_EQ(DosFindFirst(pathOf("*").c_str(), &search, 0, &found, 10, &count, FIL_STANDARD), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosFindFirst(pathOf("*").c_str(), &search, 0, &found, sizeof found, &count, 2), ERROR_INVALID_LEVEL);
    EXPECT_EQ(DosFindNext(12345, &found, sizeof found, &count), ERROR_INVALID_HANDLE);

    setenv("ZARVO2_DRIVE_Q", directory.path.c_str(), 1);
    EXPECT_EQ(findAll("Q:\\*.MSG", FILE_NORMAL).size(), 3u);
    // Without a backslash after the colon the name is still looked up in the drive's root, and the
    // drive letter may be lower case.
    EXPECT_EQ(findAll("q:12.MSG", FILE_NORMAL), std::vector<std::string>{"12.msg"});
    unsetenv("ZARVO2_DRIVE_Q");
}

TEST_F(FileSearchTest, SearchesRunSideBySide)
{
    HDIR first = HDIR_CREATE, second = HDIR_CREATE;
    FILEFINDBUF3 a, b;
    ULONG count = 1;
    ASSERT_EQ(DosFindFirst(pathOf("*.MSG").c_str(), &first, 0, &a, sizeof a, &count, FIL_STANDARD), NO_ERROR);
    ASSERT_EQ(DosFindFirst(pathOf("*.TXT").c_str(), &second, 0, &b, sizeof b, &count, FIL_STANDARD), NO_ERROR);
    EXPECT_NE(first, second);
    EXPECT_STREQ(a.achName, "1.MSG");
    EXPECT_STREQ(b.achName, "README.TXT");
    EXPECT_EQ(DosFindNext(first, &a, sizeof a, &count), NO_ERROR);
    EXPECT_STREQ(a.achName, "12.msg");
    EXPECT_EQ(DosFindClose(first), NO_ERROR);
    EXPECT_EQ(DosFindClose(second), NO_ERROR);
}

} // namespace
