#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

// One window of a list file, split in place into NUL-terminated lines. Lists
// can be far larger than memory, so a file is walked window by window; a
// line's lasting identity is its file offset, line numbers only hold within
// the window currently loaded.
//
// Two cases the window alone cannot hold are settled here: a window without
// any line feed (a line longer than the window) is taken whole as one piece of
// that line, so reading forward always makes progress; and the unterminated
// tail at the end of the file is indexed as the last line. `data` holds one
// spare byte beyond the window for the terminator of such a line.
class TextBuffer {
public:
    // indexLines modes.
    static constexpr uint32_t SkipFirstLine = 1; // the window begins inside a line
    static constexpr uint32_t KeepTail = 2;      // the window ends at the end of the file

    static constexpr uint32_t IndexGrowth = 512;
    static constexpr uint32_t ContinueOffset = 0xFFFFFFFF;

    explicit TextBuffer(uint32_t windowSize);
    ~TextBuffer();
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    void updateFileSize();
    int readForward(uint32_t offset);
    int readBackward(uint32_t endOffset);
    int indexLines(uint32_t mode);

    // readForward without the line index: `data` holds the window's bytes
    // as in the file, `length` is cut as readForward cuts it, and no line is
    // indexed yet (`lineCount` 0). A search that looks at the bytes first
    // indexes only the lines it needs, a few at a time.
    int loadForward(uint32_t offset);
    // Starts the index anew at the line that begins at `start` (its line 0);
    // the bytes from there on must be as in the file. Indexes no line yet.
    bool indexFrom(uint32_t start, uint32_t mode);
    // Indexes further lines until the one that holds data offset `through`,
    // at least one while any is left; false only when memory ran out. The
    // lines indexed end at `indexedEnd`; bytes after it are as in the file.
    bool indexThrough(uint32_t through);

    char* lineText(uint32_t line) const { return data + lineStarts[line]; }
    uint32_t lineOffset(uint32_t line) const { return windowStart + lineStarts[line]; }
    // The length of a line's text, as strlen gives it. Without NUL bytes of
    // its own a line ends where the next one (or the indexed part) begins,
    // less its line feed and a carriage return before it; a tail has no line
    // feed of its own.
    uint32_t lineLength(uint32_t line) const
    {
        const bool last = line + 1 >= lineCount;
        if (linesHoldNul || (last && indexedEnd > completeEnd))
            return uint32_t(std::strlen(lineText(line)));
        const uint32_t start = lineStarts[line];
        const uint32_t end = (last ? indexedEnd : lineStarts[line + 1]) - 1;
        return end - start - (end > start && data[end - 1] == '\0' ? 1 : 0);
    }
    uint32_t findLine(uint32_t dataOffset) const;

    char* data = nullptr;
    uint32_t* lineStarts = nullptr;
    uint32_t windowSize;
    uint32_t length = 0;
    uint32_t lineCount = 0;
    std::FILE* file = nullptr;
    uint32_t fileSize = 0;
    uint32_t windowStart = 0;
    uint32_t windowEnd = 0;
    uint32_t lineCapacity = 0;
    uint32_t indexedEnd = 0;

private:
    bool allocateData();
    uint32_t readWindow(uint32_t count);
    bool resizeIndex(uint32_t entries);
    bool appendLine(uint32_t start);
    bool endLine(uint32_t feed, uint32_t& start);

    uint32_t completeEnd = 0; // where the last line ended by a line feed ends
    bool skipFirst = false;
    bool linesHoldNul = true; // a NUL byte of the file's own within the indexed lines
};
