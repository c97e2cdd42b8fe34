#pragma once

#include "platform/dos/FileSystem.h"

#include <cstdio>

// The name of the first member of an archive, one reader per format. Each
// stores at most 255 characters and a NUL in `memberName`; a longer name, or
// an archive that ends before the name, gives false. The readers move the
// file position and leave the file open.
bool readZipMemberName(std::FILE* archive, char* memberName);
bool readArjMemberName(std::FILE* archive, char* memberName);
bool readRarMemberName(std::FILE* archive, char* memberName);
bool readLzhMemberName(std::FILE* archive, char* memberName); // header levels 0 and 1 only
bool readZooMemberName(std::FILE* archive, char* memberName);
bool readArcMemberName(std::FILE* archive, char* memberName);

// The form bound to a PackerDef: opens the archive at the path for binary
// reading, reads the name and closes the archive again.
template <bool (*readMemberName)(std::FILE*, char*)>
bool readFirstMember(const char* archivePath, char* memberName)
{
    std::FILE* archive = openFile(archivePath, "rb");
    if (!archive)
        return false;
    bool read = readMemberName(archive, memberName);
    std::fclose(archive);
    return read;
}
