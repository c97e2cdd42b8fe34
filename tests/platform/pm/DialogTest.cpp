/*
 * Drives PM dialogs from the outside: a template is registered, the dialog runs apart from the
 * test, keys and clicks go in through the headless device, and focus, screen cells, messages or
 * the result are checked. testProcedure logs the messages and leaves what it saw in the global
 * seen, which the tests read after settle() or finish(). Input is followed by settle() before its
 * effect is checked. A modal dialog has to be dismissed before finish() can succeed and result()
 * means anything.
 */
#include "support/DialogFixture.h"

#include "platform/pm/Controls.h"

#include <cstring>
#include <string>

namespace {

constexpr ULONG testDialog = 900;
constexpr LONG dialogColumns = 40;
constexpr LONG dialogRows = 12;
constexpr ULONG standardFlags = 0x9CFF;

// What the test dialog saw and took over.
struct Seen {
    // Written on the dialog's thread and read by the test, so read it after settle() or finish().
    // It outlives a single test and is reset in SetUp.
    void* createParams = nullptr;
    HWND initialFocus = NULLHANDLE;
    // Room for the 20 characters of entry field 102 and the terminator.
    char name[21] = "";
    ULONG binkley = 0;
};
Seen seen;

// Procedure of the test dialog. It logs first, so that even messages it answers itself can be
// found in messageLog().
MRESULT testProcedure(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2)
{
    messageLog().add(dialog, message, mp1, mp2);
    switch (message) {
    case WM_INITDLG:
        // WM_INITDLG brings the window about to get the focus in mp1 and the pointer given to
        // WinDlgBox in mp2.
        seen.createParams = PVOIDFROMMP(mp2);
        seen.initialFocus = HWND(LONGFROMMP(mp1));
        // FALSE says that the focus was not moved here, so the dialog keeps its own choice of
        // first control.
        return FALSE;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            // The controls are read before WinDefDlgProc gets the command, because that call
            // dismisses the dialog. DID_CANCEL skips this, so a cancelled dialog leaves name and
            // binkley as they were.
            WinQueryDlgItemText(dialog, 102, sizeof seen.name, seen.name);
            seen.binkley = LONGFROMMR(WinSendDlgItemMsg(dialog, 103, BM_QUERYCHECK, 0, 0));
        }
        return WinDefDlgProc(dialog, message, mp1, mp2);
    default:
        return WinDefDlgProc(dialog, message, mp1, mp2);
    }
}

class DialogTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        seen = Seen{};
        // The tests rely on this layout. Tab stops are 102, 103, the radio group 104 to 106, list
        // box 107 and the two buttons; the label 101 takes no focus. 104 starts checked and OK is
        // the default button. A changed ID, mnemonic or position has to be followed in the tests
        // below.
        registerDialogTemplate(testDialog,
                               DialogTemplate{"Testdialog",
                                              dialogColumns,
                                              dialogRows,
                                              {staticText(101, "~Name:", 1, 0, 10), entryField(102, 1, 1, 20),
                                               checkBox(103, "~Binkley Stil", 1, 3, 18),
                                               radioButton(104, "~Crash", 1, 5, 15, true),
                                               radioButton(105, "~Hold", 1, 6, 15, false),
                                               radioButton(106, "No~rmal", 1, 7, 15, false), listBox(107, 20, 3, 18, 5),
                                               pushButton(DID_OK, "~OK", 5, 10, 10, true),
                                               pushButton(DID_CANCEL, "Abbrechen", 20, 10, 12)}});
    }

    // Starts the modal dialog and returns while it is still open, so the test can send it input.
    // The caller ends it with a key, a click or WM_QUIT and then calls finish().
    std::unique_ptr<ModalRun> runTestDialog(HWND owner = HWND_DESKTOP, void* params = nullptr)
    {
        // owner and params are captured by value because the lambda still runs after this function
        // has returned. What params points to must live until the dialog has ended.
        auto run = std::make_unique<ModalRun>(
            [owner, params] { return WinDlgBox(HWND_DESKTOP, owner, testProcedure, NULLHANDLE, testDialog, params); });
        settle();
        return run;
    }

    // Turns a cell counted from the dialog's inner top left corner into a screen cell. The
    // template's positions can be used as they stand, and row -1 is the title line in the border.
    POINTL cell(LONG column, LONG row) { return cellIn(dialogColumns, dialogRows, column, row); }
};

TEST_F(DialogTest, ShowsTitleControlsAndTakesTheCreationParameter)
{
    int params = 0;
    auto run = runTestDialog(HWND_DESKTOP, &params);
    // The very pointer has to arrive, not a copy of the value behind it.
    EXPECT_EQ(seen.createParams, &params);
    POINTL title = cell(0, -1);
    EXPECT_NE(device.rowText(int(title.y)).find("Testdialog"), std::string::npos);
    POINTL label = cell(1, 0);
    EXPECT_EQ(device.text(int(label.x), int(label.y), 5), "Name:");
    POINTL box = cell(1, 3);
    // Four cells for the box and its blank plus the 12 of the label make 16; the tilde is not
    // drawn.
    EXPECT_EQ(device.text(int(box.x), int(box.y), 16), "[ ] Binkley Stil");
    POINTL ok = cell(5, 10);
    // The button is 10 cells wide, so the two letters of OK get four blanks on either side.
    EXPECT_EQ(device.text(int(ok.x), int(ok.y), 10), "    OK    ");
    device.pressKey(Key::Escape);
    settle();
    ASSERT_TRUE(run->finish());
}

TEST_F(DialogTest, FocusStartsOnTheFirstTabStopWithTheCursorInIt)
{
    auto run = runTestDialog();
    // 101 comes first in the template but is static text, so the focus goes to entry field 102.
    EXPECT_EQ(focusId(), 102);
    EXPECT_EQ(WinQueryWindowUShort(seen.initialFocus, QWS_ID), 102);
    TextCursor cursor = device.cursor();
    POINTL field = cell(1, 1);
    EXPECT_TRUE(cursor.visible);
    // The field is empty, so the cursor stands on its first cell.
    EXPECT_EQ(cursor.column, field.x);
    EXPECT_EQ(cursor.row, field.y);
    device.pressKey(Key::Escape);
    settle();
    ASSERT_TRUE(run->finish());
}

TEST_F(DialogTest, KeysAndClicksDismissTheDialog)
{
    struct Case {
        const char* what;
        std::function<void(HeadlessDevice&, POINTL)> act;
        ULONG expected;
    };
    const Case cases[] = {
        {"Enter presses the default button", [](HeadlessDevice& d, POINTL) { d.pressKey(Key::Enter); }, DID_OK},
        {"Escape cancels", [](HeadlessDevice& d, POINTL) { d.pressKey(Key::Escape); }, DID_CANCEL},
        {"Alt+F4 closes as cancelled", [](HeadlessDevice& d, POINTL) { d.pressKey(Key::F4, Alt); }, DID_CANCEL},
        {"Alt+O is the mnemonic of OK", [](HeadlessDevice& d, POINTL) { d.typeCharacter('o', Alt); }, DID_OK},
        {"a click on Abbrechen", [](HeadlessDevice& d, POINTL cancel) { d.click(int(cancel.x), int(cancel.y)); },
         DID_CANCEL},
    };
    // Each case dismisses its dialog and therefore needs a fresh one.
    for (const Case& c : cases) {
        auto run = runTestDialog();
        // Abbrechen covers columns 20 to 31 of row 10, so column 22 hits it. The key cases ignore
        // the point.
        c.act(device, cell(22, 10));
        settle();
        ASSERT_TRUE(run->finish()) << c.what;
        EXPECT_EQ(run->result(), c.expected) << c.what;
    }
}

TEST_F(DialogTest, OkTakesTheValuesOverBeforeTheDialogEnds)
{
    // The text goes to field 102, which has the focus from the start. Tab moves to check box 103,
    // Space checks it, and Enter there presses the default button OK.
    auto run = runTestDialog();
    device.typeText("2:240/5");
    device.pressKey(Key::Tab);
    device.pressKey(Key::Space);
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(run->result(), DID_OK);
    EXPECT_STREQ(seen.name, "2:240/5");
    EXPECT_EQ(seen.binkley, 1u);
}

TEST_F(DialogTest, TabFollowsTheTemplateAndEntersARadioGroupAtItsCheckedButton)
{
    auto run = runTestDialog();
    std::vector<USHORT> forward;
    // Six steps go once round: the radio group counts as one stop, and the sixth Tab is back at
    // 102.
    for (int i = 0; i < 6; ++i) {
        device.pressKey(Key::Tab);
        settle();
        forward.push_back(focusId());
    }
    EXPECT_EQ(forward, (std::vector<USHORT>{103, 104, 107, DID_OK, DID_CANCEL, 102}));
    // Checking 106 moves the group's entry point. The dialog is found as the parent of the control
    // that has the focus.
    WinSendMsg(WinWindowFromID(WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT), 106), BM_CLICK, 0, 0);
    std::vector<USHORT> backward;
    for (int i = 0; i < 3; ++i) {
        device.pressKey(Key::Tab, Shift);
        settle();
        backward.push_back(focusId());
    }
    EXPECT_EQ(backward, (std::vector<USHORT>{DID_CANCEL, DID_OK, 107}));
    // BackTab has to act like Shift+Tab. Coming from 107 it enters the group at 106, the button
    // now checked, and not at the last or first one by position.
    device.pressKey(Key::BackTab);
    settle();
    EXPECT_EQ(focusId(), 106);
    device.pressKey(Key::Escape);
    settle();
    ASSERT_TRUE(run->finish());
}

TEST_F(DialogTest, ArrowsMoveWithinARadioGroupAndCheckTheButton)
{
    auto run = runTestDialog();
    device.typeCharacter('c', Alt);
    settle();
    EXPECT_EQ(focusId(), 104);
    HWND dialog = WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT);
    // Cleared after the mnemonic, so that only notifications caused by the arrows are counted.
    messageLog().clear();
    device.pressKey(Key::Down);
    device.pressKey(Key::Down);
    device.pressKey(Key::Down);
    settle();
    // From 104 three steps down are 105, 106 and 104 again. The one step up then wraps the other
    // way to 106.
    EXPECT_EQ(focusId(), 104) << "the group wraps around";
    device.pressKey(Key::Up);
    settle();
    EXPECT_EQ(focusId(), 106);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 106, BM_QUERYCHECK, 0, 0)), 1u);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 104, BM_QUERYCHECK, 0, 0)), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 105, BM_QUERYCHECK, 0, 0)), 0u);
    auto clicks = messageLog().of(dialog, WM_CONTROL);
    // Four arrow keys give four WM_CONTROL messages, one for each button that was checked on the
    // way.
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks.back().mp1, MPFROM2SHORT(106, BN_CLICKED));
    device.pressKey(Key::Escape);
    settle();
    ASSERT_TRUE(run->finish());
}

TEST_F(DialogTest, TheMnemonicOfALabelLeadsToItsField)
{
    auto run = runTestDialog();
    // Leaves field 102 first; otherwise the mnemonic would have nothing to show, as the focus
    // starts there.
    device.pressKey(Key::Tab);
    device.typeCharacter('n', Alt);
    settle();
    EXPECT_EQ(focusId(), 102);
    device.pressKey(Key::Tab);
    // Without Alt the letter works only because the focus is on check box 103. In field 102 it
    // would be typed as text.
    device.typeCharacter('b');
    settle();
    HWND dialog = WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 103, BM_QUERYCHECK, 0, 0)), 1u)
        << "a plain letter is a mnemonic where the focus takes no text";
    device.pressKey(Key::Escape);
    settle();
    ASSERT_TRUE(run->finish());
}

TEST_F(DialogTest, ALetterSeveralControlsHoldMovesTheFocusRoundAndPressesNothing)
{
    constexpr ULONG collidingDialog = 901;
    // The O belongs to label 201, check box 203 and OK, the S to 204 alone.
    registerDialogTemplate(collidingDialog,
                           DialogTemplate{"Pfade",
                                          dialogColumns,
                                          dialogRows,
                                          {staticText(201, "~Ordner:", 1, 0, 10), entryField(202, 1, 1, 20),
                                           checkBox(203, "~Outbound im Binkley Stil", 1, 3, 30),
                                           checkBox(204, "~Schnell", 1, 4, 30),
                                           pushButton(DID_OK, "~OK", 5, 10, 10, true),
                                           pushButton(DID_CANCEL, "Abbrechen", 20, 10, 12)}});
    // WinDefDlgProc serves as the procedure itself, so this dialog leaves nothing in seen or
    // messageLog().
    auto run = std::make_unique<ModalRun>(
        [] { return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, collidingDialog, nullptr); });
    settle();
    HWND dialog = WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT);
    struct Step {
        uint8_t modifiers;
        char letter;
        USHORT focus;
    };
    // From the field: the check box, OK, the label's field, round again;
    // a plain letter where the focus takes no text does the same.
    for (const Step& step : {Step{Alt, 'o', 203}, Step{Alt, 'o', DID_OK}, Step{Alt, 'o', 202}, Step{Alt, 'o', 203},
                             Step{NoModifier, 'o', DID_OK}, Step{NoModifier, 'o', 202}, Step{Alt, 'O', 203}}) {
        // The last step uses a capital O to show that case does not matter. It needs Alt because
        // the step before ended in the entry field.
        device.typeCharacter(step.letter, step.modifiers);
        settle();
        EXPECT_EQ(focusId(), step.focus) << step.letter;
        EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 203, BM_QUERYCHECK, 0, 0)), 0u) << "a check box was toggled";
        // A pressed OK would have dismissed the dialog and hidden it.
        EXPECT_TRUE(WinIsWindowVisible(dialog)) << "a button was pressed";
    }
    device.typeCharacter('s', Alt);
    settle();
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 204, BM_QUERYCHECK, 0, 0)), 1u) << "a letter of one control picks it";
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(run->result(), DID_OK) << "Enter presses the default button";
}

TEST_F(DialogTest, TheOwnerTakesNoInputUntilTheDialogEnds)
{
    // Declared before the thread object because its lambda fills them through references.
    HWND frame = NULLHANDLE, client = NULLHANDLE;
    WinRegisterClass(NULLHANDLE, "DialogOwner", recordingProcedure, 0, 4);
    WindowThread owner([&] {
        // The frame is created with resource ID 0, so the parts that would load a menu or an
        // accelerator table are left out.
        ULONG flags = standardFlags & ~(FCF_MENU | FCF_ACCELTABLE);
        frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "DialogOwner", "Besitzer", 0, NULLHANDLE, 0,
                                   &client);
    });
    settle();
    ASSERT_NE(frame, NULLHANDLE);
    auto run = runTestDialog(client);
    // The client was named as owner, but it is the frame around it that gets disabled.
    EXPECT_FALSE(WinIsWindowEnabled(frame));
    messageLog().clear();
    // This cell belongs to the owner's client, so a press there would be logged if the frame still
    // took input.
    device.click(1, 23);
    settle();
    EXPECT_TRUE(messageLog().of(client, WM_BUTTON1DOWN).empty());
    device.pressKey(Key::Escape);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_TRUE(WinIsWindowEnabled(frame));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
}

TEST_F(DialogTest, QuitEndsAModalDialogAsCancelled)
{
    auto run = runTestDialog();
    // It goes to the queue of the dialog's own thread; the modal loop there ends with DID_CANCEL.
    WinPostQueueMsg(run->messageQueue(), WM_QUIT, 0, 0);
    settle();
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(run->result(), DID_CANCEL);
}

TEST_F(DialogTest, AModelessDialogStaysOpenUntilDismissed)
{
    HWND dialog = NULLHANDLE;
    // WinLoadDlg returns with the dialog open, and the thread goes on serving its messages.
    WindowThread thread([&] { dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, testProcedure, NULLHANDLE, testDialog, nullptr); });
    settle();
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_TRUE(WinIsWindowVisible(dialog));
    EXPECT_TRUE(WinSetDlgItemText(dialog, 102, "FILES"));
    char text[10] = "";
    EXPECT_EQ(WinQueryDlgItemText(dialog, 102, sizeof text, text), 5);
    EXPECT_STREQ(text, "FILES");
    // For an unknown ID the buffer is emptied as well; otherwise FILES would still stand in it.
    EXPECT_EQ(WinQueryDlgItemText(dialog, 999, sizeof text, text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(WinEnableControl(dialog, 103, FALSE));
    EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(dialog, 103)));
    // The focus is in the entry field, so Enter presses the default button OK.
    device.pressKey(Key::Enter);
    settle();
    EXPECT_FALSE(WinIsWindowVisible(dialog)) << "WinDefDlgProc dismissed it";
    EXPECT_TRUE(WinIsWindow(NULLHANDLE, dialog)) << "a modeless dialog is destroyed by its owner";
}

TEST_F(DialogTest, AMissingTemplateIsAnError)
{
    // No template has this ID, so WinDlgBox comes back without any input and no key is needed
    // before finish().
    ModalRun run([] { return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, testProcedure, NULLHANDLE, 12345, nullptr); });
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.result(), DID_ERROR);
}

} // namespace
