/*
 * Checks the conversions between code page bytes, Unicode characters and UTF-8. Single bytes are
 * compared against a table, whole strings in both directions, and code page 437 is also sent
 * through both single-character functions to show that one undoes the other.
 */
#include "platform/screen/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, ByteToUnicodeForTheSupportedPages)
{
    struct Case {
        unsigned codePage;
        unsigned char byte;
        char32_t character;
    };
    // Pages 0 and 999 are not real choices: they are expected to act like 437, so 0x8E gives the
    // same letter in all three. The same byte may differ between the other pages: 0xBA is a frame
    // line in 866 as in 437, but 0xE0 is a letter there.
    const Case cases[] = {
        {437, 0xC9, U'╔'}, {437, 0xCD, U'═'}, {437, 0xBB, U'╗'}, {437, 0xBA, U'║'},
        {437, 0xC8, U'╚'}, {437, 0xBC, U'╝'}, {437, 0xC4, U'─'}, {437, 0xB3, U'│'},
        {437, 0x8E, U'Ä'}, {437, 0x99, U'Ö'}, {437, 0x9A, U'Ü'}, {437, 0x84, U'ä'},
        {437, 0x94, U'ö'}, {437, 0x81, U'ü'}, {437, 0xE1, U'ß'}, {437, 0xB0, U'░'},
        {437, 0xDB, U'█'}, {437, 0x10, U'►'}, {437, 0x7F, U'⌂'}, {437, 'A', U'A'},
        {0, 0x8E, U'Ä'},   {999, 0x8E, U'Ä'},
        {850, 0x9B, U'ø'}, {850, 0xB5, U'Á'}, {850, 0xC9, U'╔'},
        {852, 0x85, U'ů'}, {852, 0xA6, U'Ž'}, {852, 0xC4, U'─'},
        {866, 0x80, U'А'}, {866, 0xE0, U'р'}, {866, 0xF0, U'Ё'}, {866, 0xBA, U'║'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codePageToUnicode(c.codePage, c.byte), c.character)
            << "code page " << c.codePage << " byte " << int(c.byte);
}

TEST(CodePageTest, SupportedPages)
{
    for (unsigned page : {437u, 850u, 852u, 866u})
        EXPECT_TRUE(isSupportedCodePage(page));
    EXPECT_FALSE(isSupportedCodePage(1252));
}

TEST(CodePageTest, Utf8ResourcesBecomeCodePage437)
{
    EXPECT_EQ(utf8ToCp437("Konfiguration wurde verändert..."), "Konfiguration wurde ver\x84ndert...");
    // The literals are split after a hex escape because the escape would otherwise swallow
    // following hex digits, such as the "ff" of "ffnen".
    EXPECT_EQ(utf8ToCp437("Öffnen Übersicht ß"), "\x99" "ffnen \x9a" "bersicht \xe1");
    EXPECT_EQ(utf8ToCp437("╔═╗\n║ ║\r\n╚═╝"), "\xc9\xcd\xbb\n\xba \xba\r\n\xc8\xcd\xbc");
    EXPECT_EQ(utf8ToCp437("€"), "?") << "a character 437 lacks";
    // The replacement character can be chosen; one broken byte yields one of them, and the text
    // after it is kept.
    EXPECT_EQ(utf8ToCp437("a\xff" "b", '_'), "a_b") << "broken UTF-8";
    EXPECT_EQ(utf8ToCp437("\xc3"), "?") << "cut sequence";
}

TEST(CodePageTest, EveryCp437ByteSurvivesTheRoundTrip)
{
    // Starts at 1, so the zero byte is not covered.
    for (unsigned byte = 0x01; byte < 0x100; ++byte) {
        EXPECT_EQ(cp437FromUnicode(codePageToUnicode(437, static_cast<unsigned char>(byte))), static_cast<int>(byte))
            << byte;
    }
}

TEST(CodePageTest, BytesToUtf8)
{
    EXPECT_EQ(codePageToUtf8(437, "\xc9\xcd\x8e"), "╔═Ä");
    EXPECT_EQ(codePageToUtf8(866, "\x8f\xe0\xa8"), "При");
}

} // namespace
