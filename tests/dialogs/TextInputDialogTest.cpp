/*
 * Types and clicks into the text-input dialog on a headless device, then compares the screen, the
 * dialog result and the caller's buffer with what is expected. Most tests start the dialog through
 * ask(), which runs it modally beside the test; settle() has to follow input before its effect is
 * checked, and finish() comes before result(). The last test opens the dialog without a modal run
 * and so checks the window itself.
 */
#include "support/DialogFixture.h"

#include "dialogs/DialogParams.h"
#include "dialogs/TextInputDialog.h"
#include "resources/dialogs/DialogIds.h"
#include "resources/dialogs/DialogTemplates.h"

#include <cstring>
#include <string>

namespace {

constexpr LONG dialogColumns = 44;
constexpr LONG dialogRows = 5;

class TextInputDialogTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        registerDialogTemplates();
    }

    // Runs 7008 on `buffer` as the main and view windows do.
    std::unique_ptr<ModalRun> ask(char* buffer, ULONG capacity)
    {
        // The parameters can live inside the lambda because runDialog returns only once the dialog
        // is over. The buffer is captured as a pointer, so callers declare it before the run and
        // it outlives it.
        auto run = std::make_unique<ModalRun>([buffer, capacity] {
            DialogParams params;
            textInputParams(params, textInputDialog, HWND_DESKTOP, buffer, capacity, "Manueller Request...",
                            "Request-File:");
            return runDialog(params);
        });
        settle();
        return run;
    }

    std::string screen(LONG column, LONG row, int count)
    {
        // Columns and rows count within the dialog's 44 by 5 cells; row -1 is the title line above
        // them.
        POINTL at = cellIn(dialogColumns, dialogRows, column, row);
        return device.text(int(at.x), int(at.y), count);
    }
};

TEST_F(TextInputDialogTest, FillsTitleLabelAndFieldAndOkTakesTheTextOver)
{
    // One byte more than the capacity of 20, for the terminating zero.
    char name[21] = "FILES";
    auto run = ask(name, 20);
    EXPECT_NE(screen(0, -1, 44).find("Manueller Request..."), std::string::npos);
    EXPECT_EQ(screen(2, 1, 13), "Request-File:");
    EXPECT_EQ(screen(2, 2, 6), "FILES ");
    device.typeText("NODELIST");
    device.typeCharacter(0x81);
    settle();
    EXPECT_STREQ(name, "FILES") << "nothing is taken over before OK";
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(run->result(), DID_OK);
    EXPECT_STREQ(name, "NODELIST\x81") << "the typed text replaced the selected one";
}

TEST_F(TextInputDialogTest, CancelEscapeAndClosingChangeNothing)
{
    struct Case {
        const char* what;
        std::function<void(HeadlessDevice&, POINTL)> act;
    };
    const Case cases[] = {
        {"Abbrechen", [](HeadlessDevice& d, POINTL cancel) { d.click(int(cancel.x), int(cancel.y)); }},
        {"Escape", [](HeadlessDevice& d, POINTL) { d.pressKey(Key::Escape); }},
        {"closing", [](HeadlessDevice& d, POINTL) { d.pressKey(Key::F4, Alt); }},
    };
    for (const Case& c : cases) {
        char name[21] = "FILES";
        auto run = ask(name, 20);
        device.typeText("ANDERS");
        // Column 28, row 4 lies on the Abbrechen button; the two keyboard cases ignore the
        // position.
        c.act(device, cellIn(dialogColumns, dialogRows, 28, 4));
        settle();
        ASSERT_TRUE(run->finish()) << c.what;
        EXPECT_EQ(run->result(), DID_CANCEL) << c.what;
        EXPECT_STREQ(name, "FILES") << c.what;
    }
}

TEST_F(TextInputDialogTest, TheFieldHoldsNoMoreThanTheBuffer)
{
    // With 20, the test types 25 characters and expects 20 back; with 255 it types 260. The buffer
    // has capacity + 1 bytes, so a full field still ends in a zero.
    for (ULONG capacity : {20u, 255u}) {
        std::string buffer(capacity + 1, '\0');
        auto run = ask(buffer.data(), capacity);
        device.typeText(std::string(capacity + 5, 'a'));
        device.pressKey(Key::Enter);
        settle();
        ASSERT_TRUE(run->finish());
        EXPECT_EQ(std::strlen(buffer.c_str()), capacity);
    }
}

TEST_F(TextInputDialogTest, OpenDialogLeavesTheDialogOpen)
{
    char mask[256] = "*Area*";
    // Declared outside the lambda, unlike in ask(), because openDialog returns while the dialog is
    // still open and the test reads the parameters afterwards. Standing before the thread, they
    // are also destroyed after it.
    DialogParams params;
    HWND opened = NULLHANDLE;
    WindowThread thread([&] {
        textInputParams(params, textInputDialog, HWND_DESKTOP, mask, 255, "Goto Area...", "Area Maske:");
        opened = openDialog(params);
    });
    settle();
    ASSERT_NE(opened, NULLHANDLE);
    EXPECT_EQ(params.dialogWindow, opened);
    EXPECT_EQ(params.procedure, textInputProcedure);
    EXPECT_TRUE(WinIsWindowVisible(opened));
    EXPECT_EQ(screen(2, 1, 11), "Area Maske:");
    device.typeText("FIDO*");
    device.pressKey(Key::Enter);
    settle();
    EXPECT_STREQ(mask, "FIDO*");
    EXPECT_FALSE(WinIsWindowVisible(opened));
}

} // namespace
