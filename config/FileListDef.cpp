/*
 * Makes and copies catalogue entries and formats them as fixed-width lines for display. The two
 * factories return null when memory runs out, and the caller owns what they return.
 */
#include "config/FileListDef.h"

#include <cstdio>
#include <new>
#include <utility>

FileListDef::FileListDef() = default;

FileListDef::FileListDef(std::string nodeAddress, std::string description, std::string listFile,
    std::string archiveMember, std::string formatString, std::string areaStartMask, std::string areaEndMask)
    : nodeAddress(std::move(nodeAddress)), description(std::move(description)), listFile(std::move(listFile)),
      archiveMember(std::move(archiveMember)), formatString(std::move(formatString)),
      areaStartMask(std::move(areaStartMask)), areaEndMask(std::move(areaEndMask))
{
}

// Delegates to the constructor from texts, so the copy gets fresh list links instead of the other
// entry's neighbours.
FileListDef::FileListDef(const FileListDef& other)
    : FileListDef(other.nodeAddress, other.description, other.listFile, other.archiveMember, other.formatString,
          other.areaStartMask, other.areaEndMask)
{
    flags = other.flags & ~Marked;
}

FileListDef* FileListDef::newShell()
{
    // The start mask matters for files older than versionWithAreaMasks: their reader skips both
    // masks, and the entry keeps these values.
    return new (std::nothrow) FileListDef("", "", "", "", "", "*Area: *", "");
}

FileListDef* FileListDef::newDefaultEntry()
{
    return new (std::nothrow) FileListDef("2:9999/999", "Neue Box", "newbox.zip", "", "GX[[*]", "*Area: *", "");
}

// Columns appear in the order of the table, whatever bits are set. NodeColumn | FormatColumn (17)
// gives 21 + 10 = 31 characters.
std::string FileListDef::displayLine(unsigned columns) const
{
    struct ColumnForm {
        Column column;
        const char* format;
        const std::string& text;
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
        // The widest piece is the description: 50 characters, a blank and the NUL, 52 bytes.
        char piece[64];
        std::snprintf(piece, sizeof piece, form.format, form.text.c_str());
        line += piece;
    }
    return line;
}
