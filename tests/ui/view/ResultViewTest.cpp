/*
 * Checks views on a search result, where one text holds sections from several lists and an index
 * file beside it says which bytes belong to which list. The tests build both from the same data,
 * open the text and check that status line, requests, descriptions and section jumps follow the
 * section of the cursor's line. Damaged or empty indexes have to leave a view that still shows and
 * moves through its text. Saving has to copy the index along with the text.
 */
#include "platform/pm/Dialog.h"
#include "platform/pm/FileDialog.h"
#include "requests/RequestEntry.h"

#include "ViewFixture.h"
#include "support/ByteBuilder.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a section's index record says about its list. Requests take their address from node and
// read the size by format; flags choose where descriptions go.
struct Source {
    std::string node, description, format;
    uint8_t flags;
};

// A result text as the search writes it (code page 437 framing), one
// section per source list, and its index from the format table.
class ResultText {
public:
    void section(const Source& source, const std::vector<std::string>& entries)
    {
        // Offsets are taken from the text built so far, so they are right only if the sections are
        // added in order. A section runs from the upper frame line to the end of the line with the
        // count; the blank line after it belongs to no section.
        const uint32_t start = uint32_t(text.size());
        char title[80];
        std::snprintf(title, sizeof title, "%-20s %-50s", source.node.c_str(), source.description.c_str());
        text += "\xC9" + std::string(74, '\xCD') + "\xBB\r\n";
        text += "\xBA " + std::string(title) + " \xBA\r\n";
        text += "\xC8" + std::string(74, '\xCD') + "\xBC\r\n";
        // The literal is split because the A of Area is a hex digit and would be taken into the
        // escape before it.
        text += "\xC4\xC4\xC4" "Area: Neu\r\n";
        for (const std::string& entry : entries)
            text += entry + "\r\n";
        text += "-----===== Gefunden: " + std::to_string(entries.size()) + " Eintr\x84ge =====-----\r\n";
        const uint32_t end = uint32_t(text.size());
        text += "\r\n";
        // The fields have to be written in this order, with the two offsets as the last eight
        // bytes of the record. The test with the corrupt index relies on that.
        index.str(source.node).str(source.description).str("LIST.TXT").str("").str(source.format).u8(source.flags);
        index.str("*Area: *").str("").u32(start).u32(end);
        ++sections;
    }

    // Adds the closing line to a copy, so it lies beyond the end of the last section and further
    // sections can still be added to text.
    std::string resultText() const
    {
        return text + "-----" + std::string(55, '=') + "-----\r\n";
    }
    // The header holds the number of sections, which is known only at the end, so it is put in
    // front of the records here.
    std::string indexBytes() const { return ByteBuilder().u32(0x10100).u32(sections).data() + index.data(); }

    std::string text;
    ByteBuilder index;
    uint32_t sections = 0;
};

const Source boxA{"2:240/5", "Box A", "GX[[*]", 0};
const Source boxB{"2:240/6", "Box B", "GEX", FileListDef::UseUnsecureInbound};

class ResultViewTest : public ViewFixture {
protected:
    // RESULT.TXT with RESULT.rsl beside it, opened as the search opens it:
    // a list of no node whose file is the result.
    FileListView* openResult(const std::string& text, const std::string& index)
    {
        directory.write("RESULT.TXT", text);
        directory.write("RESULT.rsl", index);
        return openView(FileListDef("", "", "RESULT.TXT", "", "", "", ""));
    }

    // Gives 16 lines. The first section has its frame and title on rows 0 to 2, the area on row 3,
    // AAA.ZIP on row 4, the count on row 5 and a blank on row 6. The second starts on row 7, so
    // BBB.ZIP is on row 11 and the closing line on row 15.
    ResultText twoSections()
    {
        ResultText result;
        result.section(boxA, {"AAA.ZIP 100 01-01-99 Erste Datei"});
        result.section(boxB, {"BBB.ZIP 2 K 01-01-99 Zweite Datei", "CCC.ZIP 3 K 01-01-99 Dritte Datei"});
        return result;
    }

    // The status line: below the separator under the rows, above the
    // frame's border.
    std::string statusLine(FileListView* view) const
    {
        // The text rows end at firstScreenRow + rows - 1, so the separator is on the row after
        // them. The first of the next two rows that is not blank is taken, and an empty string
        // means that there is no status text.
        const int separator = firstScreenRow + int(view->textWindow->rows);
        for (int screenRow = separator + 1; screenRow <= separator + 2; ++screenRow) {
            const std::string text = device.text(firstScreenColumn, screenRow, 72);
            if (text.find_first_not_of(' ') != std::string::npos)
                return text;
        }
        return "";
    }

};

TEST_F(ResultViewTest, FramesAreRedAndTheStatusLineNamesTheCursorLinesList)
{
    const ResultText result = twoSections();
    FileListView* view = openResult(result.resultText(), result.indexBytes());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->title, ("Suchergebnis: " + directory.file("RESULT.TXT")).substr(0, 50).c_str());
    EXPECT_EQ(cell(0, 0).foreground, deviceColour(CLR_RED, false));
    EXPECT_EQ(cell(0, 1).foreground, deviceColour(CLR_RED, false));
    EXPECT_EQ(cell(0, 3).foreground, deviceColour(CLR_RED, false)) << "the area line";
    EXPECT_EQ(cell(0, 4).foreground, deviceColour(CLR_DARKGREEN, false));
    // The node is padded to 20 columns and followed by a blank, so the description starts at
    // column 21. Its 5 characters and 46 blanks fill up the 72 columns read.
    EXPECT_EQ(statusLine(view), "2:240/5              Box A" + std::string(46, ' '));
    const int second = rowOf("BBB.ZIP");
    ASSERT_GT(second, 0);
    cursorTo(second);
    EXPECT_EQ(statusLine(view), "2:240/6              Box B" + std::string(46, ' '));
    // Beyond every section, the last one.
    press(Key::End);
    EXPECT_EQ(statusLine(view), "2:240/6              Box B" + std::string(46, ' '));
}

TEST_F(ResultViewTest, RequestsAndDescriptionsGoToTheListOfTheLinesSection)
{
    // Sends the unsecure inbound to a directory other than the one of the result, so the place
    // where FILES.BBS turns up shows which of the two was chosen.
    application->config.unsecureInboundPath = (work.path.string() + "/").c_str();
    const ResultText result = twoSections();
    FileListView* view = openResult(result.resultText(), result.indexBytes());
    ASSERT_NE(view, nullptr);
    pressOn(rowOf("AAA.ZIP"), Key::Enter);
    pressOn(rowOf("BBB.ZIP"), Key::Enter);
    // Enter has moved the cursor on to CCC.ZIP. Up brings it back, so that the description saved
    // next is that of BBB.ZIP.
    press(Key::Up);
    type('f', Ctrl);
    // A request typed by hand has no line of its own and takes the node of the section the cursor
    // is in, here box B. Its size is unknown and stays 0.
    press(Key::F4);
    device.typeText("MAGIC");
    press(Key::Enter);
    std::vector<std::string> requests;
    {
        // Held while the entries are walked through. The texts are copied, so the comparison can
        // be made after the lock is released.
        PendingRequests::Lock hold(application->pendingRequests);
        for (const RequestEntry* entry = application->pendingRequests.first(); entry;
             entry = PendingRequests::following(entry))
            requests.push_back(std::string(entry->address.text) + " " + entry->fileName.get() + " " +
                               std::to_string(entry->size));
    }
    // Box A's format reads "100" as bytes, box B's "2 K" as kilobytes.
    EXPECT_EQ(requests, (std::vector<std::string>{"2:240/5 AAA.ZIP 100", "2:240/6 BBB.ZIP 2048", "2:240/6 MAGIC 0"}));
    // Box B sends its descriptions to the unsecure inbound.
    EXPECT_EQ(readWholeFile((work.path / "FILES.BBS").string()), "BBB.ZIP\r\n" + std::string(25, ' ') + "+ Zweite Datei\r\n");
    EXPECT_FALSE(fs::exists(directory.path / "FILES.BBS"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ResultViewTest, ControlDownAndUpJumpToTheTitlesOfTheSections)
{
    ResultText result;
    // A section has 4 lines of heading, 60 entries, the count and a blank, 66 in all. That leaves
    // enough lines after the last title for it to be shown on row 0 as well.
    for (int i = 0; i < 40; ++i)
        result.section({"2:240/" + std::to_string(i), "Box " + std::to_string(i), "GX[[*]", 0},
                       std::vector<std::string>(60, "ENTRY.ZIP 1 01-01-99 Eintrag"));
    FileListView* view = openResult(result.resultText(), result.indexBytes());
    ASSERT_NE(view, nullptr);
    // Screen text comes back as UTF-8, where the frame character takes three bytes. The 12 bytes
    // compared below are therefore that character and nine more, such as " 2:240/38".
    const std::string titleOf1 = "\u2551 2:240/1 ";
    press(Key::Down, Ctrl);
    EXPECT_EQ(row(0).substr(0, titleOf1.size()), titleOf1);
    EXPECT_EQ(cursorRow(), 0);
    // The first jump went to section 1, so 37 more lead to section 38. Of the next two, one
    // reaches the last section, 39, and the other has nowhere to go.
    for (int i = 0; i < 37; ++i)
        press(Key::Down, Ctrl);
    EXPECT_EQ(row(0).substr(0, 12), "\u2551 2:240/38");
    press(Key::Down, Ctrl);
    press(Key::Down, Ctrl);
    EXPECT_EQ(row(0).substr(0, 12), "\u2551 2:240/39") << "no section after the last";
    press(Key::Up, Ctrl);
    EXPECT_EQ(row(0).substr(0, 12), "\u2551 2:240/38");
    press(Key::Home);
    press(Key::Up, Ctrl);
    EXPECT_EQ(row(0).substr(0, 3), "\u2554") << "no section before the first";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ResultViewTest, ACorruptIndexIsReportedOnASectionJumpAndTheViewGoesOn)
{
    ResultText result = twoSections();
    // The second section is said to lie far beyond the end of the text.
    std::string index = result.indexBytes();
    // The last eight bytes of the index are the start and end of the second section. The first
    // section stays intact, so the view opens normally and the error shows only on the jump.
    index.replace(index.size() - 8, 8, ByteBuilder().u32(900000).u32(900100).data());
    FileListView* view = openResult(result.resultText(), index);
    ASSERT_NE(view, nullptr);
    press(Key::Down);
    press(Key::Down, Ctrl);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Datei Fehler...|Ergebnisfile \"" + directory.file("RESULT.rsl") +
                                                "\" korrupt!"});
    // The failed jump must not move anything: the page still starts with the upper frame line, and
    // the cursor is still on row 1, where Down has put it.
    EXPECT_EQ(row(0).substr(0, 3), "\u2554");
    EXPECT_EQ(cursorRow(), 1);
    press(Key::End);
    EXPECT_EQ(row(cursorRow()).substr(0, 5), "-----");
    EXPECT_TRUE(view->notModal);
}

TEST_F(ResultViewTest, AnIndexWithoutSectionsLeavesTheLinesWithoutANode)
{
    const ResultText result = twoSections();
    struct Case {
        const char* name;
        std::string index;
    };
    // 20 bytes are the header of 8 and 12 bytes of the first record, whose node and description
    // alone have 12 characters. That record cannot be complete, so the index must count as having
    // no section.
    const Case cases[] = {
        {"no section", ByteBuilder().u32(0x10100).u32(0).data()},
        {"cut in the first section", result.indexBytes().substr(0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the view of the case before, so that its files can be replaced and the checks look
        // at the new one.
        closeEverything();
        clearRecordedMessageBoxes();
        FileListView* view = openResult(result.resultText(), c.index);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(statusLine(view), "");
        // Without a section there is no address to request from. The user is told so, and no
        // request is entered.
        pressOn(rowOf("AAA.ZIP"), Key::Enter);
        EXPECT_EQ(boxes(), std::vector<std::string>{"Adress-Fehler...|Diese Fileliste hat keine zugeordnete Adresse!"});
        press(Key::Down, Ctrl);
        EXPECT_EQ(row(0).substr(0, 3), "\u2554");
        EXPECT_EQ(application->pendingRequests.count(), 0u);
    }
}

TEST_F(ResultViewTest, SavingAResultCopiesItsIndexBeside)
{
    const ResultText result = twoSections();
    FileListView* view = openResult(result.resultText(), result.indexBytes());
    ASSERT_NE(view, nullptr);
    clearRecordedFileDialogs();
    const std::string copy = work.path.string() + "/FUND.TXT";
    setFileDialogResponder([&](FILEDLG& dialog) {
        std::strcpy(dialog.szFullFile, copy.c_str());
        return DID_OK;
    });
    press(Key::F2);
    // Taken back at once, because the responder refers to the local variable copy and must not be
    // called after the test has ended.
    setFileDialogResponder(nullptr);
    EXPECT_EQ(readWholeFile(copy), result.resultText());
    // The index takes the name of the copy with its own extension, FUND.rsl for FUND.TXT. Its
    // offsets can stay as they are because the text is copied byte for byte.
    EXPECT_EQ(readWholeFile(work.path.string() + "/FUND.rsl"), result.indexBytes());
    EXPECT_TRUE(boxes().empty());
}

} // namespace
