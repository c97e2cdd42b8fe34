/*
 * Builds catalogue entries and renders them as fixed-width list lines. Each constructor passes
 * through the one with seven texts, which copies them into the entry's own arrays, while the flags
 * start from the header's 0. The two factories return null when memory runs out, so callers must
 * test the result.
 */
#include "config/FileListDef.h"

#include "base/TextField.h"

#include <cstdio>
#include <new>

FileListDef::FileListDef() : FileListDef(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}

FileListDef::FileListDef(const char* nodeAddress, const char* description, const char* listFile,
    const char* archiveMember, const char* formatString, const char* areaStartMask, const char* areaEndMask)
{
    copyField(this->nodeAddress, nodeAddress);
    copyField(this->description, description);
    copyField(this->listFile, listFile);
    copyField(this->archiveMember, archiveMember);
    copyField(this->formatString, formatString);
    copyField(this->areaStartMask, areaStartMask);
    copyField(this->areaEndMask, areaEndMask);
}

// Going through the text constructor gives the copy a fresh ListNode base, so it does not take
// over the original's place in a list.
FileListDef::FileListDef(const FileListDef& other)
    : FileListDef(other.nodeAddress, other.description, other.listFile, other.archiveMember, other.formatString,
          other.areaStartMask, other.areaEndMask)
{
    // Flags 5 (Marked and ScanAreas) become 4.
    flags = other.flags & ~Marked;
}

FileListDef* FileListDef::newShell()
{
    return new (std::nothrow) FileListDef("", "", "", "", "", "*Area: *", "");
}

FileListDef* FileListDef::newDefaultEntry()
{
    return new (std::nothrow) FileListDef("2:9999/999", "Neue Box", "newbox.zip", "", "GX[[*]", "*Area: *", "");
}

std::string FileListDef::displayLine(unsigned columns) const
{
    struct ColumnForm {
        Column column;
        const char* format;
        const char* text;
    };
    const ColumnForm forms[] = {
        {NodeColumn, "%-20.20s ", nodeAddress},
        {DescriptionColumn, "%-50.50s ", description},
        {ListFileColumn, "%-20.20s ", listFile},
        {ArchiveMemberColumn, "%-20.20s ", archiveMember},
        {FormatColumn, "%-10.10s", formatString},
    };
    std::string line;
    for (const auto& form : forms) {
        if (!(columns & form.column))
            continue;
        char piece[64];
        // The longest piece is the description: 50 characters, a blank and the NUL, 52 of the 64
        // bytes. A wider column may need a larger buffer.
        std::snprintf(piece, sizeof piece, form.format, form.text);
        line += piece;
    }
    return line;
}
