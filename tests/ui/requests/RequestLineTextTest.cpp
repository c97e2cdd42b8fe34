/*
 * Checks the texts the request window draws: the size text, the line of one request and the
 * summary of the marked ones. Each case builds a RequestEntry, wraps it in a RequestShown and
 * compares the whole line, so padding counts as much as words. Size texts reappear inside the
 * lines, so a change to the size bounds shows up in several tests.
 */
#include "requests/RequestEntry.h"
#include "ui/requests/RequestLineText.h"
#include "ui/requests/RequestRow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RequestLineTextTest, SizesTurnIntoBytesKilobytesAndMegabytesAtTheirBounds)
{
    // The last size of a unit and the first of the next stand side by side. Division drops the
    // remainder: 102401 / 1024 gives 100 KB, and 4294967295 is one byte short of 4096 MB and shows
    // 4095.
    const struct {
        uint64_t size;
        const char* text;
    } cases[] = {
        {0, "0 Byte"},
        {102400, "102400 Byte"},
        {102401, "100 KB"},
        {10485760, "10240 KB"},
        {10485761, "10 MB"},
        {4294967295u, "4095 MB"},
        {uint64_t(5) << 30, "5120 MB"}, // a sum of marked sizes
    };
    for (const auto& c : cases)
        EXPECT_EQ(requestSizeText(c.size), c.text) << c.size;
}

TEST(RequestLineTextTest, ALineHasColumnsOf15AndTheDescriptionsFirstLineWithin255Characters)
{
    RequestEntry entry("2:240/5", "FILES.ZIP", "Erste Zeile\r\nzweite Zeile", 204800);
    EXPECT_EQ(requestLineText(RequestShown(entry), "+ "), "2:240/5        FILES.ZIP      200 KB         Erste Zeile");
    EXPECT_STREQ(entry.description.get(), "Erste Zeile\r\nzweite Zeile") << "the description stays whole";

    // Address and name fill their 15 columns, so each gets one blank more: 16 + 16 + 15 for the
    // size puts the first "d" at character 48.
    RequestEntry wide("21:1234/5678.99", "A_LONG_NAME.ZIP", std::string(300, 'd').c_str(), 1);
    const std::string line = requestLineText(RequestShown(wide), "+ ");
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line.substr(0, 48), "21:1234/5678.99 A_LONG_NAME.ZIP 1 Byte         d");

    // Null texts count as empty and leave 30 blanks before the size.
    RequestEntry bare(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(requestLineText(RequestShown(bare), "+ "), std::string(30, ' ') + "0 Byte         ");
}

// The columns stay apart however long their texts, and the description
// shows from its first word: the indent and the prefix that FILES.BBS
// gets are left out (the description itself is kept as it is).
TEST(RequestLineTextTest, ColumnsStayApartAndTheDescriptionShowsFromItsFirstWord)
{
    const struct {
        const char* address;
        const char* name;
        const char* description;
        const char* prefix;
        const char* line;
    } cases[] = {
        {"2:240/5", "BINKD100.ZIP", "                         + binkd 1.1a\r\n                         + Win32", "+ ",
         "2:240/5        BINKD100.ZIP   597 KB         binkd 1.1a"},
        {"2:240/5", "ABCDEFGHIJKLMNOPQRST", "  | Text", "| ",
         "2:240/5        ABCDEFGHIJKLMNOPQRST 597 KB         Text"},
        {"1:234/5678.9999", "A.ZIP", "Manueller Request", "+ ", "1:234/5678.9999 A.ZIP          597 KB         Manueller Request"},
        {"2:240/5", "A.ZIP", "+Plus am Anfang", "", "2:240/5        A.ZIP          597 KB         +Plus am Anfang"},
        {"2:240/5", "A.ZIP", "   \t", "+ ", "2:240/5        A.ZIP          597 KB         "},
    };
    for (const auto& c : cases) {
        // 611328 bytes are exactly 597 KB.
        RequestEntry entry(c.address, c.name, c.description, 611328);
        EXPECT_EQ(requestLineText(RequestShown(entry), c.prefix), c.line) << c.description;
        EXPECT_STREQ(entry.description.get(), c.description);
    }
}

TEST(RequestLineTextTest, TheSummaryCountsInTenColumnsAndShowsTheSizeInFifteen)
{
    EXPECT_EQ(requestSummaryText(0, 0), "         0 Requests markiert mit insgesamt          0 Byte");
    EXPECT_EQ(requestSummaryText(1234, 20971520), "      1234 Requests markiert mit insgesamt           20 MB");
}

} // namespace
