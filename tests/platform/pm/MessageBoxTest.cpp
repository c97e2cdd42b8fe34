/*
 * Tests message boxes on a headless device, with pressed keys standing for the user and the screen
 * text for what the user sees. Each box is asked inside a ModalRun, so the call that waits for an
 * answer leaves the test free to act. The order is fixed: show the box and settle, press keys and
 * settle again, finish the run, and only then read its result. A responder can take the user's
 * place, and then no key is needed.
 */
#include "support/DialogFixture.h"

#include "platform/pm/MessageBox.h"

#include <string>

namespace {

class MessageBoxTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The responder test expects exactly one record and reads index 0, so boxes recorded by
        // earlier tests must be gone.
        clearRecordedMessageBoxes();
    }
    void TearDown() override
    {
        // A responder left in place would answer the boxes of later tests before they could press
        // a key.
        setMessageBoxResponder(nullptr);
        DialogFixture::TearDown();
    }

    // Returns while the box is still unanswered, unless a responder is set. The caller has to
    // answer it and then call finish() on the run.
    std::unique_ptr<ModalRun> showBox(ULONG style, std::string text = "Erste Zeile\nZweite Zeile")
    {
        // The text is captured by value because the run outlives this call; c_str() then points
        // into the lambda's own copy.
        auto run = std::make_unique<ModalRun>([style, text] {
            return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Nachricht...", 5050, style | MB_MOVEABLE);
        });
        settle();
        return run;
    }
};

TEST_F(MessageBoxTest, EachStyleShowsItsButtonsAndIcon)
{
    struct Case {
        ULONG style;
        const char* icon;
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONASTERISK, " i ", {"OK"}},
        {MB_OK | MB_ICONHAND, " ! ", {"OK"}},
        {MB_OKCANCEL | MB_ICONQUESTION, " ? ", {"OK", "Abbrechen"}},
        {MB_YESNO | MB_ICONQUESTION, " ? ", {"Ja", "Nein"}},
    };
    for (const Case& c : cases) {
        auto run = showBox(c.style);
        std::string shown = screenText();
        EXPECT_NE(shown.find("Nachricht..."), std::string::npos) << shown;
        // The icon carries its own blanks and one more follows, so the first case looks for " i
        // Erste Zeile" with two blanks. This also proves that the icon stands directly before the
        // first line of the text.
        EXPECT_NE(shown.find(std::string(c.icon) + " Erste Zeile"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Zweite Zeile"), std::string::npos);
        for (const char* button : c.buttons)
            EXPECT_NE(shown.find(button), std::string::npos) << button;
        // Looking only for expected buttons would miss a surplus one, so a box with just OK is
        // also checked for a stray "Abbrechen".
        if (c.buttons.size() == 1) {
            EXPECT_EQ(shown.find("Abbrechen"), std::string::npos);
        }
        // Escape ends a box of each of these styles, so one key serves the whole table.
        device.pressKey(Key::Escape);
        settle();
        // Stops the test here if the box did not end, since the next case would open another one
        // behind or above it.
        ASSERT_TRUE(run->finish());
    }
}

TEST_F(MessageBoxTest, AnswersFollowTheButtonsAndEscapeChangesNothing)
{
    struct Case {
        ULONG style;
        // A std::function lets plain lambdas and the closures built by key() share one table.
        std::function<void(HeadlessDevice&)> keys;
        ULONG expected;
    };
    auto enter = [](HeadlessDevice& d) { d.pressKey(Key::Enter); };
    auto escape = [](HeadlessDevice& d) { d.pressKey(Key::Escape); };
    auto second = [](HeadlessDevice& d) { d.pressKey(Key::Tab), d.pressKey(Key::Enter); };
    // Builds an action that presses the given keys and then Enter, so the case shows which button
    // the keys had reached. The inner lambda copies the list because the parameter is gone by the
    // time the action runs.
    auto key = [](std::vector<Key> keys) {
        return [keys](HeadlessDevice& d) {
            for (Key pressed : keys)
                d.pressKey(pressed);
            d.pressKey(Key::Enter);
        };
    };
    // The first button starts selected. In a Ja/Nein box Right reaches Nein, and Down twice goes
    // to Nein and round to Ja again. Left from OK wraps to Abbrechen, and Up followed by Tab comes
    // back to OK. The letter cases press no Enter: the letter alone gives the answer.
    const Case cases[] = {
        {MB_OK | MB_ICONASTERISK, enter, MBID_OK},
        {MB_OK | MB_ICONHAND, escape, MBID_OK},
        {MB_OKCANCEL | MB_ICONQUESTION, enter, MBID_OK},
        {MB_OKCANCEL | MB_ICONQUESTION, second, MBID_CANCEL},
        {MB_OKCANCEL | MB_ICONQUESTION, escape, MBID_CANCEL},
        {MB_YESNO | MB_ICONQUESTION, enter, MBID_YES},
        {MB_YESNO | MB_ICONQUESTION, second, MBID_NO},
        {MB_YESNO | MB_ICONQUESTION, escape, MBID_NO},
        {MB_YESNO | MB_ICONQUESTION, [](HeadlessDevice& d) { d.typeCharacter('n'); }, MBID_NO},
        {MB_YESNO | MB_ICONQUESTION, [](HeadlessDevice& d) { d.typeCharacter('j', Alt); }, MBID_YES},
        {MB_YESNO | MB_ICONQUESTION, [](HeadlessDevice& d) { d.pressKey(Key::F4, Alt); }, MBID_NO},
        // The arrows move between the buttons, round.
        {MB_YESNO | MB_ICONQUESTION, key({Key::Right}), MBID_NO},
        {MB_YESNO | MB_ICONQUESTION, key({Key::Right, Key::Left}), MBID_YES},
        {MB_YESNO | MB_ICONQUESTION, key({Key::Down, Key::Down}), MBID_YES},
        {MB_OKCANCEL | MB_ICONQUESTION, key({Key::Left}), MBID_CANCEL},
        {MB_OKCANCEL | MB_ICONQUESTION, key({Key::Up, Key::Tab}), MBID_OK},
        {MB_OK | MB_ICONHAND, key({Key::Right}), MBID_OK},
    };
    for (const Case& c : cases) {
        auto run = showBox(c.style);
        c.keys(device);
        settle();
        ASSERT_TRUE(run->finish());
        EXPECT_EQ(run->result(), c.expected) << "style " << c.style;
        // Records pile up over the loop, as they are cleared only in SetUp, so the box of this
        // case is the last one.
        EXPECT_EQ(recordedMessageBoxes().back().answer, c.expected);
    }
}

TEST_F(MessageBoxTest, LongLinesAreBrokenBetweenWords)
{
    // Ten words of six characters and twenty of seven, blanks included, make 200 characters
    // without a newline.
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "Wort" + std::to_string(i) + " ";
    auto run = showBox(MB_OK | MB_ICONASTERISK, text);
    // A row of -1 means not found. Each search stays within one row, so a word split over two rows
    // would be missed and fail the checks below.
    int first = -1, last = -1;
    for (int row = 0; row < 25; ++row) {
        if (device.rowText(row).find("Wort0 ") != std::string::npos)
            first = row;
        if (device.rowText(row).find("Wort29") != std::string::npos)
            last = row;
    }
    EXPECT_GE(first, 0);
    EXPECT_GT(last, first) << screenText();
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(run->finish());
}

TEST_F(MessageBoxTest, TheResponderAnswersInsteadOfTheUser)
{
    setMessageBoxResponder([](const MessageBoxRecord& box) { return box.style & MB_YESNO ? MBID_YES : MBID_OK; });
    auto run = showBox(MB_YESNO | MB_ICONQUESTION);
    // No key was pressed, so the run can end only through the responder.
    ASSERT_TRUE(run->finish());
    EXPECT_EQ(run->result(), MBID_YES);
    EXPECT_EQ(screenText().find("Nachricht..."), std::string::npos) << "no box was shown";
    // A box answered by the responder is still recorded, though it never reached the screen.
    ASSERT_EQ(recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(recordedMessageBoxes()[0].windowId, 5050u);
}

} // namespace
