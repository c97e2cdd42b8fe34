/*
 * Checks a file list view from the outside, through keys and what they leave on the screen, in the
 * clipboard and in the recorded message boxes. openList writes the text as a list file and opens a
 * view on it; each later key press is followed by a settle, so the checks read a finished page. A
 * search query comes either straight from the search helper or from the dialogue behind F7, and
 * both end up in the session, where Shift+F7 and Shift+F8 pick it up to go on.
 */
#include "ViewFixture.h"

#include <filesystem>
#include <vector>

namespace {

class ViewCommandsTest : public ViewFixture {
protected:
    // Lines of `count` numbered lines with entries put in at some of them.
    static std::string listWith(int count, const std::vector<std::pair<int, std::string>>& entries)
    {
        std::string text = numberedLines(count);
        // Goes from the last entry to the first, so an insertion never shifts the places still to
        // come; `entries` must therefore ascend by line. A numbered line takes 42 bytes with its
        // CR LF: an entry for 2500 goes in at byte 105000, then one for 500 at byte 21000, in
        // front of LINE000500.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            text.insert(size_t(it->first) * 42, it->second + "\r\n");
        return text;
    }

    // Puts the query into the session without the F7 dialogue. Nothing is searched until the
    // Shift+F7 that follows.
    void search(const char* text, bool caseSensitive = false, const char* areaMask = "")
    {
        SearchQuery query;
        query.text = text;
        query.areaMask = areaMask;
        query.caseSensitive = caseSensitive;
        application->session.keepSearchQuery(query);
    }

    // Caption and text joined by a bar, as boxes() returns them. The literal is split behind \x9A
    // because the "be" after it would otherwise be read as further hex digits.
    static const std::string noMatches;
};

// "Keine Übereinstimmungen gefunden!" in code page 437.
const std::string ViewCommandsTest::noMatches = "Suchergebnis...|Keine \x9A" "bereinstimmungen gefunden!";

TEST_F(ViewCommandsTest, ABlockMarkedInEitherOrderIsCopiedByteForByte)
{
    // The lines end in CR LF, in LF alone and in nothing, so a copy that evened out line ends or
    // added one would differ.
    const std::string lines[] = {"ONE.ZIP 1 eins\r\n", "zwei mit Zeilenvorschub\n", "DREI\r\n", "VIER ohne Ende"};
    const std::string text = lines[0] + lines[1] + lines[2] + lines[3];
    struct Case {
        int begin, end;
        std::string copied;
    };
    const Case cases[] = {
        {1, 2, lines[1] + lines[2]},
        {2, 1, lines[1] + lines[2]},
        {0, 0, lines[0]},
        {2, 3, lines[2] + lines[3]},
        {3, 0, text},
    };
    FileListView* view = openList(text);
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.begin) + " to " + std::to_string(c.end));
        // cursorTo begins with Home, so a case does not depend on where the one before left the
        // cursor.
        cursorTo(c.begin);
        type('b');
        cursorTo(c.end);
        type('e');
        type('c');
        EXPECT_EQ(device.clipboardText(), c.copied);
        // The block is pale grey, the cursor row cyan above it.
        for (int textRow = 0; textRow < 4; ++textRow) {
            const bool inBlock = textRow >= std::min(c.begin, c.end) && textRow <= std::max(c.begin, c.end);
            // The cursor stays where the end was marked, and its colour wins over the block's. For
            // 2 to 1, row 1 is cyan, row 2 pale grey, and rows 0 and 3 are white.
            const LONG expected = textRow == c.end ? CLR_CYAN : inBlock ? CLR_PALEGRAY : CLR_WHITE;
            EXPECT_EQ(cell(0, textRow).background, deviceColour(expected, true)) << "row " << textRow;
        }
    }
}

TEST_F(ViewCommandsTest, WithoutAMarkedEndNothingIsCopied)
{
    FileListView* view = openList("ONE.ZIP 1 eins\r\nZWEI\r\n");
    ASSERT_NE(view, nullptr);
    type('c');
    EXPECT_EQ(device.clipboardText(), "");
    type('B');
    type('C');
    EXPECT_EQ(device.clipboardText(), "");
    // Row 1 is looked at because the cursor colours row 0. A begin alone colours no block.
    EXPECT_EQ(cell(0, 1).background, deviceColour(CLR_WHITE, true));
    type('E');
    type('C');
    EXPECT_EQ(device.clipboardText(), "ONE.ZIP 1 eins\r\n");
}

TEST_F(ViewCommandsTest, ARepeatedSearchFindsTheNextMatchingEntryAfterTheTopLine)
{
    FileListView* view = openList(listWith(3000, {{500, "FOO.ZIP 1 Hallo Welt"}, {2500, "BAR.ZIP 2 hallo wieder"}}));
    ASSERT_NE(view, nullptr);
    // Takes the cursor off row 0, so that finding it there later shows that the search moved it.
    press(Key::Down);
    press(Key::Down);
    search("*hallo*");
    press(Key::F7, Shift);
    EXPECT_EQ(row(0).substr(0, 7), "FOO.ZIP");
    EXPECT_EQ(cursorRow(), 0);
    // FOO.ZIP is now the top line itself. The search must start below it, or it would find the
    // same entry again.
    press(Key::F7, Shift);
    EXPECT_EQ(row(0).substr(0, 7), "BAR.ZIP");
    press(Key::F7, Shift);
    EXPECT_EQ(row(0).substr(0, 7), "BAR.ZIP");
    EXPECT_EQ(boxes(), std::vector<std::string>{noMatches});
    EXPECT_TRUE(view->notModal);
    EXPECT_TRUE(view->isIdle());
}

TEST_F(ViewCommandsTest, AListReplacedByARenameIsStillTheOneSearchedAndCopied)
{
    const std::string shown = listWith(3000, {{500, "FOO.ZIP 1 Hallo Welt"}});
    FileListView* view = openList(shown);
    ASSERT_NE(view, nullptr);
    // A mailer delivers a new list under the same name while the view is open.
    writeWholeFile(directory.file("LIST.NEW"), listWith(20, {{5, "NEW.ZIP 1 neu, ohne Gruss"}}));
    // The rename gives the name to another file and leaves the old bytes alone, so the open view
    // can go on reading them. The new list has no "hallo", so searching it would end in a message
    // box.
    std::filesystem::rename(directory.file("LIST.NEW"), directory.file("LIST.TXT"));

    search("*hallo*");
    press(Key::F7, Shift);
    EXPECT_EQ(row(0).substr(0, 20), "FOO.ZIP 1 Hallo Welt");
    EXPECT_TRUE(boxes().empty());
    type('b');
    press(Key::Down);
    type('e');
    type('c');
    // The entry begins at byte 21000 and takes 20 characters plus CR LF, 22 bytes; the 42 belong
    // to LINE000500 below it.
    EXPECT_EQ(device.clipboardText(), shown.substr(500 * 42, 22 + 42)) << "the lines the view shows";
    EXPECT_TRUE(view->isIdle());
}

TEST_F(ViewCommandsTest, F7AsksForTheSearchAndStartsItAtTheBeginning)
{
    FileListView* view = openList(listWith(3000, {{500, "FOO.ZIP 1 Hallo Welt"}, {2500, "BAR.ZIP 2 hallo wieder"}}));
    ASSERT_NE(view, nullptr);
    // Cancelled: the search text stays and the view does not move.
    press(Key::F7);
    device.typeText("*nirgends*");
    press(Key::Escape);
    EXPECT_EQ(application->session.searchQuery().text, "");
    EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
    // From the end of the list a new search still finds the first match.
    press(Key::End);
    press(Key::F7);
    // The page now lies behind both matches, so a search that went on from the top line would find
    // neither.
    device.typeText("*hallo*");
    press(Key::Enter);
    EXPECT_EQ(application->session.searchQuery().text, "*hallo*");
    EXPECT_EQ(row(0).substr(0, 7), "FOO.ZIP");
    EXPECT_EQ(cursorRow(), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(view->notModal);
}

TEST_F(ViewCommandsTest, TheSearchHonoursCaseAndAreas)
{
    const std::string text = listWith(2000, {{10, "Area: Spiele"}, {20, "GAME.ZIP 1 Tetris Hallo"}, {1500, "Area: Utils"},
                                             {1600, "TOOL.ZIP 2 hallo Werkzeug"}});
    struct Case {
        const char* name;
        const char* searchText;
        bool caseSensitive;
        const char* areaMask;
        bool scanAreas;
        const char* found; // none: "Keine Übereinstimmungen"
    };
    // With case counting, the capital "Hallo" of GAME.ZIP is passed over and TOOL.ZIP is the
    // match. The mask "Ut*" leaves out GAME.ZIP, which stands under Spiele; without ScanAreas the
    // same mask matches nothing, although the Area lines are in the text.
    const Case cases[] = {
        {"any case", "*hallo*", false, "", true, "GAME.ZIP"},
        {"case counts", "*hallo*", true, "", true, "TOOL.ZIP"},
        {"in the area", "*hallo*", false, "Ut*", true, "TOOL.ZIP"},
        {"area mask without areas", "*hallo*", false, "Ut*", false, nullptr},
        {"no such text", "*nirgends*", false, "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The area flag belongs to the definition a view is opened with, so each case needs a view
        // of its own, and an empty record of boxes to compare with.
        closeEverything();
        clearRecordedMessageBoxes();
        FileListDef def = listDef();
        if (c.scanAreas)
            def.flags = FileListDef::ScanAreas;
        FileListView* view = openList(text, def);
        ASSERT_NE(view, nullptr);
        search(c.searchText, c.caseSensitive, c.areaMask);
        press(Key::F7, Shift);
        if (c.found) {
            EXPECT_EQ(row(0).substr(0, 8), c.found);
            EXPECT_TRUE(boxes().empty());
        } else {
            EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
            EXPECT_EQ(boxes(), std::vector<std::string>{noMatches});
        }
    }
}

TEST_F(ViewCommandsTest, TheAreaSearchJumpsToTheAreasTheMaskNames)
{
    FileListDef def = listDef();
    def.flags = FileListDef::ScanAreas;
    FileListView* view = openList(listWith(3000, {{10, "Area: Spiele"}, {700, "Area: Utils"}, {1400, "Area: Games"},
                                                  {2100, "Area: Utils extra"}, {2500, "Area: Ende"}}),
                                  def);
    ASSERT_NE(view, nullptr);
    press(Key::F8);
    device.typeText("Ut*");
    press(Key::Enter);
    // The 11 characters and 69 blanks make up the full 80 columns, so nothing else may stand in
    // the row.
    EXPECT_EQ(row(0), "Area: Utils" + std::string(69, ' '));
    EXPECT_EQ(cursorRow(), 0);
    press(Key::F8, Shift);
    EXPECT_EQ(row(0).substr(0, 17), "Area: Utils extra");
    // Areas after the top line, none of them named so.
    press(Key::F8, Shift);
    EXPECT_EQ(boxes(), std::vector<std::string>{noMatches});
    EXPECT_EQ(row(0).substr(0, 17), "Area: Utils extra");
    // No area after the top line: nothing at all.
    press(Key::End);
    press(Key::F8, Shift);
    // The boxes are not cleared in between: the one counted here is still that of the search
    // before.
    EXPECT_EQ(boxes().size(), 1u);
    // Home and once more: the first matching area again.
    press(Key::Home);
    press(Key::F8, Shift);
    EXPECT_EQ(row(0).substr(0, 11), "Area: Utils");
    EXPECT_EQ(application->session.searchQuery().areaMask, "Ut*");
}

TEST_F(ViewCommandsTest, AListWithoutAreasHasNoAreaSearch)
{
    FileListView* view = openList(numberedLines(100));
    ASSERT_NE(view, nullptr);
    press(Key::F8);
    // No dialogue takes this character, so it must neither move the list nor turn up as the area
    // mask.
    device.typeText("X");
    press(Key::F8, Shift);
    EXPECT_EQ(row(0).substr(0, 10), "LINE000000");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(application->session.searchQuery().areaMask, "");
}

} // namespace
