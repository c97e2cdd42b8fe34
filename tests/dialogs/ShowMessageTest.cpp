/*
 * Checks how a message is built from string table numbers and values, and how its answer gets back
 * to the caller. Message boxes are recorded instead of waiting for a user: a responder set by the
 * test supplies the answer, and without one a default is given. The string table must be
 * registered before the first message.
 */
#include "dialogs/ShowMessage.h"
#include "platform/pm/MessageBox.h"
#include "platform/screen/CodePage.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

namespace {

class ShowMessageTest : public testing::Test {
protected:
    void SetUp() override
    {
        registerStringTable();
        // The record outlives a single test, so it is emptied here to let the counts start from 0.
        clearRecordedMessageBoxes();
    }
    // Removes the responder, which may refer to local variables of the test that has just ended.
    void TearDown() override { setMessageBoxResponder(nullptr); }
};

TEST_F(ShowMessageTest, ShowsCaptionAndFilledTextFromTheStringTable)
{
    setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_OK; });
    EXPECT_EQ(showMessage(42, messageOkCancelQuery, 6023, 6024, 17), MBID_OK);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].parent, HWND_DESKTOP);
    EXPECT_EQ(boxes[0].owner, 42u);
    EXPECT_EQ(boxes[0].caption, "Suchergebnis...");
    // The literal is split after \x9A, the CP437 code of the capital U umlaut. The letter b is
    // also a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(boxes[0].text, "Es wurden 17 \x9A" "bereinstimmungen gefunden. \n \nSuchergebnis ansehen?");
    EXPECT_EQ(boxes[0].windowId, 5050u);
    // The style asked for, with the bit for a moveable box added.
    EXPECT_EQ(boxes[0].style, 0x11u | 0x4000u);
}

// A path may contain percent signs. It must appear letter for letter, because formatting it a
// second time would fetch arguments that were never passed.
TEST_F(ShowMessageTest, ValuesAreNeverUsedAsAFormat)
{
    showMessage(HWND_DESKTOP, messageError, 6001, 6013, "C:\\%s%d%n\\LIST.ZIP");
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Fehler bei Entpacken des Archivs \"C:\\%s%d%n\\LIST.ZIP\"!");
    EXPECT_EQ(boxes[0].style, 0x40u | 0x4000u);
}

TEST_F(ShowMessageTest, SaveFailureHasItsOwnText)
{
    showMessage(HWND_DESKTOP, messageError, 6001, 6004);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Datei Fehler...");
    EXPECT_EQ(boxes[0].text, "Die Konfiguration konnte nicht gespeichert werden!");
}

TEST_F(ShowMessageTest, LongValuesAreCutAtTheTextCapacity)
{
    const std::string longPath(600, 'x');
    showMessage(HWND_DESKTOP, messageError, 6001, 6012, longPath.c_str());
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The text is cut to 511 characters, which leaves 14 for the opening words and 497 of the 600
    // letters. The rest of the message behind the path is lost.
    EXPECT_EQ(boxes[0].text.size(), 511u);
    EXPECT_EQ(boxes[0].text.substr(0, 14), "Konnte Datei \"");
}

TEST_F(ShowMessageTest, AnswersAreHandedBack)
{
    struct Case {
        ULONG style;
        ULONG answer;
    };
    const Case cases[] = {
        {messageYesNoQuery, MBID_NO},
        {messageYesNoQuery, MBID_YES},
        {messageOkCancelQuery, MBID_CANCEL},
        {messageInformation, MBID_OK},
    };
    for (const auto& c : cases) {
        // Set anew in each round, as it refers to the current case. It also checks the style from
        // inside the box, before the answer goes back.
        setMessageBoxResponder([&](const MessageBoxRecord& box) {
            EXPECT_EQ(box.style, c.style | MB_MOVEABLE);
            return c.answer;
        });
        EXPECT_EQ(showMessage(HWND_DESKTOP, c.style, 6032, 6033), c.answer);
    }
}

// The default answer depends on the buttons: No for a yes/no question, Cancel for OK/Cancel, and
// OK where there is nothing to decline. A test without a responder therefore never agrees to a
// deletion.
TEST_F(ShowMessageTest, WithoutResponderEveryQueryIsDeclined)
{
    EXPECT_EQ(showMessage(HWND_DESKTOP, messageYesNoQuery, 6047, 6046, "2:240/5", "C:\\REF", "FILES", 3), MBID_NO);
    EXPECT_EQ(showMessage(HWND_DESKTOP, messageOkCancelQuery, 6034, 6035), MBID_CANCEL);
    EXPECT_EQ(showMessage(HWND_DESKTOP, messageInformation, 6021, 6020), MBID_OK);
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].answer, MBID_NO);
    // The four values fill the text in the order they were passed. The expected text is converted
    // because the recorded one is in CP437.
    EXPECT_EQ(boxes[0].text, utf8ToCp437("Für diesen Node existiert ein Auto-Request-Eintrag mit folgenden Parametern: \n "
                                         "\nAka: 2:240/5 \nReferenzfile: C:\\REF \nMagic: FILES \nTagesdifferenz: 3 \n "
                                         "\nSoll dieser Eintrag ebenfalls entfernt werden?"));
    EXPECT_EQ(boxes[2].caption, "Information...");
}

} // namespace
