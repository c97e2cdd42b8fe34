/*
 * Tests TextBuffer, which shows a file through a window of limited size and splits that window
 * into lines. OpenBuffer supplies the file and its size, then the tests read forward or backward,
 * by explicit offset or by continuing from the current window. They check the line texts, the file
 * offsets and where a window is cut, because the next read starts from that cut. Others load a
 * window first and index it later, and expect the same lines as from a direct read.
 */
#include "filelists/TextBuffer.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The line counts and offsets expected below are worked out from this size.
constexpr uint32_t Window = 65536;

// A buffer over a file of the given bytes, measured as its owner would.
class OpenBuffer {
public:
    // Sets the handle and then the size, which must both be in place before a read. The name
    // list.txt is the same for every buffer in a directory, so open a second one with different
    // bytes only when the first has finished reading.
    OpenBuffer(const TempDirectory& directory, const std::string& bytes, uint32_t windowSize = Window)
        : buffer(windowSize)
    {
        file = std::fopen(directory.write("list.txt", bytes).c_str(), "rb");
        buffer.file = file;
        buffer.updateFileSize();
    }
    // The file belongs to this class: TextBuffer borrows the handle and must not close it.
    ~OpenBuffer() { std::fclose(file); }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> texts;
        for (uint32_t i = 0; i < buffer.lineCount; ++i)
            texts.emplace_back(buffer.lineText(i));
        return texts;
    }

    TextBuffer buffer;
    std::FILE* file;
};

using Lines = std::vector<std::string>;

TEST(TextBufferTest, SplitsOneWindowIntoLines)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // A carriage return is removed only directly before a line feed. So "a\rb" keeps its own, and
    // so does a tail ending in one, because no line feed follows. A final line feed does not add
    // an empty line after it.
    const Case cases[] = {
        {"line feeds", "A.ZIP one\nB.ZIP two\n", {"A.ZIP one", "B.ZIP two"}},
        {"carriage return and line feed", "A.ZIP one\r\nB.ZIP two\r\n", {"A.ZIP one", "B.ZIP two"}},
        {"lone carriage return stays", "a\rb\r\n\r\n", {"a\rb", ""}},
        {"empty lines", "\n\n\r\n", {"", "", ""}},
        {"unterminated tail is the last line", "one\ntwo", {"one", "two"}},
        {"one line without a line feed", "only", {"only"}},
        {"tail ending in a carriage return", "one\r\ntwo\r", {"one", "two\r"}},
    };
    TempDirectory directory;
    for (const auto& c : cases) {
        OpenBuffer open(directory, c.bytes);
        ASSERT_EQ(open.buffer.readForward(0), 1) << c.name;
        EXPECT_EQ(open.lines(), c.lines) << c.name;
        EXPECT_EQ(open.buffer.windowEnd, c.bytes.size()) << c.name;
        EXPECT_EQ(open.buffer.windowEnd, open.buffer.fileSize) << c.name;
    }
}

TEST(TextBufferTest, EmptyFileAndOffsetsBeyondTheEndFailToRead)
{
    TempDirectory directory;
    OpenBuffer empty(directory, "");
    EXPECT_EQ(empty.buffer.readForward(0), 0);
    EXPECT_EQ(empty.buffer.length, 0u);

    OpenBuffer small(directory, "a\nb\n");
    ASSERT_EQ(small.buffer.readForward(0), 1);
    // The window already reaches the end, so there is nothing to continue with.
    EXPECT_EQ(small.buffer.readForward(TextBuffer::ContinueOffset), 0);
    // The failed read has still moved the window's start to the end of the file, 4 bytes in.
    EXPECT_EQ(small.buffer.windowStart, 4u);
    EXPECT_EQ(small.buffer.readForward(100), 0);
}

TEST(TextBufferTest, LineOffsetsAndFindLine)
{
    TempDirectory directory;
    // The lines start at 0, 7 and 14: "first" takes 5 characters and two for its line break,
    // "second" takes 6 and one.
    OpenBuffer open(directory, "first\r\nsecond\nthird\n");
    ASSERT_EQ(open.buffer.readForward(0), 1);
    ASSERT_EQ(open.buffer.lineCount, 3u);
    EXPECT_EQ(open.buffer.lineOffset(0), 0u);
    EXPECT_EQ(open.buffer.lineOffset(1), 7u);
    EXPECT_EQ(open.buffer.lineOffset(2), 14u);
    EXPECT_EQ(open.buffer.findLine(0), 0u);
    EXPECT_EQ(open.buffer.findLine(1), 1u);
    EXPECT_EQ(open.buffer.findLine(7), 1u);
    EXPECT_EQ(open.buffer.findLine(8), 2u);
    EXPECT_EQ(open.buffer.findLine(15), 3u);

    // Line numbers begin again at 0 with each window, while lineOffset still counts from the start
    // of the file.
    ASSERT_EQ(open.buffer.readForward(7), 1);
    EXPECT_EQ(open.lines(), (Lines{"second", "third"}));
    EXPECT_EQ(open.buffer.lineOffset(1), 14u);
}

TEST(TextBufferTest, FullWindowCutsTheIncompleteLastLine)
{
    // Lines of 100 bytes; 655 of them fill 65500 bytes, the 656th crosses the window.
    std::string line(98, 'x');
    std::string bytes;
    for (int i = 0; i < 700; ++i)
        bytes += line + "\r\n";
    TempDirectory directory;
    OpenBuffer open(directory, bytes);
    ASSERT_EQ(open.buffer.readForward(0), 1);
    EXPECT_EQ(open.buffer.lineCount, 655u);
    EXPECT_EQ(open.buffer.length, 65500u);
    // The window ends after the last whole line, not at 65536, so that the next read gets the cut
    // line from its beginning.
    EXPECT_EQ(open.buffer.windowEnd, 65500u);
    ASSERT_EQ(open.buffer.readForward(TextBuffer::ContinueOffset), 1);
    EXPECT_EQ(open.buffer.windowStart, 65500u);
    // 700 lines less the 655 already seen.
    EXPECT_EQ(open.buffer.lineCount, 45u);
    EXPECT_EQ(open.buffer.windowEnd, open.buffer.fileSize);
}

// A window loaded without its index is cut as readForward cuts it and keeps
// the file's bytes; indexing it afterwards gives readForward's lines.
TEST(TextBufferTest, LoadingWithoutTheIndexCutsAsReadingDoes)
{
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t window;
    };
    // The first case cuts: 12 bytes reach into "three", so the window goes back to 10. The others
    // have no such cut to make, as there is no line feed to go back to, the file ends, or the
    // window ends exactly on a line.
    const Case cases[] = {
        {"incomplete last line", "one\r\ntwo\r\nthree", 12},
        {"no line feed at all", "a long line without an end", 8},
        {"tail at the end of the file", "one\ntwo", 64},
        {"ends in a line feed", "one\ntwo\n", 8},
    };
    TempDirectory directory;
    for (const auto& c : cases) {
        OpenBuffer loaded(directory, c.bytes, c.window);
        ASSERT_EQ(loaded.buffer.loadForward(0), 1) << c.name;
        EXPECT_EQ(loaded.buffer.lineCount, 0u) << c.name;
        // Compared before indexing, because the bytes are promised to be unchanged only until
        // then.
        EXPECT_EQ(std::string(loaded.buffer.data, loaded.buffer.length), c.bytes.substr(0, loaded.buffer.length));
        OpenBuffer read(directory, c.bytes, c.window);
        ASSERT_EQ(read.buffer.readForward(0), 1) << c.name;
        EXPECT_EQ(loaded.buffer.length, read.buffer.length) << c.name;
        EXPECT_EQ(loaded.buffer.windowEnd, read.buffer.windowEnd) << c.name;
        ASSERT_EQ(loaded.buffer.indexLines(TextBuffer::KeepTail), 1) << c.name;
        EXPECT_EQ(loaded.lines(), read.lines()) << c.name;
    }
}

// A loaded window indexed a line at a time from any line on gives the lines
// readForward gives from there, the tail included.
TEST(TextBufferTest, IndexingInPartsFromAnyLineGivesTheSameLines)
{
    // Brings together both kinds of line break, an empty line, a line of 100 characters and a tail
    // ending in a carriage return.
    const std::string text = "one\r\n\ttwo\n\n" + std::string(100, 'x') + "\r\nfive\r\ntail\r";
    TempDirectory directory;
    OpenBuffer read(directory, text);
    ASSERT_EQ(read.buffer.readForward(0), 1);
    const Lines all = read.lines();
    for (uint32_t first = 0; first < all.size(); ++first) {
        OpenBuffer parts(directory, text);
        ASSERT_EQ(parts.buffer.loadForward(0), 1);
        // Both buffers hold the file from offset 0, so a line start taken from the one is a valid
        // position in the other.
        ASSERT_TRUE(parts.buffer.indexFrom(read.buffer.lineStarts[first], TextBuffer::KeepTail));
        EXPECT_EQ(parts.buffer.lineCount, 0u);
        while (parts.buffer.indexedEnd < parts.buffer.length) {
            const uint32_t before = parts.buffer.lineCount;
            // Asking for the position where the index ends adds at least the line that starts
            // there. The check after it keeps the loop from running forever if no line were added.
            ASSERT_TRUE(parts.buffer.indexThrough(parts.buffer.indexedEnd));
            ASSERT_GT(parts.buffer.lineCount, before) << "each step indexes a line";
            const uint32_t last = parts.buffer.lineCount - 1;
            EXPECT_EQ(parts.buffer.lineLength(last), std::strlen(parts.buffer.lineText(last))) << "line " << last;
        }
        EXPECT_EQ(parts.lines(), Lines(all.begin() + first, all.end())) << "from line " << first;
    }
}

// Line lengths come from the index where the lines hold no NUL of their
// own; they must be those of strlen in every case.
TEST(TextBufferTest, LineLengthsAreThoseOfTheLineTexts)
{
    using namespace std::string_literals;
    // The s suffix keeps the characters after an embedded NUL. For "nul\0inside" the length must
    // be 3, where strlen stops, although the line goes on in the file.
    const std::string texts[] = {"one\r\ntwo\n\nfour\r\n\r\nsix", "a\rb\r\nc\r\r\nd", "nul\0inside\r\nnext\n"s,
        std::string(70, 'x') + "\r\n" + std::string(20, 'y') + "\n", std::string(80, 'z') + "\0after\r\nnext\n"s};
    TempDirectory directory;
    for (const std::string& text : texts) {
        // With 16 bytes the longer lines come in pieces and the windows end inside lines. The
        // large window holds each text whole.
        for (uint32_t window : {16u, Window}) {
            OpenBuffer open(directory, text, window);
            for (int read = open.buffer.readForward(0); read; read = open.buffer.readForward(TextBuffer::ContinueOffset))
                for (uint32_t line = 0; line < open.buffer.lineCount; ++line)
                    EXPECT_EQ(open.buffer.lineLength(line), std::strlen(open.buffer.lineText(line)))
                        << "line " << line << " at " << open.buffer.windowStart << " window " << window;
        }
    }
}

TEST(TextBufferTest, ExactlyOneWindowEndingInALineFeed)
{
    // The file fills the window to the last byte and ends in a line feed, so there is no partial
    // line to cut, and no second window follows.
    std::string bytes(Window - 1, 'y');
    bytes += '\n';
    TempDirectory directory;
    OpenBuffer open(directory, bytes);
    ASSERT_EQ(open.buffer.readForward(0), 1);
    EXPECT_EQ(open.buffer.lineCount, 1u);
    EXPECT_EQ(open.buffer.windowEnd, Window);
    EXPECT_EQ(open.buffer.windowEnd, open.buffer.fileSize);
}

TEST(TextBufferTest, LineLongerThanTheWindowIsReadInPieces)
{
    // After "before" the line is read as pieces of 65536, 65536 and 100 characters, the last of
    // them sharing its window with "after".
    std::string longLine(2 * Window + 100, 'L');
    std::string bytes = "before\n" + longLine + "\nafter\n";
    TempDirectory directory;
    OpenBuffer open(directory, bytes);
    ASSERT_EQ(open.buffer.readForward(0), 1);
    // The first window is cut back to the only line feed in it, so the long line starts with a
    // window of its own.
    EXPECT_EQ(open.lines(), (Lines{"before"}));

    std::string joined;
    int pieces = 0;
    while (open.buffer.readForward(TextBuffer::ContinueOffset) && open.buffer.lineText(0)[0] == 'L') {
        joined += open.buffer.lineText(0);
        ++pieces;
        // Leaves the loop while the window with the end of the long line is still loaded, for the
        // last check needs "after" from it.
        if (open.buffer.lineCount > 1)
            break;
    }
    EXPECT_EQ(pieces, 3);
    EXPECT_EQ(joined, longLine);
    EXPECT_EQ(open.buffer.lineText(open.buffer.lineCount - 1), std::string("after"));
}

TEST(TextBufferTest, ContinuedForwardReadsVisitEveryLineOnce)
{
    // Small windows make many boundaries; every line must come out whole and in order.
    std::string bytes;
    Lines expected;
    for (int i = 0; i < 400; ++i) {
        // Lengths change with i, and every third line ends in a bare line feed, so window ends
        // fall at many different places. The longest line is 51 bytes and fits easily into 256.
        std::string line = "ENTRY" + std::to_string(i) + ".ZIP " + std::string(size_t(i % 37), 'd');
        expected.push_back(line);
        bytes += line + (i % 3 ? "\r\n" : "\n");
    }
    bytes += "tail";
    expected.push_back("tail");
    TempDirectory directory;
    OpenBuffer open(directory, bytes, 256);
    Lines seen;
    std::vector<uint32_t> offsets;
    for (int ok = open.buffer.readForward(0); ok; ok = open.buffer.readForward(TextBuffer::ContinueOffset)) {
        for (uint32_t i = 0; i < open.buffer.lineCount; ++i) {
            seen.emplace_back(open.buffer.lineText(i));
            offsets.push_back(open.buffer.lineOffset(i));
        }
    }
    EXPECT_EQ(seen, expected);
    // Offsets are checked against the original bytes, which shows that they stay right across
    // windows and both kinds of line break.
    for (size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(bytes.compare(offsets[i], expected[i].size(), expected[i]), 0) << "line " << i;
}

TEST(TextBufferTest, ReadBackward)
{
    // 1000 lines of 100 bytes: line k starts at 100 * k.
    std::string bytes;
    for (int k = 0; k < 1000; ++k) {
        char line[101];
        // 5 digits, 93 zeros and the line break make 100 bytes, and the array has one more for the
        // NUL.
        std::snprintf(line, sizeof line, "%05d%093d\r\n", k, 0);
        bytes += line;
    }
    TempDirectory directory;
    OpenBuffer open(directory, bytes);
    TextBuffer& buffer = open.buffer;

    struct Case {
        uint32_t end;
        uint32_t windowStart;
        uint32_t firstOffset;
        uint32_t lineCount;
    };
    const Case cases[] = {
        {5000, 0, 0, 50},                 // below the window: from the file's first line
        {65500, 0, 0, 655},               // just below 65536
        {65536, 0, 0, 655},               // at 65536 the window starts at 0 and holds a partial last line
        {65600, 64, 100, 655},            // beyond: from the first line after e - 65536
        {100000, 34464, 34500, 655},      // a window starting inside a line skips it
        {100000 - 36, 34428, 34500, 654}, // not a line start: the window's end is cut
    };
    for (const auto& c : cases) {
        ASSERT_EQ(buffer.readBackward(c.end), 1) << c.end;
        EXPECT_EQ(buffer.windowStart, c.windowStart) << c.end;
        EXPECT_EQ(buffer.lineOffset(0), c.firstOffset) << c.end;
        EXPECT_EQ(buffer.lineCount, c.lineCount) << c.end;
        // The window's end stays at the requested offset even when a partial last line was cut
        // from the index.
        EXPECT_EQ(buffer.windowEnd, c.end) << c.end;
    }

    ASSERT_EQ(buffer.readBackward(buffer.fileSize), 1);
    EXPECT_EQ(buffer.lineText(buffer.lineCount - 1), bytes.substr(99900, 98));
    uint32_t before = buffer.windowStart;
    // Going backward, ContinueOffset means up to the start of the current window.
    ASSERT_EQ(buffer.readBackward(TextBuffer::ContinueOffset), 1);
    EXPECT_EQ(buffer.windowEnd, before);
    EXPECT_EQ(before, 34464u);
    EXPECT_EQ(buffer.lineOffset(buffer.lineCount - 1), 34300u) << "the partial line before 34464 is cut";
}

TEST(TextBufferTest, ReadBackwardKeepsTheUnterminatedTail)
{
    TempDirectory directory;
    OpenBuffer open(directory, "one\ntwo\ntail");
    // At the end of the file an unterminated line counts as whole, while at another offset it
    // would be cut.
    ASSERT_EQ(open.buffer.readBackward(open.buffer.fileSize), 1);
    EXPECT_EQ(open.lines(), (Lines{"one", "two", "tail"}));
}

TEST(TextBufferTest, LineIndexGrowsBy512Entries)
{
    struct Case {
        size_t lines;
        uint32_t capacity;
    };
    const Case cases[] = {{1, 512}, {512, 512}, {513, 1024}, {1024, 1024}, {1025, 1536}};
    TempDirectory directory;
    for (const auto& c : cases) {
        // A file of bare line feeds has as many lines as bytes, so the count can be set exactly to
        // either side of a step.
        OpenBuffer open(directory, std::string(c.lines, '\n'));
        ASSERT_EQ(open.buffer.readForward(0), 1);
        EXPECT_EQ(open.buffer.lineCount, c.lines);
        EXPECT_EQ(open.buffer.lineCapacity, c.capacity) << c.lines;
        // Starting at the last byte leaves a single line to index, so the capacity is not carried
        // over from the larger read.
        ASSERT_EQ(open.buffer.readForward(uint32_t(c.lines) - 1), 1);
        EXPECT_EQ(open.buffer.lineCapacity, 512u) << "the index returns to 512 entries at each read";
    }
}

} // namespace
