/*
 * Saves and loads request lists through the file dialogs of the request window and compares the
 * files byte for byte. A test adds entries, opens the window, sets the answer that the next
 * dialogs give with answerDialogs, and presses a key. expectDialog then checks the one dialog
 * recorded since the last check and clears the record. Expected files are built with record, in
 * the same layout that the loading tests feed back in.
 */
#include "platform/screen/CodePage.h"

#include "RequestWindowFixture.h"
#include "support/ByteBuilder.h"

#include <cstring>

namespace {

class RequestListDialogTest : public RequestWindowFixture {
protected:
    void SetUp() override
    {
        RequestWindowFixture::SetUp();
        defaultPath = directory.file("default.rql");
    }

    // The user takes the name the dialog offers, or cancels.
    void answerDialogs(ULONG answer, const std::string& path = "")
    {
        // The answer and path are captured by value, since the responder is called after this
        // method has returned. It stays set for later dialogs until it is replaced.
        setFileDialogResponder([answer, path](FILEDLG& dialog) {
            if (!path.empty())
                std::strcpy(dialog.szFullFile, path.c_str());
            return answer;
        });
    }

    void expectDialog(ULONG flags, const std::string& title, const std::string& okButton)
    {
        auto dialogs = recordedFileDialogs();
        // Exactly one dialog must have been recorded, so a test that uses this twice relies on the
        // clearing at the end.
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].flags, FDS_CENTER | FDS_ENABLEFILELB | flags);
        // The titles are written here in UTF-8 and shown in code page 437, which matters for the
        // umlaut in the loading title.
        EXPECT_EQ(dialogs[0].title, utf8ToCp437(title));
        EXPECT_EQ(dialogs[0].okButton, okButton);
        EXPECT_EQ(dialogs[0].initialFile, defaultPath);
        EXPECT_EQ(dialogs[0].owner, window().frameWindow);
        clearRecordedFileDialogs();
    }

    std::string defaultPath;
};

// Three texts with their NULs and the size in four little-endian bytes.
ByteBuilder& record(ByteBuilder& bytes, const char* address, const char* name, const char* description, uint32_t size)
{
    // Returning the builder lets calls be nested: the inner record is written first, the outer one
    // after it.
    return bytes.str(address).str(name).str(description).u32(size);
}

TEST_F(RequestListDialogTest, F2SavesEveryEntryAndShiftF2TheMarkedOnes)
{
    add("FILES.ZIP", 204800, true, "2:240/5", "Die Liste\r\nzweite Zeile");
    // Four different bytes in the size make a wrong byte order visible; the file has to hold 04 03
    // 02 01.
    add("TOOLS.ARJ", 0x01020304, false, "1:105/42", "");
    openRequestWindow();
    answerDialogs(DID_OK);

    press(Key::F2);
    expectDialog(FDS_SAVEAS_DIALOG, "Gesamte Request-Liste speichern unter...", "Speichern");
    ByteBuilder all;
    record(record(all, "2:240/5", "FILES.ZIP", "Die Liste\r\nzweite Zeile", 204800), "1:105/42", "TOOLS.ARJ", "",
           0x01020304);
    EXPECT_EQ(readWholeFile(defaultPath), all.data());

    // The same file is written again with fewer records, so the comparison also shows that the old
    // contents are replaced and not just overwritten at the start.
    press(Key::F2, Shift);
    expectDialog(FDS_SAVEAS_DIALOG, "Markierte Requests speichern unter...", "Speichern");
    ByteBuilder marked;
    record(marked, "2:240/5", "FILES.ZIP", "Die Liste\r\nzweite Zeile", 204800);
    EXPECT_EQ(readWholeFile(defaultPath), marked.data());

    // The minus key removes the marks of all entries, which leaves Shift+F2 nothing to write.
    type('-');
    press(Key::F2, Shift);
    EXPECT_EQ(readWholeFile(defaultPath), "") << "nothing marked: an empty file";

    answerDialogs(DID_CANCEL);
    // The file is empty from the step before. Had the cancelled save gone through, both entries
    // would be in it.
    press(Key::F2);
    EXPECT_EQ(readWholeFile(defaultPath), "") << "cancelled: nothing written";
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(RequestListDialogTest, F3AppendsTheLoadedEntriesUnmarkedAfterThePendingOnes)
{
    ByteBuilder bytes;
    record(record(bytes, "2:240/7", "NEW.ZIP", "Neu", 5), "2:240/8", "OTHER.ZIP", "Andere", 6);
    writeWholeFile(defaultPath, bytes.data());
    add("FIRST.ZIP", 1, true);
    openRequestWindow();
    answerDialogs(DID_OK);

    press(Key::F3);
    expectDialog(FDS_OPEN_DIALOG, "Request-Liste laden (anfügen)...", "Laden");
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"FIRST.ZIP", "NEW.ZIP", "OTHER.ZIP"}));
    // The entry that was pending keeps its mark; the file format has no field for marks.
    EXPECT_EQ(markedNames(), std::vector<std::string>{"FIRST.ZIP"});
    EXPECT_EQ(rowText(1, 30), "2:240/7        NEW.ZIP        ");
    EXPECT_EQ(rowText(2, 30), "2:240/8        OTHER.ZIP      ");

    // No check for duplicates is made: 3 entries become 5, though the names are already there.
    press(Key::F3);
    EXPECT_EQ(pendingNames().size(), 5u) << "loading twice appends twice";

    answerDialogs(DID_CANCEL);
    press(Key::F3);
    EXPECT_EQ(pendingNames().size(), 5u);
    EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(RequestListDialogTest, ATruncatedListKeepsItsCompleteRecordsAndIsReported)
{
    ByteBuilder bytes;
    record(record(bytes, "2:240/7", "NEW.ZIP", "Neu", 5), "2:240/8", "OTHER.ZIP", "Andere", 6);
    // Cuts two of the four size bytes of the second record. Its three texts are complete, yet it
    // must not be added, while the first record stays.
    const std::string cut = directory.write("cut.rql", bytes.data().substr(0, bytes.size() - 2));
    openRequestWindow();
    answerDialogs(DID_OK, cut);
    press(Key::F3);
    EXPECT_EQ(pendingNames(), std::vector<std::string>{"NEW.ZIP"});
    EXPECT_EQ(rowText(0, 30), "2:240/7        NEW.ZIP        ");
    auto boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption + "|" + boxes[0].text, "Datei Fehler...|Fehler beim Lesen der Datei \"" + cut + "\"!");
    EXPECT_EQ(boxes[0].owner, window().frameWindow);
    EXPECT_TRUE(window().isOpen());
}

} // namespace
