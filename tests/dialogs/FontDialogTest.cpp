/*
 * Drives the font dialog, which offers cell fonts and code pages and hands the choice back to its
 * caller. It starts from the font set in a presentation space, which the fixture gets from the
 * desktop and each test may prepare. A choice taken by OK, Enter or a double click fills the
 * caller's `FontChoice` and the configuration and gives the result 1; without a choice the result
 * is 0 and the configuration keeps its values.
 */
#include "dialogs/ConfigurationDialogFixture.h"

#include "dialogs/DialogControls.h"
#include "dialogs/FontDialog.h"
#include "platform/pm/Gpi.h"
#include "resources/dialogs/DialogIds.h"

#include <cstring>

namespace {

class FontDialogTest : public ConfigurationDialogFixture {
protected:
    void SetUp() override
    {
        ConfigurationDialogFixture::SetUp();
        space = WinGetPS(HWND_DESKTOP);
        ASSERT_NE(space, NULLHANDLE);
    }
    void TearDown() override
    {
        // Given back before the base fixture is taken down, the reverse of the order in `SetUp`.
        WinReleasePS(space);
        ConfigurationDialogFixture::TearDown();
    }
    // The presentation space draws in `codePage`, as a text window does
    // after selectFont.
    void useCodePage(USHORT codePage)
    {
        FATTRS attributes{};
        attributes.usRecordLength = sizeof attributes;
        std::strcpy(attributes.szFacename, "System Monospaced");
        attributes.usCodePage = codePage;
        // Creating the font only ties it to the id 1; it takes effect when `GpiSetCharSet` selects
        // that id.
        ASSERT_EQ(GpiCreateLogFont(space, nullptr, 1, &attributes), FONT_MATCH);
        GpiSetCharSet(space, 1);
    }
    void openFontDialog()
    {
        // The dialog runs on its own thread and works on the fixture's members, which last until
        // the test is over.
        open([this] { return ULONG(runFontDialog(HWND_DESKTOP, config, space, chosen)); });
    }

    HPS space = NULLHANDLE;
    FontChoice chosen;
};

TEST_F(FontDialogTest, OffersTheCellFontInEveryCodePageWithTheCurrentOnesSelected)
{
    useCodePage(852);
    openFontDialog();
    ASSERT_EQ(itemCount(fontsListBox), 1) << "one cell font";
    EXPECT_EQ(item(fontsListBox, 0), "System Monospaced 10x8");
    EXPECT_EQ(selection(fontsListBox), 0);
    ASSERT_GE(itemCount(codePagesListBox), 4);
    std::vector<std::string> pages;
    for (SHORT i = 0; i < itemCount(codePagesListBox); ++i)
        pages.push_back(item(codePagesListBox, i));
    // More code pages may follow, so only the first four are fixed. The other tests rely on this
    // order: index 1 is 850 and index 2 is 852.
    EXPECT_EQ(std::vector<std::string>(pages.begin(), pages.begin() + 4),
              (std::vector<std::string>{"437", "850", "852", "866"}));
    EXPECT_EQ(item(codePagesListBox, selection(codePagesListBox)), "852");
    cancel();
    EXPECT_EQ(dialogRun->result(), 0u) << "nothing chosen";
    EXPECT_EQ(config.fontCodePage, 0u);
    EXPECT_EQ(config.modified, 0u);
}

TEST_F(FontDialogTest, OkReturnsTheChosenFontAndKeepsItInTheConfiguration)
{
    openFontDialog();
    EXPECT_EQ(item(codePagesListBox, selection(codePagesListBox)), "437") << "none chosen yet: the first";
    select(codePagesListBox, 1);
    ok();
    EXPECT_EQ(dialogRun->result(), 1u);
    EXPECT_EQ(chosen.faceName, "System Monospaced");
    EXPECT_EQ(chosen.cellHeight, 10);
    EXPECT_EQ(chosen.width, 8);
    EXPECT_EQ(chosen.codePage, 850);
    EXPECT_EQ(config.fontFace, "System Monospaced");
    EXPECT_EQ(config.fontHeight, 10);
    EXPECT_EQ(config.fontCodePage, 850u);
    EXPECT_EQ(config.modified, 1u);
}

TEST_F(FontDialogTest, EnterOrADoubleClickInEitherListTakesTheChoiceAsOk)
{
    // The dialog is opened anew for each list, because Enter closes it. The focus decides which
    // list gets the key.
    for (USHORT list : {fontsListBox, codePagesListBox}) {
        openFontDialog();
        select(codePagesListBox, 2);
        focusControl(shownDialog(), list);
        device.pressKey(Key::Enter);
        settle();
        ASSERT_TRUE(dialogRun->finish()) << list << ": Enter did not end the dialog";
        EXPECT_EQ(dialogRun->result(), 1u) << list;
        EXPECT_EQ(chosen.codePage, 852) << list;
    }
    openFontDialog();
    HWND fonts = WinWindowFromID(shownDialog(), fontsListBox);
    POINTL line{8, 0};
    // Window coordinates count from the bottom, so five pixels below the top edge, inside the
    // first line, is the height less 5.
    SWP box;
    WinQueryWindowPos(fonts, &box);
    line.y = box.cy - 5;
    WinMapWindowPoints(fonts, HWND_DESKTOP, &line, 1);
    // The device takes cells of 8 by 10 pixels counted from the top, so the height has to be
    // turned round: on a screen 400 pixels high, y = 375 gives (400 - 1 - 375) / 10 = row 2.
    device.doubleClick(int(line.x / 8), int((WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - line.y) / 10));
    settle();
    ASSERT_TRUE(dialogRun->finish()) << "a double click did not end the dialog";
    EXPECT_EQ(dialogRun->result(), 1u);
}

TEST_F(FontDialogTest, OkWithoutAFontChangesNothing)
{
    openFontDialog();
    // FALSE takes the selection away from the one font, which leaves OK with nothing to return.
    WinSendDlgItemMsg(shownDialog(), fontsListBox, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(FALSE));
    settle();
    EXPECT_EQ(selection(fontsListBox), LIT_NONE);
    ok();
    EXPECT_EQ(dialogRun->result(), 0u);
    // The default is spelled with small letters and the offered font with capitals, so storing the
    // font by mistake would show.
    EXPECT_EQ(config.fontFace, "system monospaced");
    EXPECT_EQ(config.modified, 0u);
}

} // namespace
