/*
 * Checks the walk that passes over entries lacking a literal against a walk with an empty literal,
 * which gives every entry. The helpers read an in-memory list through a window of a chosen size
 * and collect what the walk returns, while a plain character comparison decides separately which
 * entries hold the literal. Candidates may include entries without the literal, but they must keep
 * list order and must not miss an entry that has it. Random lists, hand-made window edges and a
 * stop flag set beforehand drive these checks.
 */
#include "search/CandidateWalk.h"

#include "filelists/FileListDocument.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Compared by name length, offset and text together, so an entry with the right text at the wrong
// place in the list counts as a different one.
struct Entry {
    uint32_t nameLength;
    uint32_t offset;
    std::string text;
    bool operator==(const Entry&) const = default;
};

// gtest finds this by argument-dependent lookup when it prints a failed comparison, so it has to
// stay in the namespace of Entry.
std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    return out << "{" << entry.nameLength << ", " << entry.offset << ", \"" << entry.text << "\"}";
}

// The entries a walk gives over a list text read in windows of the given size.
std::vector<Entry> walk(const std::string& text, uint32_t window, const RequiredLiteral& literal,
    const std::atomic<bool>& stop = std::atomic<bool>{false})
{
    // The stream reads the string's own bytes, so the text must outlive the walk. It is opened for
    // reading, so nothing is written through the cast pointer.
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    EXPECT_TRUE(file);
    FileListDocument document(FileListDef(), window);
    // The document is put together by hand instead of being opened from a path. Both the document
    // and its buffer need the stream, and the buffer must have it before it can take the file
    // size.
    document.openFile = file;
    document.buffer.file = file;
    document.buffer.updateFileSize();
    CandidateWalk entries(document, literal, stop);
    auto area = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    std::vector<Entry> found;
    uint32_t offset = 0;
    // A name length of 0 ends the walk. The area is reused for the next entry, so the text is
    // copied out with the length the document has for the current one.
    while (uint32_t nameLength = entries.next(area.get(), offset))
        found.push_back({nameLength, offset, std::string(area.get(), document.entryLength)});
    document.close();
    return found;
}

// Deliberately the simplest comparison, so that it shares no code with the search under test. An
// empty literal is held by any text, as the inner loop ends at once with index 0.
bool holds(const std::string& text, const RequiredLiteral& literal)
{
    auto fold = [&](char c) { return !literal.caseSensitive && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (size_t start = 0; start + literal.text.size() <= text.size(); ++start) {
        size_t index = 0;
        while (index < literal.text.size() && fold(text[start + index]) == fold(literal.text[index]))
            ++index;
        if (index == literal.text.size())
            return true;
    }
    return false;
}

// Keeps order and duplicates, so two filtered lists can be compared element by element.
std::vector<Entry> holding(const std::vector<Entry>& entries, const RequiredLiteral& literal)
{
    std::vector<Entry> kept;
    for (const Entry& entry : entries)
        if (holds(entry.text, literal))
            kept.push_back(entry);
    return kept;
}

// Every candidate is an entry as nextEntry gathers it, in list order, and
// no entry that holds the literal is left out.
void expectSameAsEveryEntry(const std::string& text, uint32_t window, const RequiredLiteral& literal)
{
    // The baseline uses the same window size because the window changes the entries themselves: a
    // line longer than the window is split into pieces.
    const std::vector<Entry> every = walk(text, window, RequiredLiteral{});
    const std::vector<Entry> candidates = walk(text, window, literal);
    size_t position = 0;
    for (const Entry& candidate : candidates) {
        // The position only moves forward, so a candidate that comes out of order runs to the end
        // of the list and fails below.
        while (position < every.size() && !(every[position] == candidate))
            ++position;
        // A fatal assertion leaves only this function. A caller that loops has to ask for the
        // failure itself.
        ASSERT_LT(position, every.size()) << "not an entry of the list: " << candidate << "\nwindow " << window
                                          << " text\n" << text;
        // Steps past the matched entry, so the same entry given twice is not accepted twice.
        ++position;
    }
    // Both sides are filtered, since a candidate without the literal is allowed and only a lost
    // entry is an error.
    ASSERT_EQ(holding(candidates, literal), holding(every, literal)) << "window " << window << " text\n" << text;
}

// Lines of every kind a list has, and some it should not: entry lines with
// and without the literal, continuation lines by space and tab, titles,
// empty lines, over-long lines, NUL bytes and lone carriage returns.
std::string randomList(std::mt19937& random)
{
    using namespace std::string_literals;
    // The s suffix on the NUL line keeps the bytes after the NUL; as a plain C string it would end
    // there.
    static const std::string lines[] = {"PKZIP.EXE  40k  The zipper", "UNZIP.EXE 30k", "TOOLS.ARJ  5k  tools",
        "A.B  short name", "README  no dot", " continued with zip", "\tand a ZIP by tab", "  plain continuation",
        "Area: Zip tools", "", "-----", "ZIP.ZIP", "x.zip", "NUL.TXT  a\0zip after a NUL"s, "CR.TXT  a\rzip",
        "LONG.TXT  zip zip zip zip zip zip zip zip zip zip zip zip zip zip zip zip zip zip zip zip",
        std::string(75, ' ') + "zip far out"};
    // Gives 0 to n - 1, so n must not be 0.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::string text;
    // One to 40 lines, about two in three ending in CR LF and the others in a bare LF. As a line
    // end is always added, the text is never empty, even if only the empty line is picked.
    for (size_t count = 1 + pick(40); count > 0; --count)
        text += lines[pick(std::size(lines))] + (pick(3) ? "\r\n" : "\n");
    if (pick(4) == 0)
        text += "TAIL.ZIP  no line end";
    return text;
}

TEST(CandidateWalkTest, GivesEveryEntryThatHoldsTheLiteralInAnyWindowing)
{
    // The fixed seed lets a failing round be repeated, though the distributions may give other
    // values with another standard library.
    std::mt19937 random(1402);
    const RequiredLiteral literals[] = {{"zip", false}, {"ZIP", true}, {"z", false}, {"zip far", true}};
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomList(random);
        // One round in ten uses the real window size; the small ones put window ends inside names,
        // continuations and literals.
        const uint32_t window = round % 10 == 0 ? FileListDocument::WindowSize
                                                : std::uniform_int_distribution<uint32_t>(8, 300)(random);
        expectSameAsEveryEntry(text, window, literals[round % std::size(literals)]);
        // Stops at the first failing list, whose text is already in the message.
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// Windows are read without their lines where the literal is missing; the
// cases where an entry reaches into such a window, or fills one.
TEST(CandidateWalkTest, EntriesAcrossWindowEnds)
{
    struct Case {
        const char* name;
        std::string text;
        uint32_t window;
        std::vector<std::string> found; // entries that hold "zip"
    };
    // Three lines of 26, 42 and 44 bytes, 112 in all. Each fits a window of 48, but the entry does
    // not, and the literal comes only at its very end.
    const std::string longEntry = "BIG.TXT  no literal here\r\n" + std::string(30, ' ') + "still none\r\n" +
                                  std::string(30, ' ') + "at last: zip\r\n";
    // In the first case TWO.TXT starts at byte 14 and its zip at byte 35, so the first 20 bytes
    // end inside the name line. In the long-line case the first 16 bytes are "A.TXT  zip" and six
    // x, and the entry gets its own CR LF after them.
    const Case cases[] = {
        {"literal in the next window's continuation", "ONE.TXT  one\r\nTWO.TXT  two\r\n   and zip\r\n", 20,
            {"TWO.TXT  two\r\n   and zip\r\n"}},
        {"an entry longer than a window", longEntry + "LAST.ZIP\r\n", 48,
            {longEntry, "LAST.ZIP\r\n"}},
        {"literal after a title is in no entry", "A.TXT  a\r\nTitle\r\n  zip\r\nB.ZIP\r\n", 16, {"B.ZIP\r\n"}},
        // A line longer than the window comes in pieces, each a line of its own.
        {"literal in the first piece of a long line", "A.TXT  zip" + std::string(50, 'x') + "\r\nB.TXT\r\n", 16,
            {"A.TXT  zipxxxxxx\r\n"}},
        {"literal in a later piece, which is no entry line", "A.TXT  " + std::string(50, 'x') + "zip\r\nB.TXT\r\n",
            16, {}},
    };
    const RequiredLiteral zip{"zip", false};
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        // Filtered, because the walk may also give entries that do not hold the literal.
        for (const Entry& entry : holding(walk(c.text, c.window, zip), zip))
            texts.push_back(entry.text);
        EXPECT_EQ(texts, c.found) << c.name;
        expectSameAsEveryEntry(c.text, c.window, zip);
    }
}

TEST(CandidateWalkTest, StopsWhenAsked)
{
    std::string text;
    for (int index = 0; index < 1000; ++index)
        text += "NAME" + std::to_string(index) + ".TXT  nothing\r\n";
    text += "LAST.ZIP\r\n";
    // The flag is set before the walk starts, so not even the match at the end of the list may be
    // given.
    const std::atomic<bool> stop{true};
    EXPECT_TRUE(walk(text, 256, RequiredLiteral{"zip", false}, stop).empty());
    // Not filtered this time: the 1000 entries without the literal must themselves be passed over,
    // and the one result shows that the list has a match to find.
    EXPECT_EQ(walk(text, 256, RequiredLiteral{"zip", false}).size(), 1u);
}

} // namespace
