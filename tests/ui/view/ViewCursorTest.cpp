/*
 * Exercises the list cursor without any window, on real files in a temporary directory. OpenList
 * ties a file, a TextBuffer and a ViewCursor together; the tests call the cursor's moves and
 * compare the returned kind, the top line, the cursor row and the byte offsets with values worked
 * out from the text. The walk helper collects the cursor lines that the coverage checks then hold
 * against the file. Many of the expected numbers rest on numberedLines giving lines of 42 bytes,
 * so its default width cannot change alone.
 */
#include "ui/view/ViewCursor.h"

#include "filelists/TextBuffer.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Move = ViewCursor::Move;

// Holds about 1560 of the 42-byte lines, so a list of 6000 lines, 252000 bytes, needs several
// windows, while the short lists fit into one.
constexpr uint32_t Window = 65536;

// A cursor over a list file, as a view holds it.
class OpenList {
public:
    // The order matters: the buffer gets its file before it asks for the size, and the cursor
    // opens on it last. The bytes are written and read in binary, so CR LF and NUL arrive
    // unchanged. The result of open is kept for the test to check, as an ASSERT cannot be used in
    // a constructor.
    OpenList(const TempDirectory& directory, const std::string& bytes) : text(bytes), buffer(Window), cursor(buffer)
    {
        file = std::fopen(directory.write("list.txt", bytes).c_str(), "rb");
        buffer.file = file;
        buffer.updateFileSize();
        opened = cursor.open();
    }
    ~OpenList() { std::fclose(file); }

    // The cursor line: where it starts, where it ends and its text.
    struct Line {
        // Offsets and a copy of the text rather than a line number, so that a line noted earlier
        // can still be compared once the cursor has moved to another window.
        uint32_t offset;
        uint32_t end;
        std::string text;
    };
    Line cursorLine() const
    {
        const uint32_t line = cursor.cursorLine();
        // The length is passed along so that a NUL inside the line does not cut its text short.
        return {cursor.offsetOf(line), cursor.endOf(line),
                std::string(buffer.lineText(line), cursor.lengthOf(line))};
    }
    std::string rowText(uint32_t row) const { return buffer.lineText(cursor.top() + row); }

    std::string text;
    // Must stay declared before the cursor, which is constructed from it.
    TextBuffer buffer;
    ViewCursor cursor;
    std::FILE* file;
    bool opened;
};

// Lines "LINE000000 ..." of `width` characters, each ending in CR LF.
std::string numberedLines(int count, int width = 40)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        char head[16];
        std::snprintf(head, sizeof head, "LINE%06d ", i);
        std::string line = head;
        // Fills up the 11 characters of the head or cuts them to `width`. With the default 40 and
        // CR LF, line n starts at byte 42 * n, which the offsets in the tests below rely on.
        line.resize(size_t(width), 'x');
        text += line + "\r\n";
    }
    return text;
}

// Moves with `step` until nothing moves any more (or the guard runs out),
// collecting the cursor line after each move that did something.
std::vector<OpenList::Line> walk(OpenList& list, const std::function<Move()>& step, int guard = 100000)
{
    // The line before the first move counts too, so n moves give n + 1 lines.
    std::vector<OpenList::Line> lines{list.cursorLine()};
    // The guard ends a walk whose cursor never reports Nothing. At 100000 it is far above the 6000
    // lines of the longest numbered list.
    for (int i = 0; i < guard; ++i) {
        if (step().kind == Move::Nothing)
            break;
        lines.push_back(list.cursorLine());
    }
    return lines;
}

// Downwards every line follows the one before without a gap, and the walk
// ends at the end of the file: nothing is lost or shown twice.
void expectCoversTheFileDownwards(const std::vector<OpenList::Line>& lines, const OpenList& list)
{
    // front and back need at least one line, so an empty walk has to leave the function here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().offset, 0u);
    for (size_t i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].offset, lines[i - 1].end) << "after line " << i - 1;
    EXPECT_EQ(lines.back().end, list.text.size());
}

// Upwards each line starts before the one below it and reaches it.
void expectCoversTheFileUpwards(const std::vector<OpenList::Line>& lines, const OpenList& list)
{
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().end, list.text.size());
    for (size_t i = 1; i < lines.size(); ++i) {
        // Looser than the way down: a line may reach past the start of the one below it, so an
        // overlong line may come in other pieces than before. Standing still or leaving a gap
        // fails.
        ASSERT_LT(lines[i].offset, lines[i - 1].offset) << "line " << i;
        ASSERT_GE(lines[i].end, lines[i - 1].offset) << "a gap above line " << i - 1;
    }
    EXPECT_EQ(lines.back().offset, 0u);
}

TEST(ViewCursorTest, LineMovesVisitEveryLineOnceAcrossWindowsInBothDirections)
{
    struct Case {
        const char* name;
        std::string text;
        uint32_t rows;
    };
    std::string withoutLastLineEnd = numberedLines(5000);
    // Takes off the last CR LF, so the file ends in the middle of a line.
    withoutLastLineEnd.resize(withoutLastLineEnd.size() - 2);
    std::string nulBytes = numberedLines(3000);
    for (size_t at = 100; at < nulBytes.size(); at += 977)
        nulBytes[at] = '\0';
    // Three of these lines are longer than the whole window, the last of them without a line end.
    // The short entries between them show whether the cursor finds its way back to ordinary lines.
    std::string longLines = "A.ZIP   100  Vorher\r\n" + std::string(100000, 'y') + "\r\nB.ZIP   200  Nachher\r\n" +
                            std::string(70000, 'z') + "\n" + numberedLines(300) + std::string(200000, 'w');
    const Case cases[] = {
        {"many windows", numberedLines(6000), 25},
        {"three rows", numberedLines(4000), 3},
        {"last line without line end", withoutLastLineEnd, 25},
        {"line feeds alone", "A.ZIP one\nB.ZIP two\n\nC.ZIP three\n", 25},
        {"NUL bytes", nulBytes, 25},
        {"lines of 100000 characters", longLines, 25},
        {"no line end at all", std::string(300000, 'q'), 25},
        {"one short line", "ONLY.ZIP", 25},
    };
    TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenList list(directory, c.text);
        ASSERT_TRUE(list.opened);
        auto down = walk(list, [&] { return list.cursor.lineDown(c.rows, false); });
        expectCoversTheFileDownwards(down, list);
        // Down on the last line of the file does nothing, and stays.
        EXPECT_EQ(list.cursor.lineDown(c.rows, false).kind, Move::Nothing);
        // Starts where the walk down stopped, on the last line, which is why the upward check
        // expects the end of the file first.
        auto up = walk(list, [&] { return list.cursor.lineUp(c.rows, false); });
        expectCoversTheFileUpwards(up, list);
        EXPECT_EQ(list.cursor.lineUp(c.rows, false).kind, Move::Nothing);
    }
}

TEST(ViewCursorTest, PagesCoverTheFileAndEndAtItsLastPage)
{
    const std::string text = numberedLines(6000);
    TempDirectory directory;
    for (uint32_t rows : {25u, 7u}) {
        SCOPED_TRACE(rows);
        OpenList list(directory, text);
        // The first Page Down puts the cursor on the last row, each further
        // one shows the next page.
        EXPECT_EQ(list.cursor.pageDown(rows).kind, Move::CursorMoved);
        EXPECT_EQ(list.cursor.cursorRow(), rows - 1);
        std::vector<uint32_t> tops{0};
        while (list.cursor.pageDown(rows).kind != Move::Nothing)
            tops.push_back(list.cursor.offsetOf(list.cursor.top()) / 42);
        // Leaves out the last step, which may be shorter. With 7 rows the tops run 0, 7, up to
        // 5992, and then go one line on to 5993, where the last page begins.
        for (size_t i = 1; i + 1 < tops.size(); ++i)
            EXPECT_EQ(tops[i], tops[i - 1] + rows);
        EXPECT_EQ(tops.back(), 6000 - rows) << "the last page";
        EXPECT_EQ(list.cursorLine().text.substr(0, 10), "LINE005999");
        EXPECT_EQ(list.cursor.pageUp(rows).kind, Move::CursorMoved);
        std::vector<uint32_t> upTops{tops.back()};
        while (list.cursor.pageUp(rows).kind != Move::Nothing)
            upTops.push_back(list.cursor.offsetOf(list.cursor.top()) / 42);
        EXPECT_EQ(upTops.back(), 0u);
        for (size_t i = 1; i + 1 < upTops.size(); ++i)
            EXPECT_EQ(upTops[i] + rows, upTops[i - 1]);
    }
}

TEST(ViewCursorTest, EndAndHomeJumpAcrossTheFile)
{
    TempDirectory directory;
    OpenList list(directory, numberedLines(6000));
    EXPECT_EQ(list.cursor.end(25).kind, Move::NewPage);
    EXPECT_EQ(list.cursorLine().text.substr(0, 10), "LINE005999");
    EXPECT_EQ(list.cursor.cursorRow(), 24u);
    EXPECT_EQ(list.rowText(0).substr(0, 10), "LINE005975");
    // End again: the cursor stays on the last line.
    EXPECT_EQ(list.cursor.end(25).kind, Move::Nothing);
    EXPECT_EQ(list.cursorLine().text.substr(0, 10), "LINE005999");
    // Two lines up stay on the last page, so End has only the cursor to move and reports no new
    // page.
    list.cursor.lineUp(25, false);
    list.cursor.lineUp(25, false);
    EXPECT_EQ(list.cursor.end(25).kind, Move::CursorMoved);
    EXPECT_EQ(list.cursor.cursorRow(), 24u);

    EXPECT_EQ(list.cursor.home(25).kind, Move::NewPage);
    EXPECT_EQ(list.cursorLine().offset, 0u);
    list.cursor.lineDown(25, false);
    EXPECT_EQ(list.cursor.home(25).kind, Move::CursorMoved);
    EXPECT_EQ(list.cursor.home(25).kind, Move::Nothing);
}

TEST(ViewCursorTest, UpAtTheTopOfALaterWindowScrollsOneLineBack)
{
    TempDirectory directory;
    OpenList list(directory, numberedLines(6000));
    // Byte 126000 is the start of LINE003000, which becomes the top row with the cursor on it. The
    // line above must then come from before the place jumped to.
    ASSERT_TRUE(list.cursor.jumpTo(42 * 3000));
    // The kind names the way the picture moves: the cursor goes up, the rows shown go down by one.
    EXPECT_EQ(list.cursor.lineUp(25, false).kind, Move::ScrolledDown);
    EXPECT_EQ(list.rowText(0).substr(0, 10), "LINE002999");
    EXPECT_EQ(list.rowText(1).substr(0, 10), "LINE003000");
    EXPECT_EQ(list.rowText(24).substr(0, 10), "LINE003023");
    EXPECT_EQ(list.cursor.cursorRow(), 0u);
    // While a scroll waits for its repaint, line moves wait too.
    EXPECT_EQ(list.cursor.lineUp(25, true).kind, Move::Nothing);
    EXPECT_EQ(list.cursor.lineDown(25, true).kind, Move::Nothing);
}

TEST(ViewCursorTest, TheSliderShowsItsShareOfTheFile)
{
    TempDirectory directory;
    OpenList list(directory, numberedLines(6000));
    struct Case {
        uint32_t position;
        const char* topLine;
        uint32_t cursorRow; // before the jump: 5
        const char* cursorLine;
    };
    const Case cases[] = {
        {0, "LINE000000", 5, "LINE000005"},
        {5000, "LINE003000", 5, "LINE003005"},
        {2500, "LINE001500", 5, "LINE001505"},
        {9999, "LINE005975", 5, "LINE005980"},
        {10000, "LINE005975", 24, "LINE005999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Brings the cursor back to row 5 for each case, as the one before may have left it
        // elsewhere.
        list.cursor.home(25);
        for (int i = 0; i < 5; ++i)
            list.cursor.lineDown(25, false);
        EXPECT_EQ(list.cursor.slider(c.position, 25).kind, Move::NewPage);
        EXPECT_EQ(list.rowText(0).substr(0, 10), c.topLine);
        EXPECT_EQ(list.cursor.cursorRow(), c.cursorRow);
        EXPECT_EQ(list.cursorLine().text.substr(0, 10), c.cursorLine);
    }
    list.cursor.slider(5000, 25);
    EXPECT_EQ(list.cursor.verticalPosition(), 5000u);
    // A page counts as 25 rows of 80 characters, whatever its lines really hold: 20000000 / 252000
    // gives 79.
    EXPECT_EQ(list.cursor.thumbSize(25), 25u * 80 * 10000 / 252000);
}

TEST(ViewCursorTest, AListSmallerThanAPageStaysOnItsFirstLine)
{
    TempDirectory directory;
    OpenList list(directory, numberedLines(10));
    EXPECT_EQ(list.cursor.slider(10000, 25).kind, Move::Nothing);
    EXPECT_EQ(list.cursor.top(), 0u);
    // 25 rows of 80 characters are more than the 420 bytes of the list, so the thumb stops at the
    // full 10000.
    EXPECT_EQ(list.cursor.thumbSize(25), 10000u);
    EXPECT_EQ(list.cursor.pageDown(25).kind, Move::CursorMoved);
    // The cursor stops on the last line, row 9, and not on the last row of the page.
    EXPECT_EQ(list.cursor.cursorRow(), 9u);
    EXPECT_EQ(list.cursor.pageDown(25).kind, Move::Nothing);
    // Three rows show lines 7 to 9; grown to 25 rows the list shows from its
    // first line again, and the cursor stays on its line's row.
    OpenList small(directory, numberedLines(10));
    small.cursor.end(3);
    EXPECT_EQ(small.cursor.top(), 7u);
    small.cursor.fitRows(25);
    EXPECT_EQ(small.cursor.top(), 0u);
    EXPECT_EQ(small.cursor.cursorRow(), 2u);
    small.cursor.fitRows(2);
    // Row 2 no longer exists with two rows, so the cursor moves to the last one left.
    EXPECT_EQ(small.cursor.cursorRow(), 1u);
}

TEST(ViewCursorTest, AnEmptyListHasNoLineAndNoMove)
{
    TempDirectory directory;
    OpenList list(directory, "");
    // An empty file still opens; it just has no lines.
    ASSERT_TRUE(list.opened);
    EXPECT_EQ(list.cursor.lineCount(), 0u);
    EXPECT_FALSE(list.cursor.hasRow(0));
    for (Move move : {list.cursor.lineDown(25, false), list.cursor.lineUp(25, false), list.cursor.pageDown(25),
                      list.cursor.pageUp(25), list.cursor.home(25), list.cursor.end(25), list.cursor.slider(10000, 25)})
        EXPECT_EQ(move.kind, Move::Nothing);
    // With a file size of 0 there is no share to work out, and the position is 0.
    EXPECT_EQ(list.cursor.verticalPosition(), 0u);
}

TEST(ViewCursorTest, AJumpThatCannotBeReadKeepsTheLinesShown)
{
    TempDirectory directory;
    OpenList list(directory, numberedLines(3000));
    // The second argument counts lines on from the offset: byte 42000 is LINE001000, one further
    // is LINE001001.
    ASSERT_TRUE(list.cursor.jumpTo(42 * 1000, 1));
    EXPECT_EQ(list.rowText(0).substr(0, 10), "LINE001001");
    // Puts the cursor on row 1, so that a failed jump which reset it to row 0 would be noticed.
    list.cursor.lineDown(25, false);
    EXPECT_FALSE(list.cursor.jumpTo(uint32_t(list.text.size()) + 10, 1));
    EXPECT_EQ(list.rowText(0).substr(0, 10), "LINE001001");
    EXPECT_EQ(list.cursor.cursorRow(), 1u);
}

TEST(ViewCursorTest, LinesAreMeasuredWithTheirNulBytesAndLineEnds)
{
    TempDirectory directory;
    // The length 9 is given because the literal would otherwise end at its NUL. The NUL counts as
    // a character, the line end does not: 7 characters, with the next line at byte 9. The last
    // line has no line end, so its end, 24, is just 17 + 7.
    const std::string text = std::string("A.ZIP\0x\r\n", 9) + "B.ZIP b\n" + "C.ZIP c";
    OpenList list(directory, text);
    struct Case {
        uint32_t line, offset, end, length;
    } cases[] = {{0, 0, 9, 7}, {1, 9, 17, 7}, {2, 17, 24, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.cursor.offsetOf(c.line), c.offset) << c.line;
        EXPECT_EQ(list.cursor.endOf(c.line), c.end) << c.line;
        EXPECT_EQ(list.cursor.lengthOf(c.line), c.length) << c.line;
    }
}

TEST(ViewCursorTest, ColumnsStayBetweenZeroAndTheLastColumn)
{
    TempDirectory directory;
    OpenList list(directory, numberedLines(3));
    EXPECT_FALSE(list.cursor.scrollColumns(-10, 10));
    EXPECT_TRUE(list.cursor.scrollColumns(10, 10));
    EXPECT_EQ(list.cursor.column(), 10u);
    EXPECT_TRUE(list.cursor.scrollColumns(1000, 10));
    // The lines have 40 characters, yet the column may go up to 512; longer lines alone raise that
    // limit.
    EXPECT_EQ(list.cursor.column(), 512u);
    EXPECT_EQ(list.cursor.horizontalPosition(10), 100u);
    EXPECT_TRUE(list.cursor.columnFromSlider(50, 10));
    // The slider gives percent of the last column: 50 of 512 is 256.
    EXPECT_EQ(list.cursor.column(), 256u);
}

// A page whose longest line runs past 512 columns lets the first column go
// on to that line's last character; the bar's percent follow.
TEST(ViewCursorTest, TheLastColumnIsTheEndOfTheLongestLineOnThePage)
{
    TempDirectory directory;
    // 9 + 609 + 3 make 621 characters, so the last one, the D, is at column 620.
    const std::string longLine = "LONG.ZIP " + std::string(609, 'x') + "END";
    OpenList list(directory, "A.ZIP a\r\n" + longLine + "\r\n" + numberedLines(40));
    struct Case {
        // One row shows only the short first line, so 512 holds; from two rows on the long line is
        // on the page and 620 applies.
        uint32_t rows, last;
    } cases[] = {{1, 512}, {2, 620}, {10, 620}};
    for (const Case& c : cases)
        EXPECT_EQ(list.cursor.lastColumn(c.rows), c.last) << c.rows << " rows";
    EXPECT_TRUE(list.cursor.scrollColumns(1000, 10));
    EXPECT_EQ(list.cursor.column(), 620u) << "the last character of the 621 is not reached";
    EXPECT_EQ(longLine.substr(list.cursor.column()), "D");
    EXPECT_EQ(list.cursor.horizontalPosition(10), 100u);
    EXPECT_TRUE(list.cursor.columnFromSlider(50, 10));
    EXPECT_EQ(list.cursor.column(), 310u);
    EXPECT_EQ(list.cursor.horizontalPosition(10), 50u);
}

} // namespace
