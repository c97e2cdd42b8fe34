/*
 * Drives the dialog controls from both sides: by messages, as a program would, and by keys and
 * mouse clicks on a headless device, as a user would. The fixture opens one modal dialog holding
 * the controls and keeps it running while the test body works. Results are read back through
 * queries, through the characters on the device's screen and through the message log, which the
 * dialog procedure fills. After device input a test calls settle() before it looks at the outcome.
 */
#include "support/DialogFixture.h"

#include "platform/pm/Controls.h"

#include <string>

namespace {

constexpr ULONG controlsDialog = 901;
constexpr LONG dialogColumns = 60;
constexpr LONG dialogRows = 16;
constexpr USHORT field = 201, checkBoxId = 202, list = 203, combo = 204, sliderId = 205;

// WinDlgBox returns only when the dialog is dismissed, so the procedure hands the window handle to
// the fixture through this variable.
std::atomic<HWND> openDialog{NULLHANDLE};

// Logs before the default handling, so a message is on record even when that handling ends the
// dialog.
MRESULT controlsProcedure(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2)
{
    messageLog().add(dialog, message, mp1, mp2);
    if (message == WM_INITDLG)
        openDialog = dialog;
    return WinDefDlgProc(dialog, message, mp1, mp2);
}

class ControlsTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Clears the handle left by an earlier test; otherwise the assertion below could pass on a
        // dialog that is already gone.
        openDialog = NULLHANDLE;
        // Positions are columns and rows counted from the top left of the dialog, followed by the
        // size. The entry field comes first and has the focus at the start, which is why its tests
        // type without calling focus(). A '~' in a text is not drawn.
        registerDialogTemplate(controlsDialog,
                               DialogTemplate{"Steuerelemente",
                                              dialogColumns,
                                              dialogRows,
                                              {entryField(field, 1, 1, 10), checkBox(checkBoxId, "~Aktiv", 1, 3, 12),
                                               listBox(list, 1, 5, 20, 5), comboBox(combo, 25, 1, 20, 6),
                                               slider(sliderId, 25, 8, 21, 2, 100, SLS_READONLY),
                                               groupBox("Gruppe", 48, 0, 12, 5), staticText(206, "~Text", 49, 1, 8),
                                               pushButton(DID_OK, "OK", 1, 14, 10, true),
                                               pushButton(DID_CANCEL, "Abbrechen", 15, 14, 12)}});
        run = std::make_unique<ModalRun>([] {
            return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, controlsProcedure, NULLHANDLE, controlsDialog, nullptr);
        });
        settle();
        dialog = openDialog;
        ASSERT_NE(dialog, NULLHANDLE);
        // Drops the messages from opening the dialog, so that the tests count only what they cause
        // themselves.
        messageLog().clear();
    }

    void TearDown() override
    {
        // A test that has already closed the dialog resets run, and there is then nothing to
        // cancel. Otherwise the dialog must end before the base class takes its surroundings down.
        if (run) {
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), 0);
            EXPECT_TRUE(run->finish());
        }
        DialogFixture::TearDown();
    }

    MRESULT send(USHORT id, ULONG message, MPARAM mp1 = 0, MPARAM mp2 = 0)
    {
        return WinSendDlgItemMsg(dialog, id, message, mp1, mp2);
    }
    SHORT sendShort(USHORT id, ULONG message, MPARAM mp1 = 0, MPARAM mp2 = 0)
    {
        // The cast to a signed type matters: LIT_NONE is negative and would not compare equal to
        // an unsigned 16-bit answer.
        return SHORT(SHORT1FROMMR(send(id, message, mp1, mp2)));
    }
    std::string text(USHORT id)
    {
        char buffer[300] = "";
        WinQueryDlgItemText(dialog, id, sizeof buffer, buffer);
        return buffer;
    }
    std::string itemText(USHORT id, SHORT index)
    {
        char buffer[100] = "";
        // The first parameter carries two values, the item index in the low half and the buffer
        // size in the high half.
        send(id, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(index), sizeof buffer), MPFROMP(buffer));
        return buffer;
    }
    void insert(USHORT id, const char* item, SHORT where = LIT_END)
    {
        send(id, LM_INSERTITEM, MPFROMSHORT(USHORT(where)), MPFROMP(item));
    }
    // Turns a position inside the dialog into one on the screen, which is what the device's
    // clicks, text and cursor use.
    POINTL cell(LONG column, LONG row) { return cellIn(dialogColumns, dialogRows, column, row); }
    std::string screen(LONG column, LONG row, int count)
    {
        POINTL at = cell(column, row);
        return device.text(int(at.x), int(at.y), count);
    }
    void focus(USHORT id)
    {
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, id));
        settle();
    }
    // Returns the notification codes of one control in the order they arrived since the log was
    // last cleared. WM_CONTROL carries the control id in the low half of mp1 and the code in the
    // high half.
    std::vector<USHORT> notifications(USHORT id)
    {
        std::vector<USHORT> codes;
        for (const LoggedMessage& entry : messageLog().of(dialog, WM_CONTROL))
            if (SHORT1FROMMP(entry.mp1) == id)
                codes.push_back(SHORT2FROMMP(entry.mp1));
        return codes;
    }

    std::unique_ptr<ModalRun> run;
    HWND dialog = NULLHANDLE;
};

TEST_F(ControlsTest, EntryFieldEditsWithinItsLimit)
{
    send(field, EM_SETTEXTLIMIT, MPFROMSHORT(8));
    // Ten characters meet a limit of eight, so 'i' and 'j' are refused and the device beeps twice.
    device.typeText("abcdefghij");
    settle();
    EXPECT_EQ(text(field), "abcdefgh");
    EXPECT_EQ(device.beeps().size(), 2u) << "each refused character beeps";
    struct Step {
        std::function<void(HeadlessDevice&)> keys;
        const char* expected;
    };
    // The steps build on each other, so their order matters. Backspace after 'b' leaves the cursor
    // behind 'a', where Delete takes 'c'. The first Insert switches to overtyping, so "XY"
    // replaces "de"; the second switches back. Shift with Left twice selects "gh", which 'Z'
    // replaces. Ctrl with Left goes to the start of "cd", where the extra blank goes in.
    const Step steps[] = {
        {[](HeadlessDevice& d) { d.pressKey(Key::Home), d.pressKey(Key::Right), d.pressKey(Key::Right), d.pressKey(Key::Backspace); },
         "acdefgh"},
        {[](HeadlessDevice& d) { d.pressKey(Key::Delete); }, "adefgh"},
        {[](HeadlessDevice& d) { d.pressKey(Key::Insert), d.typeText("XY"); }, "aXYfgh"},
        {[](HeadlessDevice& d) { d.pressKey(Key::Insert), d.pressKey(Key::End), d.pressKey(Key::Left, Shift), d.pressKey(Key::Left, Shift), d.typeText("Z"); },
         "aXYfZ"},
        {[](HeadlessDevice& d) { d.pressKey(Key::Home, Shift), d.pressKey(Key::Delete); }, ""},
        {[](HeadlessDevice& d) { d.typeText("ab cd"), d.pressKey(Key::Left, Ctrl), d.typeCharacter(' '); }, "ab  cd"},
    };
    for (const Step& step : steps) {
        step.keys(device);
        settle();
        EXPECT_EQ(text(field), step.expected);
    }
    EXPECT_EQ(notifications(field).back(), EN_CHANGE);
}

TEST_F(ControlsTest, EntryFieldSelectionAndChangedState)
{
    EXPECT_TRUE(WinSetDlgItemText(dialog, field, "Hallo Welt"));
    EXPECT_TRUE(send(field, EM_QUERYCHANGED));
    // Asking for the changed state also resets it, so the second query answers no.
    EXPECT_FALSE(send(field, EM_QUERYCHANGED));
    send(field, EM_SETSEL, MPFROM2SHORT(0, 255));
    // The end of the selection is cut to the text: 255 becomes 10, the length of "Hallo Welt".
    EXPECT_EQ(send(field, EM_QUERYSEL), MRFROM2SHORT(0, 10));
    device.typeText("x");
    settle();
    EXPECT_EQ(text(field), "x") << "typing replaces the selection";
    EXPECT_TRUE(send(field, EM_QUERYCHANGED));
    std::string longText(40, 'L');
    WinSetDlgItemText(dialog, field, longText.c_str());
    EXPECT_EQ(text(field), std::string(32, 'L')) << "the default limit";
    send(field, EM_SETTEXTLIMIT, MPFROMSHORT(20));
    EXPECT_EQ(text(field), std::string(20, 'L')) << "a lower limit cuts the text";
}

TEST_F(ControlsTest, EntryFieldScrollsToKeepTheCursorInView)
{
    device.typeText("0123456789ABCDE");
    settle();
    // The cursor stands behind the fifteenth character and needs a cell of its own, so a field ten
    // wide shows nine characters from index 6 on and a blank.
    EXPECT_EQ(screen(1, 1, 10), "6789ABCDE ");
    TextCursor cursor = device.cursor();
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.column, cell(10, 1).x);
    device.pressKey(Key::Home);
    settle();
    EXPECT_EQ(screen(1, 1, 10), "0123456789");
    EXPECT_EQ(device.cursor().column, cell(1, 1).x);
}

TEST_F(ControlsTest, EntryFieldCopiesAndPastesThroughTheClipboard)
{
    device.typeText("C:\\FIDO");
    device.pressKey(Key::Home, Shift);
    device.pressKey(Key::Insert, Ctrl);
    settle();
    EXPECT_EQ(device.clipboardText(), "C:\\FIDO");
    // End drops the selection first; the paste then goes behind the text instead of replacing it.
    device.pressKey(Key::End);
    device.pressKey(Key::Insert, Shift);
    settle();
    EXPECT_EQ(text(field), "C:\\FIDOC:\\FIDO");
}

TEST_F(ControlsTest, CheckBoxAndPushButton)
{
    // BM_SETCHECK answers with the state before the change, here unchecked.
    EXPECT_EQ(send(checkBoxId, BM_SETCHECK, MPFROMSHORT(1)), 0u);
    EXPECT_EQ(send(checkBoxId, BM_QUERYCHECK), 1u);
    settle();
    EXPECT_EQ(screen(1, 3, 9), "[X] Aktiv");
    EXPECT_TRUE(notifications(checkBoxId).empty()) << "the program's changes are not notified";
    focus(checkBoxId);
    device.pressKey(Key::Space);
    settle();
    EXPECT_EQ(send(checkBoxId, BM_QUERYCHECK), 0u);
    EXPECT_EQ(notifications(checkBoxId), std::vector<USHORT>{BN_CLICKED});
    POINTL ok = cell(3, 14);
    device.click(int(ok.x), int(ok.y));
    settle();
    auto commands = messageLog().of(dialog, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].mp1, MPFROMSHORT(DID_OK));
    EXPECT_EQ(commands[0].mp2, MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(run->result(), DID_OK);
    // Tells TearDown that the dialog has ended, so it sends no cancel to a closed window.
    run.reset();
}

TEST_F(ControlsTest, ListBoxItemsAndSelection)
{
    insert(list, "Zeta");
    insert(list, "alpha");
    insert(list, "Beta");
    EXPECT_EQ(sendShort(list, LM_QUERYITEMCOUNT), 3);
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), LIT_NONE);
    send(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), 1);
    // Unlike setting a check box, selecting an item by message does notify the dialog.
    EXPECT_EQ(notifications(list), std::vector<USHORT>{LN_SELECT});
    EXPECT_TRUE(send(list, LM_SETITEMTEXT, MPFROMSHORT(1), MPFROMP("Alpha")));
    EXPECT_FALSE(send(list, LM_SETITEMTEXT, MPFROMSHORT(7), MPFROMP("nirgends")));
    EXPECT_EQ(itemText(list, 1), "Alpha");
    EXPECT_EQ(sendShort(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(1)), 5);
    // Deleting answers with the number of items left.
    EXPECT_EQ(sendShort(list, LM_DELETEITEM, MPFROMSHORT(0)), 2);
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), 0) << "the selection moves with its item";
    EXPECT_EQ(sendShort(list, LM_DELETEITEM, MPFROMSHORT(0)), 1);
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), LIT_NONE);
    insert(list, "Gamma", LIT_SORTASCENDING);
    // Sorting ignores case: by byte value "alpha" would come after "Beta", as lower-case letters
    // follow the capitals.
    insert(list, "alpha", LIT_SORTASCENDING);
    EXPECT_EQ(itemText(list, 0), "alpha");
    EXPECT_EQ(itemText(list, 1), "Beta");
    EXPECT_EQ(itemText(list, 2), "Gamma");
    settle();
    EXPECT_EQ(screen(2, 5, 5), "alpha");
}

TEST_F(ControlsTest, ListBoxSearchesItsItems)
{
    for (const char* item : {"2:240/5", "Neue Box", "FILES", "2:2432/600"})
        insert(list, item);
    struct Case {
        USHORT options;
        SHORT start;
        const char* text;
        SHORT expected;
    };
    // Without options the whole item must match, ignoring case, so "Neue" does not find "Neue
    // Box". A search begins after the start item and wraps round: "2:24" from 0 finds item 3, and
    // "240" from 2 passes item 3 and comes back to item 0.
    const Case cases[] = {
        {0, LIT_FIRST, "files", 2},
        {0, LIT_FIRST, "Neue", LIT_NONE},
        {0, LIT_FIRST, "2:2432/600", 3},
        {LSS_CASESENSITIVE, LIT_FIRST, "files", LIT_NONE},
        {LSS_CASESENSITIVE, LIT_FIRST, "FILES", 2},
        {LSS_PREFIX, LIT_FIRST, "neue", 1},
        {LSS_PREFIX, LIT_FIRST, "2:24", 0},
        {LSS_PREFIX, 0, "2:24", 3},
        {LSS_SUBSTRING, LIT_FIRST, "LE", 2},
        {LSS_SUBSTRING, 2, "240", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sendShort(list, LM_SEARCHSTRING, MPFROM2SHORT(c.options, USHORT(c.start)), MPFROMP(c.text)), c.expected)
            << c.text << " from " << c.start;
}

TEST_F(ControlsTest, ListBoxScrollsByKeysMouseAndScrollBar)
{
    // The leading zero gives all twenty items the same width of ten characters.
    for (int i = 1; i <= 20; ++i)
        insert(list, ("Eintrag " + std::string(i < 10 ? "0" : "") + std::to_string(i)).c_str());
    POINTL second = cell(3, 6);
    device.click(int(second.x), int(second.y));
    settle();
    EXPECT_EQ(focusId(), list);
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), 1);
    device.pressKey(Key::End);
    settle();
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), 19);
    // Five rows are visible, so with item 19 at the bottom the top one is 15.
    EXPECT_EQ(sendShort(list, LM_QUERYTOPINDEX), 15);
    EXPECT_EQ(screen(2, 9, 10), "Eintrag 20");
    device.pressKey(Key::PageUp);
    device.pressKey(Key::Up);
    settle();
    // PageUp goes from 19 to 15, and Up then to 14.
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), 14);
    device.pressKey(Key::Home);
    device.typeCharacter('e');
    settle();
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), 1) << "a letter finds the next item";
    // Column 20 is the last one of the list and holds its scroll bar; row 9 is the bottom row with
    // the down arrow.
    POINTL downArrow = cell(20, 9);
    device.click(int(downArrow.x), int(downArrow.y));
    settle();
    EXPECT_EQ(sendShort(list, LM_QUERYTOPINDEX), 1);
    messageLog().clear();
    // The list now starts at item 1, so its second row holds item 2.
    POINTL third = cell(3, 6);
    device.doubleClick(int(third.x), int(third.y));
    settle();
    EXPECT_EQ(sendShort(list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), 2);
    EXPECT_EQ(notifications(list), (std::vector<USHORT>{LN_SELECT, LN_ENTER}));
}

TEST_F(ControlsTest, ComboBoxJoinsItsFieldAndItsList)
{
    insert(combo, "2:240/5");
    insert(combo, "2:240/6");
    send(combo, EM_SETTEXTLIMIT, MPFROMSHORT(20));
    EXPECT_EQ(sendShort(combo, LM_QUERYITEMCOUNT), 2);
    EXPECT_EQ(sendShort(combo, LM_SEARCHSTRING, MPFROM2SHORT(0, USHORT(LIT_FIRST)), MPFROMP("2:240/6")), 1);
    WinSetDlgItemText(dialog, combo, "2:240/5");
    EXPECT_EQ(text(combo), "2:240/5");
    focus(combo);
    // The focus lands on the entry field inside the combo box, a window with its own id, and not
    // on the combo box itself.
    EXPECT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID), CBID_EDIT);
    device.pressKey(Key::End);
    // Seven characters are there already, so 13 of these 20 fit under the limit.
    device.typeText(".1234567890123456789");
    settle();
    EXPECT_EQ(text(combo), "2:240/5.123456789012") << "the field keeps its limit";
    device.pressKey(Key::Down);
    device.pressKey(Key::Down);
    settle();
    EXPECT_EQ(text(combo), "2:240/6");
    EXPECT_EQ(sendShort(combo, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST))), 1);
    // The blank at the end shows that the longer text typed before has been wiped from the screen.
    EXPECT_EQ(screen(25, 1, 8), "2:240/6 ");
}

TEST_F(ControlsTest, DropDownListOpensOverTheControlsBelow)
{
    insert(combo, "2:240/5");
    focus(combo);
    // The list opens in the row below the field, which is still empty here.
    EXPECT_EQ(screen(25, 2, 7), "       ");
    device.pressKey(Key::Down, Alt);
    settle();
    EXPECT_EQ(screen(26, 2, 7), "2:240/5");
    device.pressKey(Key::Escape);
    settle();
    EXPECT_EQ(screen(26, 2, 7), "       ");
    EXPECT_TRUE(WinIsWindowVisible(dialog)) << "Escape closed the list, not the dialog";
    // Column 44 is the last of the 20 columns that start at 25, where the button to open the list
    // sits.
    POINTL button = cell(44, 1);
    device.click(int(button.x), int(button.y));
    settle();
    EXPECT_EQ(screen(26, 2, 7), "2:240/5");
}

TEST_F(ControlsTest, SliderMovesItsArmByIncrementAndShowsItsLabels)
{
    send(sliderId, SLM_SETSCALETEXT, MPFROMSHORT(0), MPFROMP("0"));
    send(sliderId, SLM_SETSCALETEXT, MPFROMSHORT(99), MPFROMP("100"));
    auto armAt = [this](USHORT increment) {
        return send(sliderId, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
                    MPFROMSHORT(increment));
    };
    EXPECT_TRUE(armAt(50));
    EXPECT_EQ(sendShort(sliderId, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE)), 50);
    settle();
    // The 100 increments run from 0 to 99 across columns 0 to 20; with the arm on column 10,
    // eleven cells are filled and ten are not.
    EXPECT_EQ(screen(25, 8, 21), "███████████░░░░░░░░░░") << "increment 50 of 100 is column 10 of 21";
    EXPECT_EQ(screen(25, 9, 21), "0                 100");
    // A position past the end is held at the last increment, 99.
    armAt(150);
    EXPECT_EQ(sendShort(sliderId, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE)), 99);
    focus(sliderId);
    device.pressKey(Key::Left);
    settle();
    EXPECT_EQ(sendShort(sliderId, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE)), 99)
        << "a read-only slider does not move for the user";
}

TEST_F(ControlsTest, StaticTextAndGroupBox)
{
    // The box is five rows high, so its edges are rows 0 and 4, and the title interrupts the upper
    // one.
    EXPECT_EQ(screen(48, 0, 12), "┌ Gruppe ──┐");
    EXPECT_EQ(screen(49, 1, 4), "Text");
    EXPECT_EQ(screen(48, 4, 12), "└──────────┘");
    WinSetDlgItemText(dialog, 206, "Neu");
    settle();
    // The new text is one letter shorter, and the blank shows that the old 't' is gone.
    EXPECT_EQ(screen(49, 1, 4), "Neu ");
}

} // namespace
