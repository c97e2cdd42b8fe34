/*
 * Checks the search for entries and areas in an open file list, using a small list written to a
 * temporary directory. The fixture opens the file, ties it to the document's buffer and scans the
 * areas, which must come before any search. findEntry returns an entry's offset in the file or
 * nothing, and reports trouble through a separate Failure, so that "not found" and "could not
 * read" stay distinct.
 */
#include "search/InListSearch.h"

#include "base/StringHelpers.h"
#include "config/FileListDef.h"
#include "config/SearchQuery.h"
#include "filelists/FileListDocument.h"
#include "resources/StringIds.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Two areas: the first with two entries, the second with one; the offsets
// of the entry lines below.
const std::string listText = "Area: TOOLS  Werkzeuge\r\n"
                             "UNZIP.ZIP  100 Entpacker\r\n"
                             "            fuer ZIP-Archive\r\n"
                             "PKZIP.ZIP  200 Packer\r\n"
                             "Area: GAMES  Spiele\r\n"
                             "ZIPPY.ZIP  300 Ein Spiel mit zip\r\n";
const uint32_t unzipAt = 24, pkzipAt = 80, zippyAt = 124;

// A list opened as a view opens it: its file held open, its areas read.
class InListSearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = directory.write("AREAS.LST", listText);
        copyBounded(document.path, path.c_str(), FileListDocument::PathCapacity);
        document.openFile = std::fopen(path.c_str(), "rb");
        ASSERT_NE(document.openFile, nullptr);
        // The buffer reads through the document's own file. It must be set before updateFileSize,
        // which needs a file to measure, and both before the scan.
        document.buffer.file = document.openFile;
        document.buffer.updateFileSize();
        ASSERT_EQ(document.scanAreas("Area: *", ""), 2u);
    }

    static SearchQuery query(const char* text, const char* areaMask = "", bool caseSensitive = false)
    {
        SearchQuery query;
        query.text = text;
        query.areaMask = areaMask;
        query.caseSensitive = caseSensitive;
        return query;
    }

    TempDirectory directory;
    FileListDocument document{FileListDef("2:240/1", "Test", "AREAS.LST", "", "GX[[*]", "Area: *", "")};
    std::atomic<bool> stop{false};
};

TEST_F(InListSearchTest, FindsTheFirstMatchingEntryFromTheStartOn)
{
    // An entry counts with its continuation lines and is reported at its first line, so
    // "*archive*" gives 24. Starting at 24 + 26 = 50, inside the UNZIP entry, the "ZIP" of the
    // continuation line isn't a match, and the next entry at 80 is found.
    const struct {
        SearchQuery query;
        uint32_t from;
        std::optional<uint32_t> found;
    } cases[] = {
        {query("*zip*"), 0, unzipAt},
        {query("*zip*"), unzipAt + 26, pkzipAt}, // from its continuation line on
        {query("*archive*"), 0, unzipAt}, // in a continuation line
        {query("*zip*", "*GAMES*"), 0, zippyAt},
        {query("*zip*", "*NEWS*"), 0, std::nullopt},
        {query("*Spiel*&*zip*"), 0, zippyAt},
        {query("*PKZIP*", "", true), 0, pkzipAt},
        {query("*pkzip*", "", true), 0, std::nullopt},
        {query("*zip*"), uint32_t(listText.size()), std::nullopt},
    };
    for (const auto& c : cases) {
        Failure failure;
        EXPECT_EQ(findEntry(document, c.query, c.from, stop, failure), c.found) << c.query.text << " " << c.from;
        EXPECT_FALSE(failure.failed()) << c.query.text;
    }
}

TEST_F(InListSearchTest, AStoppedSearchFindsNothingAndFailsNot)
{
    // Without the flag this query would find the entry at 24.
    stop = true;
    Failure failure;
    EXPECT_EQ(findEntry(document, query("*zip*"), 0, stop, failure), std::nullopt);
    EXPECT_FALSE(failure.failed());
}

TEST_F(InListSearchTest, AListThatCannotBeReadIsAFailureNamingIt)
{
    std::fclose(document.openFile);
    // The closed handle must not be used or closed again; a null one is what the search reports as
    // a file that can't be opened.
    document.openFile = nullptr;
    Failure failure;
    EXPECT_EQ(findEntry(document, query("*zip*"), 0, stop, failure), std::nullopt);
    EXPECT_EQ(failure.captionId, fileErrorTitle);
    EXPECT_EQ(failure.textId, cannotOpenText);
    EXPECT_EQ(failure.value, document.path);

    document.openFile = std::fopen(directory.path.c_str(), "rb");
    ASSERT_NE(document.openFile, nullptr) << "a directory opens, and fails at its first read";
    // Cleared so that the checks below can't pass on values left by the first failure.
    failure = {};
    EXPECT_EQ(findEntry(document, query("*zip*"), 0, stop, failure), std::nullopt);
    EXPECT_EQ(failure.textId, listReadErrorText);
    EXPECT_EQ(failure.value, document.path);
}

TEST_F(InListSearchTest, FindsTheFirstAreaFromAnAreaOnWhoseNameTheMaskMatches)
{
    // The search includes the area it starts from and doesn't wrap round: from GAMES on, TOOLS
    // before it is not found. The '?' stands for one character, here the second O.
    const AreaMark* tools = document.areas.first();
    const AreaMark* games = tools->next;
    EXPECT_EQ(findArea(tools, "*GAMES*"), games);
    EXPECT_EQ(findArea(tools, "*O?LS*"), tools);
    EXPECT_EQ(findArea(games, "*TOOLS*"), nullptr);
    EXPECT_EQ(findArea(tools, "*NEWS*"), nullptr);
}

} // namespace
