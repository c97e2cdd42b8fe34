#pragma once

#include "base/ListLinks.h"

#include <cstdint>
#include <string>

// One list of the catalogue: the node that publishes it, where its file is
// and how its text is read.
class FileListDef : public ListLinks<FileListDef> {
public:
    enum Flag : uint8_t {
        Marked = 1,             // run-time state of the main window; never saved
        UseUnsecureInbound = 2, // descriptions go to the unsecure inbound
        ScanAreas = 4,          // split into areas with the two masks
    };

    // Which columns displayLine shows.
    enum Column : unsigned {
        NodeColumn = 1,
        DescriptionColumn = 2,
        ListFileColumn = 4,
        ArchiveMemberColumn = 8,
        FormatColumn = 16,
        AllColumns = 31,
    };

    FileListDef();
    FileListDef(std::string nodeAddress, std::string description, std::string listFile, std::string archiveMember,
        std::string formatString, std::string areaStartMask, std::string areaEndMask);
    // A copy starts unmarked.
    FileListDef(const FileListDef& other);
    FileListDef& operator=(const FileListDef&) = delete;

    // The shell the configuration reader fills.
    static FileListDef* newShell();
    // The entry a user adds to the catalogue.
    static FileListDef* newDefaultEntry();

    // The selected columns, each padded with blanks and cut to its width.
    std::string displayLine(unsigned columns) const;

    // The configuration file keeps each to its width (FieldWidths.h).
    std::string nodeAddress;
    std::string description;
    std::string listFile;
    std::string archiveMember;
    std::string formatString;
    std::string areaStartMask;
    std::string areaEndMask;
    uint8_t flags = 0;
};
