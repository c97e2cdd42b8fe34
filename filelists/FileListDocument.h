#pragma once

#include "base/Failure.h"
#include "base/OwnedList.h"
#include "config/FileListDef.h"
#include "filelists/AreaMark.h"
#include "filelists/TextBuffer.h"
#include "platform/dos/PrivateDirectory.h"
#include "results/ResultSection.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class Configuration;
class ResultSection;

// A list opened for viewing or searching: its text read window by window,
// its entries (an entry line, whose first word of at least four characters
// holds a dot, and the continuation lines that begin with a blank) and its
// areas.
class FileListDocument {
public:
    static constexpr uint32_t WindowSize = 65536;
    static constexpr uint32_t EntryCapacity = 8000;        // bytes of an entry's text, the NUL included
    static constexpr uint32_t FileNameCapacity = 23;       // characters of a parsed file name
    static constexpr uint32_t DescriptionCapacity = 32768; // bytes of a formatted description, the NUL included
    static constexpr int PathCapacity = 255;

    // The document keeps its own copy of the list's definition, unmarked.
    // Tests choose small windows to bring window boundaries into short texts.
    explicit FileListDocument(const FileListDef& list, uint32_t windowSize = WindowSize);
    ~FileListDocument();
    FileListDocument(const FileListDocument&) = delete;
    FileListDocument& operator=(const FileListDocument&) = delete;

    // Finds the list file (a regular file: a FIFO or device is refused),
    // tells a search result by the ".rsl" beside it, unpacks an archive into
    // a private directory of its own and opens the text; scans the areas
    // when the list asks for it. The open file, or null with the failure.
    // The caller then measures the file and reads the first window.
    std::FILE* open(const Configuration& configuration, Failure& failure);

    // A read handle of its own on the file this document opened, for a
    // thread that reads beside it: a list replaced on the disk meanwhile is
    // still read as it was opened. Null when none can be had.
    std::FILE* reopen() const;

    // Closes the file and deletes what this document was given or made: an
    // unpacked list with its directory, or a search result handed over
    // with its index. An index beside a packed list stays: the user saved
    // it.
    void close();

    // The index beside a list (PathCapacity characters and a NUL): the
    // list's name cut before its first dot, then ".rsl". Only the name is
    // cut, so a dot in a directory name does not mislead.
    static void resultIndexPath(const char* path, char* indexPath);

    // The length of the file name that begins the line, 0 for any other line.
    static uint32_t entryNameLength(const char* line);
    // The same for the first `length` characters of a line that holds no NUL.
    static uint32_t entryNameLength(const char* line, size_t length);

    // Gathers the next entry from `startLine` on into `entryText`
    // (EntryCapacity bytes): its lines, each followed by "\r\n". Returns the
    // entry's name length, 0 when no entry is left. `nextLine` is where the
    // next call starts, in the window current on return; `entryLength` the
    // length of the text gathered, so a search need not measure it again.
    uint32_t nextEntry(uint32_t startLine, char* entryText, uint32_t& nextLine, uint32_t& entryOffset);

    // Fills `areas` with the headers found by the masks; their number.
    uint32_t scanAreas(const char* startMask, const char* endMask);

    // The area of a file offset: the last header not above it, the first
    // header before every header, none without areas. In a result file
    // only a header of the offset's own section, above it.
    AreaMark* areaAt(uint32_t offset) const;

    // The section of a result file that holds the offset: the first that
    // ends at or after it, the last for an offset beyond all; none when the
    // index holds no section.
    const ResultSection* sectionAt(uint32_t offset) const;
    // The list a line's requests go to: the source list of a result file's
    // section, or the document's own list.
    const FileListDef& listOf(uint32_t offset) const;

    // Splits an entry's text by a list's format string. `fileName` holds
    // FileNameCapacity characters and a NUL; a longer name is cut.
    static void parseEntry(const char* entryText, uint32_t nameLength, const char* formatString, char* fileName,
        uint32_t& size, const char*& descriptionSource);

    // The description as a request keeps it and FILES.BBS receives it, in a
    // new[] area of DescriptionCapacity bytes; null when memory ran out.
    static char* formatDescription(const char* source, int indent, const char* prefix, int maximumLength);

    TextBuffer buffer;
    std::FILE* openFile = nullptr;
    FileListDef def;
    OwnedList<ResultSection> resultSections; // the sources of a search result
    bool isResult = false;
    char path[PathCapacity + 1] = "";
    bool deleteOnClose = false;
    bool unpacked = false; // the file at `path` was unpacked here: an index beside it is not ours
    std::unique_ptr<PrivateDirectory> unpackedInto; // the directory of the unpacked list, removed at close
    uint64_t openedSize = 0; // bytes of the list when it was opened
    OwnedList<AreaMark> areas;
    uint32_t entryLength = 0; // of the text the last nextEntry gathered

private:
    // Moves to the next window when `line` is past the current one.
    bool lineAvailable(uint32_t& line);
};
