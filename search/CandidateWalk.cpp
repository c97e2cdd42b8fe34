#include "search/CandidateWalk.h"

#include "filelists/FileListDocument.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t none = UINT32_MAX;

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

} // namespace

CandidateWalk::CandidateWalk(FileListDocument& document, const RequiredLiteral& literal, const std::atomic<bool>& stop)
    : document(document), literal(literal), search(literal.text.data(), literal.text.size(), literal.caseSensitive),
      stop(stop)
{
}

CandidateWalk::CandidateWalk(FileListDocument& document, const RequiredLiteral& literal, const std::atomic<bool>& stop,
    uint32_t begin, uint32_t end, std::atomic<uint64_t>* searched)
    : document(document), literal(literal), search(literal.text.data(), literal.text.size(), literal.caseSensitive),
      stop(stop), begin(begin), end(end), searched(searched), counted(begin)
{
}

uint32_t CandidateWalk::next(char* entryText, uint32_t& entryOffset)
{
    const uint32_t nameLength = ended ? 0 : nextInRange(entryText, entryOffset);
    if (nameLength == 0 || entryOffset >= end) {
        ended = true;
        countSearched();
        return 0;
    }
    countSearched();
    return nameLength;
}

// The windows read so far, up to the end of the range; at the end the whole range.
void CandidateWalk::countSearched()
{
    const uint32_t reached = std::min(ended ? document.buffer.fileSize : document.buffer.windowStart, end);
    if (searched && reached > counted) {
        searched->fetch_add(reached - counted, std::memory_order_relaxed);
        counted = reached;
    }
}

uint32_t CandidateWalk::nextInRange(char* entryText, uint32_t& entryOffset)
{
    if (!literal.empty())
        return nextWithLiteral(entryText, entryOffset);
    if (!started) {
        started = true;
        document.buffer.readForward(begin);
    }
    uint32_t nextLine = 0;
    const uint32_t nameLength = document.nextEntry(line, entryText, nextLine, entryOffset);
    line = nextLine;
    return nameLength;
}

// Each pass looks for the literal from where the walk stands to the end of
// the window. A hit inside an entry gives that entry; a hit elsewhere is
// passed over; without one the walk moves to the next window. Lines are
// indexed only from an entry that is given on; the rest of a window stays
// as in the file.
uint32_t CandidateWalk::nextWithLiteral(char* entryText, uint32_t& entryOffset)
{
    TextBuffer& buffer = document.buffer;
    if (!started) {
        started = true;
        ended = !buffer.loadForward(begin);
    }
    // A window from the end of the range on holds no entry of the range.
    while (!ended && buffer.windowStart < end) {
        const char* hit = search.find(buffer.data + from, buffer.length - from);
        if (!hit) {
            uint32_t entryLine = 0;
            ended = !moveOn(entryLine);
            if (entryLine != none) {
                lastHit = none;
                return entryFrom(entryLine, entryText, entryOffset);
            }
            continue;
        }
        const uint32_t hitOffset = uint32_t(hit - buffer.data);
        const uint32_t entryLine = hitOffset < buffer.indexedEnd ? entryAround(lineHolding(hitOffset)) : rawEntry(hitOffset);
        if (entryLine != none) {
            lastHit = buffer.windowStart + hitOffset;
            return entryFrom(entryLine, entryText, entryOffset);
        }
    }
    return 0;
}

// The line that holds an offset among the indexed lines from where the walk stands.
uint32_t CandidateWalk::lineHolding(uint32_t dataOffset) const
{
    const uint32_t* starts = document.buffer.lineStarts;
    return uint32_t(std::upper_bound(starts + line, starts + document.buffer.lineCount, dataOffset) - starts) - 1;
}

// The entry line of the entry that an indexed line belongs to, as nextEntry
// walking from where the walk stands would gather it: back over
// continuation lines to a line that begins without a blank. None when that
// line is no entry line, or when the walk stands among lines it skips; the
// walk then goes on after the line.
uint32_t CandidateWalk::entryAround(uint32_t hitLine)
{
    const TextBuffer& buffer = document.buffer;
    for (uint32_t candidate = hitLine;; --candidate) {
        const char* text = buffer.lineText(candidate);
        if (!isBlank(*text)) {
            if (FileListDocument::entryNameLength(text, buffer.lineLength(candidate)) != 0)
                return candidate;
            break;
        }
        if (candidate == line)
            break;
    }
    standAtLine(hitLine + 1);
    return none;
}

// The same for a hit in the part of the window not yet indexed: back over
// its continuation lines there, and on into the indexed lines when they
// reach that far. An entry line found there is indexed from on.
uint32_t CandidateWalk::rawEntry(uint32_t hitOffset)
{
    TextBuffer& buffer = document.buffer;
    const auto* feed = static_cast<const char*>(std::memchr(buffer.data + hitOffset, '\n', buffer.length - hitOffset));
    const uint32_t hitLineEnd = feed ? uint32_t(feed - buffer.data) + 1 : buffer.length;
    const uint32_t start = lastUnindentedRawLine(hitLineEnd);
    if (start == none && from < buffer.indexedEnd && buffer.lineCount > 0) {
        const uint32_t entryLine = entryAround(buffer.lineCount - 1);
        if (entryLine != none)
            return entryLine;
    } else if (start != none && FileListDocument::entryNameLength(buffer.data + start, rawLineLength(start)) != 0) {
        if (!buffer.indexFrom(start, TextBuffer::KeepTail)) {
            ended = true;
            return none;
        }
        line = 0;
        from = start;
        return 0;
    }
    line = buffer.lineCount;
    from = hitLineEnd;
    return none;
}

// The length of the text of a line not yet indexed, as the index would give it.
uint32_t CandidateWalk::rawLineLength(uint32_t start) const
{
    const TextBuffer& buffer = document.buffer;
    const auto* feed = static_cast<const char*>(std::memchr(buffer.data + start, '\n', buffer.length - start));
    uint32_t length = feed ? uint32_t(feed - buffer.data) - start : buffer.length - start;
    if (feed && length > 0 && buffer.data[start + length - 1] == '\r')
        --length;
    return uint32_t(strnlen(buffer.data + start, length));
}

// The start of the last line of the part not yet indexed, from where the
// walk stands up to `end`, that begins with neither a space nor a tab; none
// when there is none. Every entry before such a line ends before it.
uint32_t CandidateWalk::lastUnindentedRawLine(uint32_t end) const
{
    const TextBuffer& buffer = document.buffer;
    const uint32_t rawFrom = std::max(from, buffer.indexedEnd);
    while (end > rawFrom) {
        const auto* feed = static_cast<const char*>(memrchr(buffer.data + rawFrom, '\n', end - 1 - rawFrom));
        const uint32_t start = feed ? uint32_t(feed - buffer.data) + 1 : rawFrom;
        if (!isBlank(buffer.data[start]))
            return start;
        end = start;
    }
    return none;
}

// The same over the whole rest of the window, the indexed lines included.
uint32_t CandidateWalk::lastUnindentedLine() const
{
    const TextBuffer& buffer = document.buffer;
    const uint32_t raw = lastUnindentedRawLine(buffer.length);
    if (raw != none || from >= buffer.indexedEnd)
        return raw;
    for (uint32_t candidate = buffer.lineCount; candidate > line; --candidate)
        if (!isBlank(*buffer.lineText(candidate - 1)))
            return buffer.lineStarts[candidate - 1];
    return none;
}

// The rest of the window holds no hit: on to the next window, which begins
// with the last line an entry may go on from. When that is the window's
// first line the window is that entry's alone (or a piece of an over-long
// line): the entry, if it is one, goes to the caller whole instead
// (`entryLine`, else none).
bool CandidateWalk::moveOn(uint32_t& entryLine)
{
    entryLine = none;
    countSearched();
    if (stop.load(std::memory_order_relaxed))
        return false;
    TextBuffer& buffer = document.buffer;
    const uint32_t restart = lastUnindentedLine();
    if (restart == 0) {
        // The walk stands at the window's start: its first line is indexed, or nothing is.
        if (buffer.indexedEnd == 0 && !(buffer.indexFrom(0, TextBuffer::KeepTail) && buffer.indexThrough(0)))
            return false;
        line = 0;
        if (FileListDocument::entryNameLength(buffer.lineText(0), buffer.lineLength(0)) != 0) {
            entryLine = 0;
            return true;
        }
    }
    if (!buffer.loadForward(restart != none && restart > 0 ? buffer.windowStart + restart : TextBuffer::ContinueOffset))
        return false;
    line = 0;
    from = 0;
    return true;
}

void CandidateWalk::standAtLine(uint32_t next)
{
    // A window that could not be read has no length: the walk is at its end.
    const TextBuffer& buffer = document.buffer;
    line = next;
    from = line < buffer.lineCount ? buffer.lineStarts[line] : std::min(buffer.indexedEnd, buffer.length);
}

uint32_t CandidateWalk::entryFrom(uint32_t entryLine, char* entryText, uint32_t& entryOffset)
{
    uint32_t nextLine = 0;
    const uint32_t nameLength = document.nextEntry(entryLine, entryText, nextLine, entryOffset);
    standAtLine(nextLine);
    return nameLength;
}
