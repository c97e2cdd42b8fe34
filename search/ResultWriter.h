#pragma once

#include "base/OwnedList.h"
#include "search/ResultChunk.h"
#include "search/ResultText.h"
#include "base/Failure.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class AreaMark;
class FileListDef;
class FileListDocument;
class ResultSection;

// The result text of a search and its index, written list by list in the
// catalogue's order: per list (or per source list of a result file) a
// framed heading before its first match, the area lines where the area
// changes, the matching entries, a count line; the trailer at the end.
class ResultWriter {
public:
    // The matches of one section: a list's, or a source list's of a result
    // file searched again.
    struct SectionCount {
        std::string node;
        std::string listFile;
        int matches;
    };

    ResultWriter() = default;
    ~ResultWriter();
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    // New temporary files in the list directory; the failure to tell when
    // they cannot be made.
    Failure create(const char* listDirectory, uint64_t diskReserve);
    // Before create: no files at all, only the sections' counts.
    void countOnly() { counting = true; }
    // Every section closed so far, in the result's order.
    const std::vector<SectionCount>& sectionCounts() const { return counts; }

    // The list whose matches follow; it stays open until endList.
    void beginList(const FileListDocument& document);
    // Matches of the list, in list order, as a search of its parts found them.
    void write(const ResultChunk& chunk);
    // The list's count line and index section; the list's matches.
    int endList();
    // The matches of the list so far.
    int listMatches() const { return walk.listMatches; }

    // A block could not be written or would not fit on the disk.
    bool failed() const { return text.fault() != ResultText::Fault::None; }
    Failure failure() const;
    // Trailer and index; the failure to tell when either could not be written
    // whole (both files are then gone).
    Failure finish();
    // Closes both and deletes them.
    void discard();

    const std::string& textPath() const { return textName; }
    const std::string& indexPath() const { return indexName; }
    void deleteFiles() const;

private:
    struct ListWalk {
        const FileListDocument* document = nullptr;
        AreaMark* area = nullptr;         // the current area; the first one to begin with
        ResultSection* source = nullptr;  // a result file's current source section; none for a list
        const FileListDef* owner = nullptr; // whose heading the section has
        bool sectionOpen = false;         // its heading is written
        uint64_t sectionStart = 0;
        int sectionMatches = 0;
        int listMatches = 0;
        const AreaMark* areaWritten = nullptr; // the last area line of the section
    };

    void writeMatch(const char* entry, uint32_t length, uint32_t offset);
    void openSection();
    void closeSection();
    void writeAreaLine(const AreaMark& area);
    void writeRun();

    ResultText text;
    std::FILE* indexFile = nullptr;
    OwnedList<ResultSection> index;
    std::string textName;
    std::string indexName;
    ListWalk walk;
    bool counting = false;
    std::vector<SectionCount> counts;
    const char* run = nullptr; // entries waiting to be written in one piece
    size_t runLength = 0;
};
