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

uint32_t CandidateWalk::next(char* entryText, uint32_t& entryOffset)
{
    if (!literal.empty())
        return nextWithLiteral(entryText, entryOffset);
    if (!started) {
        started = true;
        document.buffer.readForward(0);
    }
    uint32_t nextLine = 0;
    const uint32_t nameLength = document.nextEntry(line, entryText, nextLine, entryOffset);
    line = nextLine;
    return nameLength;
}

// Each pass looks for the literal from where the walk stands to the end of
// the window. A hit inside an entry gives that entry; a hit elsewhere is
// passed over; without one the walk moves to the next window.
uint32_t CandidateWalk::nextWithLiteral(char* entryText, uint32_t& entryOffset)
{
    TextBuffer& buffer = document.buffer;
    if (!started) {
        started = true;
        ended = !buffer.loadForward(0);
    }
    while (!ended) {
        const char* hit = search.find(buffer.data + from, buffer.length - from);
        if (!hit) {
            bool entryAtStart = false;
            ended = !moveOn(entryAtStart);
            if (entryAtStart)
                return entryFrom(0, entryText, entryOffset);
            continue;
        }
        if (!indexed && !indexWindow())
            break;
        const uint32_t hitLine = lineHolding(uint32_t(hit - buffer.data));
        uint32_t entryLine = 0;
        if (entryAround(hitLine, entryLine))
            return entryFrom(entryLine, entryText, entryOffset);
        line = hitLine + 1;
        from = line < buffer.lineCount ? buffer.lineStarts[line] : buffer.length;
    }
    ended = true;
    return 0;
}

bool CandidateWalk::indexWindow()
{
    // A window is loaded unindexed only to be walked from its start.
    if (!document.buffer.indexLines(TextBuffer::KeepTail))
        return false;
    indexed = true;
    line = 0;
    from = 0;
    return true;
}

// The line that holds an offset at or after where the walk stands.
uint32_t CandidateWalk::lineHolding(uint32_t dataOffset) const
{
    const uint32_t* starts = document.buffer.lineStarts;
    return uint32_t(std::upper_bound(starts + line, starts + document.buffer.lineCount, dataOffset) - starts) - 1;
}

// The entry line of the entry that a line belongs to, as nextEntry walking
// from where the walk stands would gather it: back over continuation lines
// to a line that begins without a blank. None when that line is no entry
// line, or when the walk stands among lines it skips.
bool CandidateWalk::entryAround(uint32_t hitLine, uint32_t& entryLine) const
{
    const TextBuffer& buffer = document.buffer;
    for (uint32_t candidate = hitLine;; --candidate) {
        const char* text = buffer.lineText(candidate);
        if (!isBlank(*text)) {
            entryLine = candidate;
            return FileListDocument::entryNameLength(text, buffer.lineLength(candidate)) != 0;
        }
        if (candidate == line)
            return false;
    }
}

// The start of the last line from where the walk stands on that begins with
// neither a space nor a tab, or none.
// Every entry before such a line ends before it, so a walk may begin anew
// there; an entry line there may go on in the next window.
uint32_t CandidateWalk::lastUnindentedStart() const
{
    const TextBuffer& buffer = document.buffer;
    if (indexed) {
        for (uint32_t candidate = buffer.lineCount; candidate > line; --candidate)
            if (!isBlank(*buffer.lineText(candidate - 1)))
                return buffer.lineStarts[candidate - 1];
        return none;
    }
    for (uint32_t end = buffer.length; end > from;) {
        const auto* feed = static_cast<const char*>(memrchr(buffer.data + from, '\n', end - 1 - from));
        const uint32_t start = feed ? uint32_t(feed - buffer.data) + 1 : from;
        if (!isBlank(buffer.data[start]))
            return start;
        end = start;
    }
    return none;
}

// The rest of the window holds no hit: on to the next window, which begins
// with the last line an entry may go on from. When that is the window's
// first line the window is that entry's alone (or a piece of an over-long
// line): the entry, if it is one, goes to the caller whole instead.
bool CandidateWalk::moveOn(bool& entryAtStart)
{
    if (stop.load(std::memory_order_relaxed))
        return false;
    TextBuffer& buffer = document.buffer;
    const uint32_t restart = lastUnindentedStart();
    if (restart == 0) {
        if (!indexed && !indexWindow())
            return false;
        entryAtStart = FileListDocument::entryNameLength(buffer.lineText(0), buffer.lineLength(0)) != 0;
        if (entryAtStart)
            return true;
    }
    if (!buffer.loadForward(restart != none && restart > 0 ? buffer.windowStart + restart : TextBuffer::ContinueOffset))
        return false;
    indexed = false;
    line = 0;
    from = 0;
    return true;
}

uint32_t CandidateWalk::entryFrom(uint32_t entryLine, char* entryText, uint32_t& entryOffset)
{
    uint32_t nextLine = 0;
    const uint32_t nameLength = document.nextEntry(entryLine, entryText, nextLine, entryOffset);
    // nextEntry indexes every window it moves on to.
    const TextBuffer& buffer = document.buffer;
    line = nextLine;
    from = line < buffer.lineCount ? buffer.lineStarts[line] : buffer.length;
    return nameLength;
}
