#pragma once

#include "search/LiteralSearch.h"
#include "search/RequiredLiteral.h"

#include <atomic>
#include <cstdint>

class FileListDocument;

// The entries of a list that a search must evaluate, in list order: every
// entry, or, when the expression has a literal that every match contains,
// the entries whose text may hold it. Those it passes over are exactly the
// entries that lack the literal, so the search finds what evaluating every
// entry finds. Only the lines of the entries it gives are split and indexed;
// a window without the literal is read and looked through, nothing more.
class CandidateWalk {
public:
    // Reads the document from its first window on; `stop` ends the walk
    // early. The literal is not copied.
    CandidateWalk(FileListDocument& document, const RequiredLiteral& literal, const std::atomic<bool>& stop);
    // Only the entries whose entry line begins in [begin, end): `begin` must
    // be the start of a line that begins with neither a space nor a tab (or
    // 0), and so must `end` (or the end of the file), so that the entries
    // are those the walk from the start gives there. Every window read adds
    // its bytes to `searched` when it is given.
    CandidateWalk(FileListDocument& document, const RequiredLiteral& literal, const std::atomic<bool>& stop,
        uint32_t begin, uint32_t end, std::atomic<uint64_t>* searched = nullptr);

    // As nextEntry: the next candidate's name length, 0 when none is left;
    // its text in `entryText` (the document's entryLength long) and its offset.
    uint32_t next(char* entryText, uint32_t& entryOffset);
    // The file offset at which the walk found the literal within the line
    // of the entry it gave last; UINT32_MAX when it gave it without.
    uint32_t literalOffset() const { return lastHit; }

private:
    uint32_t nextInRange(char* entryText, uint32_t& entryOffset);
    void countSearched();
    uint32_t nextWithLiteral(char* entryText, uint32_t& entryOffset);
    uint32_t lineHolding(uint32_t dataOffset) const;
    uint32_t entryAround(uint32_t hitLine);
    uint32_t rawEntry(uint32_t hitOffset);
    uint32_t rawLineLength(uint32_t start) const;
    uint32_t lastUnindentedRawLine(uint32_t end) const;
    uint32_t lastUnindentedLine() const;
    bool moveOn(uint32_t& entryLine);
    void standAtLine(uint32_t next);
    uint32_t entryFrom(uint32_t entryLine, char* entryText, uint32_t& entryOffset);

    FileListDocument& document;
    const RequiredLiteral& literal;
    LiteralSearch search;
    const std::atomic<bool>& stop;
    const uint32_t begin = 0;
    const uint32_t end = UINT32_MAX;
    std::atomic<uint64_t>* searched = nullptr;
    uint32_t counted = 0; // the offset up to which `searched` was told
    bool started = false;
    bool ended = false;
    uint32_t line = 0; // where the walk goes on among the indexed lines (lineCount: beyond them)
    uint32_t from = 0; // where the walk goes on, as an offset within the window
    uint32_t lastHit = UINT32_MAX; // literalOffset
};
