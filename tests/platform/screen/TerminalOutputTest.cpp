#include "platform/screen/TerminalOutput.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalOutputTest, DeviceColoursInAnsiOrder)
{
    EXPECT_EQ(ansiColourOf(Black), 0);
    EXPECT_EQ(ansiColourOf(Blue), 4);
    EXPECT_EQ(ansiColourOf(Brown), 3);
    EXPECT_EQ(ansiColourOf(Red), 1);
    EXPECT_EQ(ansiColourOf(LightGray), 7);
    EXPECT_EQ(ansiColourOf(DarkGray), 8);
    EXPECT_EQ(ansiColourOf(LightRed), 9);
    EXPECT_EQ(ansiColourOf(Yellow), 11);
    EXPECT_EQ(ansiColourOf(White), 15);
}

TEST(TerminalOutputTest, ClipboardTextGoesOutAsUtf8InBase64)
{
    // "Grüße" and a line end; base 64 of the UTF-8 bytes 47 72 C3 BC C3 9F 65 0D 0A.
    EXPECT_EQ(clipboardSequence("Gr\x81\xE1" "e\r\n"), "\x1b]52;c;R3LDvMOfZQ0K\x07");
    EXPECT_EQ(clipboardSequence("a"), "\x1b]52;c;YQ==\x07");
    EXPECT_EQ(clipboardSequence("ab"), "\x1b]52;c;YWI=\x07");
    EXPECT_EQ(clipboardSequence(""), "\x1b]52;c;\x07");
}

} // namespace
