/*
 * Tests how questions from several threads share one screen and keyboard. Each box is asked from a
 * run of its own, so several can be pending while the test presses keys. One box is shown at a
 * time and gets the keys; the others wait in order of arrival, and windows of other threads stay
 * below it. Once a thread reserves the questions, boxes of other threads that are not yet shown
 * end by themselves with the answer that changes nothing.
 */
#include "support/DialogFixture.h"

#include "platform/pm/MessageBox.h"
#include "platform/pm/ModalTurn.h"

#include <memory>
#include <string>

namespace {

class ModalTurnTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        clearRecordedMessageBoxes();
    }

    // A box asked on a thread of its own.
    std::unique_ptr<ModalRun> ask(const char* text, ULONG style = MB_OKCANCEL | MB_ICONQUESTION, bool reserve = false)
    {
        // Only the pointer to the text is copied, so callers must pass a string that outlives the
        // run, such as a literal.
        auto run = std::make_unique<ModalRun>([text, style, reserve] {
            // The reservation belongs to the calling thread, so it has to be made inside the run
            // and before the box is asked.
            if (reserve)
                reserveQuestionsForThisThread();
            return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, "Frage...", 5050, style | MB_MOVEABLE);
        });
        // Settling before returning lets this box take its place first, so successive calls queue
        // in the order they are written.
        settle();
        return run;
    }
};

TEST_F(ModalTurnTest, AnotherThreadsBoxWaitsUntilTheShownOneIsAnswered)
{
    auto first = ask("Konfiguration speichern?");
    auto second = ask("Keine Treffer gefunden!", MB_OK | MB_ICONASTERISK);
    EXPECT_TRUE(onScreen("Konfiguration speichern?"));
    EXPECT_FALSE(onScreen("Keine Treffer gefunden!")) << "the later box hides the first";

    // One Enter must answer one box only: the first ends with it, while the second stays up for an
    // Enter of its own.
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(first->finish());
    EXPECT_EQ(first->result(), MBID_OK) << "Enter went to the first box";
    EXPECT_FALSE(onScreen("Konfiguration speichern?"));
    EXPECT_TRUE(onScreen("Keine Treffer gefunden!")) << "the second box has its turn";
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(second->finish());
    EXPECT_EQ(second->result(), MBID_OK);
}

TEST_F(ModalTurnTest, ThreadsWaitingGetTheirTurnInTheOrderTheyCame)
{
    auto first = ask("Erste Frage");
    auto second = ask("Zweite Frage");
    auto third = ask("Dritte Frage");
    // Nothing is pressed between the rounds, so each Escape must by itself bring up the next text,
    // in the order of the asks above.
    for (const char* text : {"Erste Frage", "Zweite Frage", "Dritte Frage"}) {
        EXPECT_TRUE(onScreen(text)) << text;
        device.pressKey(Key::Escape);
        settle();
        EXPECT_FALSE(onScreen(text)) << text;
    }
    EXPECT_TRUE(first->finish() && second->finish() && third->finish());
}

TEST_F(ModalTurnTest, AWindowOfAnotherThreadComesUpOnlyBelowTheQuestion)
{
    auto question = ask("Konfiguration speichern?");
    WinRegisterClass(NULLHANDLE, "Ansicht", recordingProcedure, 0, 4);
    HWND client = NULLHANDLE, frame = NULLHANDLE;
    // The thread writes frame and client by reference. They are declared before it and so outlive
    // it, and frame is read only after settle().
    WindowThread view([&] {
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Ansicht", "Ansicht", 0, NULLHANDLE, 0, &client);
        // At 8 by 10 units a cell, this covers 80 columns and 25 rows, so the window would hide
        // the question completely if it came up on top. Activation is asked for here and again in
        // the next call, and neither may take the focus.
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 80 * 8, 25 * 10, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        WinSetActiveWindow(HWND_DESKTOP, frame);
    });
    settle();
    EXPECT_TRUE(onScreen("Konfiguration speichern?")) << "the new window covers the question";
    EXPECT_NE(WinQueryActiveWindow(HWND_DESKTOP), frame) << "the new window took the focus";

    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(question->finish());
    EXPECT_EQ(question->result(), MBID_OK) << "Enter went to the question";
    EXPECT_TRUE(view.stop());
}

TEST_F(ModalTurnTest, OnceQuestionsAreReservedOtherThreadsAskNobody)
{
    // A box on the screen is answered first; one waiting behind it, and one
    // asked later, end without being shown; the reserving thread asks.
    auto shownFirst = ask("Liste speichern unter?");
    auto waiting = ask("Es wurden 9 Treffer gefunden.");
    auto last = ask("Konfiguration speichern?", MB_OKCANCEL | MB_ICONQUESTION, true);
    EXPECT_TRUE(onScreen("Liste speichern unter?"));
    EXPECT_FALSE(onScreen("Konfiguration speichern?"));

    // The only key so far; it answers the box on the screen. The waiting box then has to end
    // without one.
    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(shownFirst->finish());
    EXPECT_EQ(shownFirst->result(), MBID_OK);
    ASSERT_TRUE(waiting->finish());
    EXPECT_EQ(waiting->result(), MBID_CANCEL) << "the waiting box changed something";
    auto later = ask("Keine Treffer gefunden!", MB_YESNO | MB_ICONQUESTION);
    ASSERT_TRUE(later->finish());
    // A Ja/Nein box has no Cancel, so the answer that changes nothing is No, the same as Escape
    // gives.
    EXPECT_EQ(later->result(), MBID_NO);
    EXPECT_TRUE(onScreen("Konfiguration speichern?"));
    // The word occurs in the waiting box and in the later one, so this single search covers both.
    EXPECT_FALSE(onScreen("Treffer"));

    device.pressKey(Key::Enter);
    settle();
    ASSERT_TRUE(last->finish());
    EXPECT_EQ(last->result(), MBID_OK);
}

} // namespace
