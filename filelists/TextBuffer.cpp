#include "filelists/TextBuffer.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    return loadForward(offset) && indexThrough(length);
}

int TextBuffer::loadForward(uint32_t offset)
{
    windowStart = offset == ContinueOffset ? windowEnd : offset;
    if (!allocateData())
        return 0;
    uint32_t count = readWindow(windowSize);
    if (count == 0)
        return 0;
    // A full window ends inside the file: its incomplete last line is read
    // again by the next window. A short read reached the end of the file,
    // whose unterminated tail is the last line.
    if (count == windowSize)
        if (const auto* lastFeed = static_cast<const char*>(memrchr(data, '\n', count)))
            length = uint32_t(lastFeed - data) + 1;
    windowEnd = windowStart + length;
    return indexFrom(0, KeepTail) ? 1 : 0;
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
    return indexFrom(0, mode) && indexThrough(length) ? 1 : 0;
}

bool TextBuffer::indexFrom(uint32_t start, uint32_t mode)
{
    if (!resizeIndex(IndexGrowth))
        return false;
    lineCount = 0;
    linesHoldNul = false;
    indexedEnd = start;
    skipFirst = mode & SkipFirstLine;
    const auto* lastFeed = static_cast<const char*>(memrchr(data + start, '\n', length - start));
    completeEnd = lastFeed ? uint32_t(lastFeed - data) + 1 : start;
    // The window ends inside a line: at the end of the file that tail is a
    // line of its own, and so is a window without any line feed (a piece of
    // an over-long line); otherwise the next window reads it again.
    if (lastFeed && !(mode & KeepTail))
        length = completeEnd;
    return true;
}

bool TextBuffer::indexThrough(uint32_t through)
{
    uint32_t start = indexedEnd;
    uint32_t position = indexedEnd;
    bool nul = linesHoldNul;
#if defined(__SSE2__)
    // Sixty-four bytes at a time: a mask of their line feeds, and whether
    // any is a NUL (looked at before the line ends are overwritten).
    const __m128i feeds = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    __m128i nuls = zero;
    for (; position + 64 <= completeEnd && start <= through; position += 64) {
        uint64_t mask = 0;
        for (int block = 0; block < 4; ++block) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position + 16 * block));
            nuls = _mm_or_si128(nuls, _mm_cmpeq_epi8(bytes, zero));
            mask |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feeds)))) << (16 * block);
        }
        for (; mask; mask &= mask - 1)
            if (!endLine(position + uint32_t(__builtin_ctzll(mask)), start))
                return false;
    }
    nul = nul || _mm_movemask_epi8(nuls) != 0;
#endif
    for (; position < completeEnd && start <= through; ++position) {
        nul = nul || data[position] == '\0';
        if (data[position] == '\n' && !endLine(position, start))
            return false;
    }
    linesHoldNul = nul;
    indexedEnd = start;
    if (indexedEnd == completeEnd && completeEnd < length) {
        data[length] = '\0';
        indexedEnd = length;
        return appendLine(completeEnd);
    }
    return true;
}

// Terminates the line whose line feed is at `feed` (and a carriage return
// before it) and indexes it, unless it is the first line to be skipped.
inline bool TextBuffer::endLine(uint32_t feed, uint32_t& start)
{
    data[feed] = '\0';
    if (feed > 0 && data[feed - 1] == '\r')
        data[feed - 1] = '\0';
    const uint32_t line = start;
    start = feed + 1;
    if (skipFirst) {
        skipFirst = false;
        return true;
    }
    return appendLine(line);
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
