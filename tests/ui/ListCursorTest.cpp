/*
 * Checks the arithmetic of a list cursor without any window: which entry is at the top, which row
 * the cursor is on, and what a move tells the window to redraw. The fixture owns the list and
 * passes it to the cursor with each call, so a cursor must be told when entries leave or the list
 * is filled anew. Most tests fill the list, bring a cursor to a start with placed(), run one
 * operation and compare the kind of move, the top index and the row. All positions count from 0,
 * and divisions round down.
 */
#include "ui/ListCursor.h"

#include "base/OwnedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The number equals the entry's index when filled, so after removals it still tells which entry a
// row shows.
struct Entry : ListLinks<Entry> {
    explicit Entry(uint32_t number) : number(number) {}
    uint32_t number;
};

using Cursor = EntryCursor<Entry>;
using Kind = ListCursor::Move::Kind;

// Lets a table row name a method together with its keep-the-cursor flag; apply() turns it into the
// call.
enum class Op { LineDown, LineUp, LineDownKeepingCursor, LineUpKeepingCursor, PageDown, PageUp, Home, End };

class ListCursorTest : public ::testing::Test {
protected:
    void fill(uint32_t count)
    {
        // A cursor from before this call still refers to the old entries, and has to follow the
        // new list before it is used again.
        list.clear();
        for (uint32_t number = 0; number < count; ++number)
            list.append(new Entry(number));
    }

    // A cursor with `top` in row 0 and the cursor on `row`, reached the way
    // a user gets there.
    Cursor placed(uint32_t rows, uint32_t top, uint32_t row)
    {
        // Line steps that keep the cursor move only the top, so the row stays 0 until moveTo. This
        // reaches a top of at most count - rows, 15 for 25 entries in 10 rows; a case that asks
        // for more fails the checks below.
        Cursor cursor(list);
        for (uint32_t step = 0; step < top; ++step)
            cursor.lineDown(list, rows, true, false);
        cursor.moveTo(list, row);
        EXPECT_EQ(cursor.topIndex(), top);
        EXPECT_EQ(cursor.cursorRow(), row);
        return cursor;
    }

    // Only the line moves take `scrollPending`. Pages, home and end have no such parameter, so
    // they go ahead while a scroll is outstanding.
    ListCursor::Move apply(Cursor& cursor, Op op, uint32_t rows, bool scrollPending = false)
    {
        switch (op) {
        case Op::LineDown: return cursor.lineDown(list, rows, false, scrollPending);
        case Op::LineUp: return cursor.lineUp(list, rows, false, scrollPending);
        case Op::LineDownKeepingCursor: return cursor.lineDown(list, rows, true, scrollPending);
        case Op::LineUpKeepingCursor: return cursor.lineUp(list, rows, true, scrollPending);
        case Op::PageDown: return cursor.pageDown(list, rows);
        case Op::PageUp: return cursor.pageUp(list, rows);
        case Op::Home: return cursor.home(list, rows);
        case Op::End: return cursor.end(list, rows);
        }
        return {};
    }

    // The invariants every operation keeps.
    void expectConsistent(const Cursor& cursor, const std::string& what)
    {
        EXPECT_EQ(cursor.topEntry(), list.at(cursor.topIndex())) << what;
        // The index just after the cursor's entry, which may not exceed the count: top 15 and row
        // 9 give 25 of 25. An empty list has top 0 and row 0, which gives 1, hence the lower bound
        // of 1.
        uint32_t past = cursor.topIndex() + cursor.cursorRow() + 1;
        EXPECT_LE(past, std::max<uint32_t>(list.count(), 1)) << what;
    }

    // An entry leaves the list the way a window discards it.
    void remove(Cursor& cursor, Entry* entry)
    {
        // The order matters: the cursor hears of the entry while it is still linked to its
        // neighbours, and looks up its index and row again only once the list is shorter.
        cursor.entryLeaving(entry);
        list.remove(entry);
        cursor.followTopEntry(list);
    }

    uint32_t numberAt(const Cursor& cursor, uint32_t row)
    {
        Entry* entry = cursor.entryAt(list, row);
        // 9999 stands for an empty row; the largest list filled here has 5000 entries, so no entry
        // has that number.
        return entry ? entry->number : 9999;
    }

    OwnedList<Entry> list;
};

TEST_F(ListCursorTest, MovesFollowTheRulesOfBothListWindows)
{
    // Each case gives the list, the start and the operation, then the state wanted. With 25
    // entries in 10 rows the last top is 15, so a page down from top 10 ends at 15 and not 20, and
    // a page up from top 5 ends at 0.
    struct Case {
        const char* what;
        uint32_t count, rows, top, row;
        Op op;
        bool scrollPending;
        uint32_t wantTop, wantRow;
        Kind kind;
    } cases[] = {
        {"down within the page", 25, 10, 0, 3, Op::LineDown, false, 0, 4, Kind::CursorMoved},
        {"down on the last row scrolls", 25, 10, 0, 9, Op::LineDown, false, 1, 9, Kind::ScrolledUp},
        {"down on the last entry", 25, 10, 15, 9, Op::LineDown, false, 15, 9, Kind::Nothing},
        {"down on the last entry of a short list", 5, 10, 0, 4, Op::LineDown, false, 0, 4, Kind::Nothing},
        {"down waits for a pending scroll", 25, 10, 0, 9, Op::LineDown, true, 0, 9, Kind::Nothing},
        {"down keeping the cursor", 25, 10, 0, 3, Op::LineDownKeepingCursor, false, 1, 3, Kind::ScrolledUp},
        {"down keeping the cursor at the end", 25, 10, 15, 3, Op::LineDownKeepingCursor, false, 15, 3, Kind::Nothing},
        {"down in a window of one row", 3, 1, 0, 0, Op::LineDown, false, 1, 0, Kind::ScrolledUp},
        {"up within the page", 25, 10, 5, 3, Op::LineUp, false, 5, 2, Kind::CursorMoved},
        {"up on row 0 scrolls", 25, 10, 5, 0, Op::LineUp, false, 4, 0, Kind::ScrolledDown},
        {"up on the first entry", 25, 10, 0, 0, Op::LineUp, false, 0, 0, Kind::Nothing},
        {"up waits for a pending scroll", 25, 10, 5, 0, Op::LineUp, true, 5, 0, Kind::Nothing},
        {"up keeping the cursor", 25, 10, 5, 3, Op::LineUpKeepingCursor, false, 4, 3, Kind::ScrolledDown},
        {"page down to the last row", 25, 10, 0, 0, Op::PageDown, false, 0, 9, Kind::CursorMoved},
        {"page down to the last entry of a short list", 5, 10, 0, 1, Op::PageDown, false, 0, 4, Kind::CursorMoved},
        {"page down on the last entry of a short list", 5, 10, 0, 4, Op::PageDown, false, 0, 4, Kind::Nothing},
        {"page down a whole page", 25, 10, 0, 9, Op::PageDown, false, 10, 9, Kind::NewPage},
        {"page down to the last full page", 25, 10, 10, 9, Op::PageDown, false, 15, 9, Kind::NewPage},
        {"page down on the last full page", 25, 10, 15, 9, Op::PageDown, false, 15, 9, Kind::Nothing},
        {"page down ignores a pending scroll", 25, 10, 0, 9, Op::PageDown, true, 10, 9, Kind::NewPage},
        {"page up to row 0", 25, 10, 15, 5, Op::PageUp, false, 15, 0, Kind::CursorMoved},
        {"page up a whole page", 25, 10, 15, 0, Op::PageUp, false, 5, 0, Kind::NewPage},
        {"page up by exactly the rows", 25, 10, 10, 0, Op::PageUp, false, 0, 0, Kind::NewPage},
        {"page up not below the first entry", 25, 10, 5, 0, Op::PageUp, false, 0, 0, Kind::NewPage},
        {"page up on the first entry", 25, 10, 0, 0, Op::PageUp, false, 0, 0, Kind::Nothing},
        {"home on the first page", 25, 10, 0, 6, Op::Home, false, 0, 0, Kind::CursorMoved},
        {"home from a later page", 25, 10, 12, 4, Op::Home, false, 0, 0, Kind::NewPage},
        {"end on the last page", 25, 10, 15, 2, Op::End, false, 15, 9, Kind::CursorMoved},
        {"end of a short list", 5, 10, 0, 0, Op::End, false, 0, 4, Kind::CursorMoved},
        {"end from the first page", 25, 10, 0, 2, Op::End, false, 15, 9, Kind::NewPage},
    };
    for (const Case& c : cases) {
        fill(c.count);
        Cursor cursor = placed(c.rows, c.top, c.row);
        ListCursor::Move move = apply(cursor, c.op, c.rows, c.scrollPending);
        EXPECT_EQ(move.kind, c.kind) << c.what;
        EXPECT_EQ(cursor.topIndex(), c.wantTop) << c.what;
        EXPECT_EQ(cursor.cursorRow(), c.wantRow) << c.what;
        // A move of kind Nothing promises no previous row, so it is compared only when something
        // moved.
        if (c.kind != Kind::Nothing) {
            EXPECT_EQ(move.previousRow, c.row) << c.what;
        }
        expectConsistent(cursor, c.what);
    }
}

TEST_F(ListCursorTest, AnEmptyListOrAWindowWithoutRowsNeverMoves)
{
    const Op ops[] = {Op::LineDown, Op::LineUp, Op::LineDownKeepingCursor, Op::LineUpKeepingCursor,
                      Op::PageDown, Op::PageUp, Op::Home, Op::End};
    for (uint32_t count : {0u, 25u}) {
        fill(count);
        // Each round has a single reason to stay put: an empty list with 10 rows, then 25 entries
        // with no row.
        uint32_t rows = count ? 0 : 10;
        Cursor cursor(list);
        for (Op op : ops)
            EXPECT_EQ(apply(cursor, op, rows).kind, Kind::Nothing) << count << " entries, " << rows << " rows";
        EXPECT_EQ(cursor.topIndex(), 0u);
        EXPECT_EQ(cursor.cursorRow(), 0u);
    }
    // The loop ends with a full list, so it is emptied again for the null checks.
    fill(0);
    Cursor empty(list);
    EXPECT_EQ(empty.topEntry(), nullptr);
    EXPECT_EQ(empty.entryAt(list, 0), nullptr);
}

TEST_F(ListCursorTest, RowsShowTheEntriesFromTheTopOneAndTheMouseMovesTheCursorOntoThem)
{
    // With top 2 the 12 entries end exactly in row 9, as 2 + 9 = 11; row 10 would be index 12,
    // past the end.
    fill(12);
    Cursor cursor = placed(10, 2, 0);
    EXPECT_EQ(numberAt(cursor, 0), 2u);
    EXPECT_EQ(numberAt(cursor, 9), 11u);
    EXPECT_EQ(cursor.entryAt(list, 10), nullptr);

    ListCursor::Move move = cursor.moveTo(list, 9);
    EXPECT_EQ(move.kind, Kind::CursorMoved);
    EXPECT_EQ(move.previousRow, 0u);
    EXPECT_EQ(cursor.moveTo(list, 9).kind, Kind::Nothing) << "already there";
    // moveTo knows no row count, so it is the end of the list that refuses row 10, not the
    // window's height.
    EXPECT_EQ(cursor.moveTo(list, 10).kind, Kind::Nothing) << "no entry in that row";
    EXPECT_EQ(cursor.cursorRow(), 9u);
}

TEST_F(ListCursorTest, ANewWindowHeightKeepsTheCursorInsideAndShowsAFittingListFromItsStart)
{
    fill(25);
    Cursor cursor = placed(10, 5, 8);
    cursor.fitRows(list, 6);
    EXPECT_EQ(cursor.cursorRow(), 5u) << "the cursor moves onto the last visible row";
    EXPECT_EQ(cursor.topIndex(), 5u);

    // The row is kept, not the entry: the cursor was on entry 5 + 5 = 10 and is now on entry 5.
    cursor.fitRows(list, 30);
    EXPECT_EQ(cursor.topIndex(), 0u) << "everything fits";
    EXPECT_EQ(cursor.topEntry(), list.first());
    EXPECT_EQ(cursor.cursorRow(), 5u);

    // The last row is rows - 1, which would wrap round for an unsigned 0.
    cursor.fitRows(list, 0);
    EXPECT_EQ(cursor.cursorRow(), 0u) << "no row: row 0, not row -1";
    expectConsistent(cursor, "no rows");
}

TEST_F(ListCursorTest, RemovingEntriesKeepsTheTopEntryOrTheTopIndex)
{
    fill(25);
    Cursor cursor = placed(10, 15, 9);
    // Entry 15 goes and 24 remain. The top index still is 15, but 15 + 9 = 24 is past the last
    // index 23, so the row drops to 8.
    remove(cursor, cursor.topEntry());
    EXPECT_EQ(numberAt(cursor, 0), 16u) << "the successor comes to the top";
    EXPECT_EQ(cursor.topIndex(), 15u);
    EXPECT_EQ(cursor.cursorRow(), 8u) << "the cursor stays on the last entry";

    // Here the top entry is held and its index gives way, from 15 to 14; row 8 then is index 22,
    // the last of 23.
    remove(cursor, list.first());
    EXPECT_EQ(numberAt(cursor, 0), 16u) << "an entry above the top one leaves";
    EXPECT_EQ(cursor.topIndex(), 14u);
    expectConsistent(cursor, "after two removals");

    fill(3);
    Cursor last = placed(1, 2, 0);
    remove(last, last.topEntry());
    EXPECT_EQ(numberAt(last, 0), 1u) << "the last entry leaves: its predecessor comes to the top";

    fill(25);
    Cursor catalogue = placed(10, 15, 9);
    // A catalogue read anew has none of the old entries, so the cursor can only keep its index. Of
    // 18 entries, 15 to 17 are left to show, which puts the cursor on row 2.
    list.clear();
    fill(18);
    catalogue.followTopIndex(list);
    EXPECT_EQ(catalogue.topIndex(), 15u);
    EXPECT_EQ(catalogue.cursorRow(), 2u) << "the cursor sits on the last entry";
    fill(4);
    catalogue.followTopIndex(list);
    EXPECT_EQ(catalogue.topIndex(), 3u) << "a list shorter than the top index shows its last entry";
    expectConsistent(catalogue, "a shorter catalogue");
    fill(0);
    catalogue.followTopIndex(list);
    expectConsistent(catalogue, "an empty catalogue");
    // The cursor has no top entry after the empty list, so following it has to start from the
    // first one.
    fill(2);
    catalogue.followTopEntry(list);
    EXPECT_EQ(catalogue.topEntry(), list.first()) << "the first entry of a list that was empty";
}

TEST_F(ListCursorTest, TheSliderJumpsOrStepsLineByLine)
{
    fill(25);
    // The thumb takes 10 of 25, or 40 percent, which leaves positions 0 to 60 for tops 0 to 15.
    // Position 50 is 50 * 15 / 60 = 12.5, so top 12.
    Cursor cursor = placed(10, 0, 9);
    ListCursor::Move released = cursor.releaseSlider(list, 10, 50);
    EXPECT_EQ(released.kind, Kind::NewPage);
    EXPECT_EQ(cursor.topIndex(), 12u);
    EXPECT_EQ(cursor.cursorRow(), 9u);

    // LinesDown and LinesUp only report how many lines to scroll and leave the top alone, so it
    // stays 5. Distances count from the line of the previous message: a repeated 28 gives 0 lines,
    // and 24 is one line up from 7, not one down from 5.
    struct Case {
        uint32_t position;
        ListCursor::SliderStep::Kind kind;
        uint32_t lines;
        uint32_t wantTop;
    } drag[] = {
        {20, ListCursor::SliderStep::Jumped, 0, 5},    // the first message of a drag jumps
        {28, ListCursor::SliderStep::LinesDown, 2, 5}, // 7: two lines, below a third of the rows
        {28, ListCursor::SliderStep::LinesDown, 0, 5},
        {24, ListCursor::SliderStep::LinesUp, 1, 5},  // 6
        {40, ListCursor::SliderStep::Jumped, 0, 10},  // 10: four lines are not below 10 / 3
        {28, ListCursor::SliderStep::Jumped, 0, 7},    // 7: three lines back
    };
    for (const auto& step : drag) {
        ListCursor::SliderStep taken = cursor.dragSlider(list, 10, step.position);
        EXPECT_EQ(taken.kind, step.kind) << step.position;
        EXPECT_EQ(taken.lines, step.lines) << step.position;
        EXPECT_EQ(cursor.topIndex(), step.wantTop) << step.position;
        expectConsistent(cursor, "drag");
    }
    // Position 28 puts the top at 7 and 36 means 9. Two lines would be a step within a drag, but
    // the release ended that drag.
    cursor.releaseSlider(list, 10, 28);
    EXPECT_EQ(cursor.dragSlider(list, 10, 36).kind, ListCursor::SliderStep::Jumped) << "a new drag begins";
    // 2 / 3 is 0, and no distance is below that.
    EXPECT_EQ(cursor.dragSlider(list, 2, 40).kind, ListCursor::SliderStep::Jumped) << "two rows: every step jumps";
}

// The slider's range, 0 to 100 less the thumb, stands for the first page to
// the last full one: at its end it shows the last full page, and the last
// page puts it at its end, however many entries there are.
TEST_F(ListCursorTest, TheSliderRunsFromTheFirstPageToTheLastFullOne)
{
    // Whole percents are coarse for long lists: top 2490 of 4981 is 49.98, shown as 49, and a
    // release at 49 gives 2440. With 11 entries in 10 rows the thumb takes 90, so position 10 is
    // already the end.
    struct Case {
        uint32_t count, rows, top, position, releasedTop; // the slider released at that position
    } cases[] = {
        {5000, 19, 0, 0, 0},       {5000, 19, 4981, 100, 4981}, {5000, 19, 2490, 49, 2440},
        {2000, 10, 1990, 100, 1990}, {25, 10, 15, 60, 15},      {25, 10, 12, 48, 12},
        {11, 10, 1, 10, 1},        {10, 10, 0, 0, 0},           {5, 10, 0, 0, 0},
        {0, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        fill(c.count);
        Cursor cursor = placed(c.rows, c.top, 0);
        EXPECT_EQ(cursor.verticalPosition(list, c.rows), c.position) << c.count << " entries, top " << c.top;
        // A second cursor starts from the first page, so the result comes from the slider position
        // alone.
        Cursor released = placed(c.rows, 0, 0);
        released.releaseSlider(list, c.rows, c.position);
        EXPECT_EQ(released.topIndex(), c.releasedTop) << c.count << " entries, slider at " << c.position;
        expectConsistent(released, "released");
    }
    fill(25);
    Cursor pastTheEnd = placed(10, 0, 5);
    // The range ends at 60; 100 would work out as top 25, which is cut to 15.
    pastTheEnd.releaseSlider(list, 10, 100);
    EXPECT_EQ(pastTheEnd.topIndex(), 15u) << "a slider past its range shows the last full page";
    EXPECT_EQ(pastTheEnd.cursorRow(), 5u);
}

TEST_F(ListCursorTest, ScrollBarPercentages)
{
    // The thumb is rows * 100 / count, at most 100: 10 rows of 30 give 33. An empty list counts as
    // fitting, with no division by 0.
    struct Case {
        uint32_t count, rows, thumb;
    } thumbs[] = {{0, 10, 100}, {5, 10, 100}, {10, 10, 100}, {25, 10, 40}, {30, 10, 33}};
    for (const Case& c : thumbs)
        EXPECT_EQ(ListCursor::thumbPercent(c.count, c.rows), c.thumb) << c.count << " entries";
}

TEST_F(ListCursorTest, TheHorizontalOffsetStaysBetweenZeroAnd256)
{
    fill(1);
    Cursor cursor(list);
    for (int step = 0; step < 25; ++step)
        EXPECT_TRUE(cursor.scrollColumns(10));
    EXPECT_EQ(cursor.columnOffset(), 250u);
    // The result tells whether the offset changed, so a step cut short from 260 to 256 still
    // counts, while the next one at the limit does not.
    EXPECT_TRUE(cursor.scrollColumns(10));
    EXPECT_EQ(cursor.columnOffset(), 256u) << "26 steps right end at 256";
    EXPECT_FALSE(cursor.scrollColumns(1));
    EXPECT_EQ(cursor.horizontalPosition(), 100u);

    // Percent of 256: 50 gives 128, and 128 reads back as 50.
    EXPECT_TRUE(cursor.columnFromSlider(50));
    EXPECT_EQ(cursor.columnOffset(), 128u);
    EXPECT_EQ(cursor.horizontalPosition(), 50u);
    EXPECT_TRUE(cursor.scrollColumns(-125));
    EXPECT_EQ(cursor.columnOffset(), 3u);
    EXPECT_TRUE(cursor.scrollColumns(-10));
    EXPECT_EQ(cursor.columnOffset(), 0u) << "not below 0";
    EXPECT_FALSE(cursor.scrollColumns(-1));
    // The slider is already at 0, so nothing changes and the answer is false.
    EXPECT_FALSE(cursor.columnFromSlider(0));
}

} // namespace
