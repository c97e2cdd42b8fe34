/*
 * Checks how marks tie the offsets of lines to request ids: they stay sorted by offset, can be
 * looked up by request or by line, and can be stepped through in both directions. The later tests
 * hold them against a real PendingRequests, with adopt taking an entry over and dropGone clearing
 * what the list no longer has. The helper flattens the marks into pairs, so one comparison covers
 * order and ids together.
 */
#include "ui/view/ViewMarks.h"

#include "requests/PendingRequests.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// (offset, request id) of each mark, in the marks' order.
std::vector<std::pair<uint32_t, uint32_t>> contents(const ViewMarks& marks)
{
    std::vector<std::pair<uint32_t, uint32_t>> shown;
    for (const RequestMark& mark : marks)
        shown.emplace_back(mark.offset, mark.requestId);
    return shown;
}

TEST(ViewMarksTest, MarksStandInTheOrderOfTheirLinesAndAreFoundByRequestAndByLine)
{
    ViewMarks marks;
    // Added out of the order of their offsets, so the sorted contents below come from add and not
    // from the order of the calls.
    ASSERT_TRUE(marks.add(300, 1));
    ASSERT_TRUE(marks.add(100, 2));
    ASSERT_TRUE(marks.add(200, 3));
    EXPECT_EQ(contents(marks), (std::vector<std::pair<uint32_t, uint32_t>>{{100, 2}, {200, 3}, {300, 1}}));
    ASSERT_NE(marks.find(3), nullptr);
    EXPECT_EQ(marks.find(3)->offset, 200u);
    EXPECT_EQ(marks.find(4), nullptr);
    ASSERT_NE(marks.at(300), nullptr);
    EXPECT_EQ(marks.at(300)->requestId, 1u);
    // 250 lies between two marks; at wants the exact offset and does not settle for a neighbour.
    EXPECT_EQ(marks.at(250), nullptr);

    EXPECT_EQ(marks.drop(3), std::optional<uint32_t>(200));
    EXPECT_EQ(marks.drop(3), std::nullopt) << "a mark goes once";
    EXPECT_EQ(contents(marks), (std::vector<std::pair<uint32_t, uint32_t>>{{100, 2}, {300, 1}}));
}

// The jumps between the requested lines: the next one past the top line,
// the previous one before it, nothing beyond the first and the last.
TEST(ViewMarksTest, TheMarkAfterAndBeforeALine)
{
    ViewMarks marks;
    EXPECT_EQ(marks.after(0), nullptr);
    EXPECT_EQ(marks.before(500), nullptr);
    marks.add(100, 1);
    marks.add(200, 2);
    marks.add(300, 3);
    const struct {
        uint32_t offset;
        uint32_t after, before; // request ids, 0 for none
    } cases[] = {{0, 1, 0}, {100, 2, 0}, {150, 2, 1}, {200, 3, 1}, {300, 0, 2}, {400, 0, 3}};
    auto idOf = [](const RequestMark* mark) { return mark ? mark->requestId : 0u; };
    // Both directions are strict: at 100, which has a mark itself, after gives request 2 and
    // before gives none, while 150 lies between and gives 2 and 1.
    for (const auto& c : cases) {
        EXPECT_EQ(idOf(marks.after(c.offset)), c.after) << c.offset;
        EXPECT_EQ(idOf(marks.before(c.offset)), c.before) << c.offset;
    }
}

TEST(ViewMarksTest, AnAdoptedRequestMarksItsLineOnceAndNamesTheView)
{
    PendingRequests requests;
    auto* kept = new RequestEntry("2:240/5", "FILES.ZIP", "", 1);
    kept->origin.offset = 120;
    auto* sameLine = new RequestEntry("2:240/5", "FILES.ZIP", "", 1);
    sameLine->origin.offset = 120;
    requests.append(kept);
    requests.append(sameLine);

    ViewMarks marks;
    // adopt writes ownerView into an entry of the list, so the list stays locked around it.
    PendingRequests::Lock hold(requests);
    EXPECT_TRUE(marks.adopt(*kept, 7));
    EXPECT_EQ(kept->ownerView, 7u);
    EXPECT_FALSE(marks.adopt(*sameLine, 7)) << "the line has its mark";
    // A refused entry is left without an owner.
    EXPECT_EQ(sameLine->ownerView, 0u);
    EXPECT_EQ(contents(marks), (std::vector<std::pair<uint32_t, uint32_t>>{{120, kept->id}}));
}

TEST(ViewMarksTest, TheMarksOfRequestsThatWentAreDropped)
{
    PendingRequests requests;
    auto* staying = new RequestEntry("2:240/5", "STAYS.ZIP");
    auto* going = new RequestEntry("2:240/5", "GOES.ZIP");
    requests.append(staying);
    requests.append(going);
    ViewMarks marks;
    marks.add(10, staying->id);
    marks.add(20, going->id);
    // An id that no entry of the list has: dropGone goes by what the list holds now, not by what
    // was discarded from it.
    marks.add(30, going->id + 1000);
    requests.discard(going);

    marks.dropGone(requests);
    EXPECT_EQ(contents(marks), (std::vector<std::pair<uint32_t, uint32_t>>{{10, staying->id}}));
}

} // namespace
