#include "filelists/TextBuffer.h"

#include <cstdlib>
#include <cstring>

namespace {

// Offsets are 32-bit and all bits set means "continue": nothing beyond this
// offset of a file is read.
constexpr uint32_t LastReadableOffset = 0xFFFFFFFE;

} // namespace

TextBuffer::TextBuffer(uint32_t windowSize) : windowSize(windowSize)
{
    allocateData();
}

TextBuffer::~TextBuffer()
{
    std::free(data);
    std::free(lineStarts);
}

void TextBuffer::updateFileSize()
{
    std::fseek(file, 0, SEEK_END);
    long end = std::ftell(file);
    fileSize = end < 0 ? 0 : end > long(LastReadableOffset) ? LastReadableOffset : uint32_t(end);
    std::fseek(file, 0, SEEK_SET);
}

int TextBuffer::readForward(uint32_t offset)
{
    windowStart = offset == ContinueOffset ? windowEnd : offset;
    if (!allocateData())
        return 0;
    uint32_t count = readWindow(windowSize);
    if (count == 0)
        return 0;
    // A short read reached the end of the file: its unterminated tail is the last line.
    if (!indexLines(count < windowSize ? KeepTail : 0))
        return 0;
    windowEnd = windowStart + length;
    return 1;
}

int TextBuffer::readBackward(uint32_t endOffset)
{
    if (endOffset == ContinueOffset)
        endOffset = windowStart;
    windowStart = endOffset < windowSize ? 0 : endOffset - windowSize;
    if (!allocateData())
        return 0;
    uint32_t count = readWindow(endOffset - windowStart);
    if (count == 0)
        return 0;
    uint32_t mode = windowStart != 0 ? SkipFirstLine : 0;
    if (windowStart + count >= fileSize)
        mode |= KeepTail;
    int result = indexLines(mode);
    windowEnd = windowStart + count;
    return result;
}

int TextBuffer::indexLines(uint32_t mode)
{
    if (!resizeIndex(IndexGrowth))
        return 0;
    lineCount = 0;
    bool skipFirst = mode & SkipFirstLine;
    bool sawLineFeed = false;
    char* end = data + length;
    char* lineStart = data;
    while (lineStart < end) {
        auto* feed = static_cast<char*>(std::memchr(lineStart, '\n', size_t(end - lineStart)));
        if (!feed)
            break;
        sawLineFeed = true;
        *feed = '\0';
        if (feed > data && feed[-1] == '\r')
            feed[-1] = '\0';
        if (skipFirst)
            skipFirst = false;
        else if (!appendLine(uint32_t(lineStart - data)))
            return 0;
        lineStart = feed + 1;
    }
    if (lineStart == end)
        return 1;
    // The window ends inside a line. Without any line feed the window is a
    // piece of an over-long line and is taken whole; at the end of the file
    // the tail is a line of its own; otherwise the next window reads it again.
    if (!sawLineFeed || (mode & KeepTail)) {
        data[length] = '\0';
        return appendLine(sawLineFeed ? uint32_t(lineStart - data) : 0) ? 1 : 0;
    }
    length = uint32_t(lineStart - data);
    return 1;
}

uint32_t TextBuffer::findLine(uint32_t dataOffset) const
{
    uint32_t line = 0;
    while (line < lineCount && lineStarts[line] < dataOffset)
        ++line;
    return line;
}

bool TextBuffer::allocateData()
{
    if (!data)
        data = static_cast<char*>(std::malloc(size_t(windowSize) + 1));
    return data != nullptr;
}

uint32_t TextBuffer::readWindow(uint32_t count)
{
    length = 0;
    if (!file || windowStart >= LastReadableOffset)
        return 0;
    if (count > LastReadableOffset - windowStart)
        count = LastReadableOffset - windowStart;
    if (std::fseek(file, long(windowStart), SEEK_SET) != 0)
        return 0;
    length = uint32_t(std::fread(data, 1, count, file));
    return length;
}

bool TextBuffer::resizeIndex(uint32_t entries)
{
    if (entries == lineCapacity)
        return true;
    void* resized = std::realloc(lineStarts, size_t(entries) * sizeof *lineStarts);
    if (!resized)
        return false;
    lineStarts = static_cast<uint32_t*>(resized);
    lineCapacity = entries;
    return true;
}

bool TextBuffer::appendLine(uint32_t start)
{
    if (lineCount == lineCapacity && !resizeIndex(lineCount + IndexGrowth))
        return false;
    lineStarts[lineCount++] = start;
    return true;
}
