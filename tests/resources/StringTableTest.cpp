/*
 * Checks the texts that WinLoadString returns once registerStringTable has been called: their
 * exact bytes, which ids have one, and how the buffer's size limits them. Each test registers the
 * table for itself and so doesn't depend on another having run, which also means that registering
 * again in the same process must do no harm.
 */
#include "platform/pm/StringTable.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The capacity may be at most 256, the size of the local buffer. An id without a text comes back
// as an empty string with length 0.
std::string loadString(ULONG id, LONG capacity = 256)
{
    char buffer[256];
    LONG length = WinLoadString(NULLHANDLE, NULLHANDLE, id, capacity, buffer);
    EXPECT_EQ(size_t(length), std::string(buffer).size());
    return buffer;
}

TEST(StringTableTest, TextsAreLoadedInCodePage437)
{
    registerStringTable();
    struct Case {
        ULONG id;
        const char* cp437;
    };
    // The literals are split after some escapes because a hexadecimal escape takes every hex digit
    // that follows: "\x94ff" would be read as one character, while the r in "f\x81r" ends the
    // escape by itself.
    const Case cases[] = {
        {5000, "Zarvo/2 PM V1.1"},
        {5003, "Request-Fenster"},
        {6002, "Die Konfigurationsdatei konnte nicht ge\x94" "ffnet werden!"},
        {6006, "Font \"System Monospaced 8 Point\" konnte nicht geladen werden!"},
        {6010, "\"%s\" ist kein korrekter Pfadname!"},
        {6018, "Fehler beim \x99" "ffnen des Threads!"},
        {6019, "Allgemeiner Fehler..."},
        {6027, "Es konnte keine passende Adresse f\x81r die Zielzone \"%s\" gefunden werden!"},
        {6029, "Outbound-Pfad konnte nicht gefunden werden! (\x9A" "berpr\x81" "fen Sie Ihre Pfade im Konfigurationsfile)"},
        {6030, "Fow-File \"%s\" konnte nicht erstellt werden!"},
        {6034, "Konfiguration wurde ver\x84ndert..."},
        {6040, "Request %s f\x81r Node %s konnte nicht erstellt werden! \nUrsache: Node wird von anderem Programm "
               "bearbeitet."},
        {6047, "Auto-Request-Eintrag l\x94schen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadString(c.id), c.cp437) << c.id;
}

TEST(StringTableTest, TheTableCoversItsRangeExactly)
{
    registerStringTable();
    int present = 0;
    for (ULONG id = 4990; id < 6060; ++id)
        present += !loadString(id).empty();
    EXPECT_EQ(present, 2 + 6 + 39); // 5000, 5003, 6001-6006 (6004 included), 6009-6047; the program's own from 6060
    // A right total could hide one missing id and one too many, so a gap and the id just past the
    // end are checked singly.
    EXPECT_TRUE(loadString(6007).empty());
    EXPECT_TRUE(loadString(6048).empty());
}

TEST(StringTableTest, LoadIsBoundedByTheBuffer)
{
    registerStringTable();
    // The capacity includes the terminating zero: 6 bytes hold five characters.
    EXPECT_EQ(loadString(6001, 6), "Datei");
    char buffer[4] = "xyz";
    // An unknown module gives no text, yet the buffer is still overwritten with an empty string.
    EXPECT_EQ(WinLoadString(NULLHANDLE, 7, 6001, 4, buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(WinLoadString(NULLHANDLE, NULLHANDLE, 6001, 0, buffer), 0);
}

} // namespace
