#pragma once

#include "config/PackerDef.h"
#include "filelists/ArchiverCommandLine.h"

#include <cstdint>

class Configuration;
class FileListDef;

// Archive detection and unpacking: a list file is tested against the
// configured archivers in order, and a matching archive's member is
// extracted by the archiver into the current directory, where it takes the
// archive's place.

// Binds the six built-in formats' member readers and command lines to the
// built-in PackerDefs; called once at start, before the first Configuration.
void bindArchiveFormats();

// The command line a built-in format gives its archiver, e.g. for ZIP
// `options` " -o " archive " " member.
ArchiverCommandLine archiverCommandLine(ArchiveFormat format, const char* options, const char* archivePath,
    const char* memberName);

// True when the file has the packer's signature at its offset.
bool matchesSignature(const PackerDef& packer, const char* path);

// Results of extractMember.
enum ExtractResult { ExtractOk = 0, ExtractNoArchive = 1, ExtractFailed = 2 };

// Extracts one member (the first one when `memberName` is null) of the
// archive at `archivePath` (255 characters and a NUL), which then names the
// extracted file in the current directory. A member of that name already
// there is taken as it is; `extracted` tells whether the archiver made the
// file. A member name that is absolute or climbs out of the current
// directory is refused: it comes from the archive.
int extractMember(const PackerDef& packer, char* archivePath, const char* memberName, bool& extracted);

// Unpacks a list file through every matching archiver in turn; `listPath`
// then names the unpacked text. On failure the error box 6013 has been
// shown. `extracted` tells whether the file now at `listPath` was made by
// this program (and so is to be deleted when the list is closed).
bool unpackListFile(const Configuration& configuration, char* listPath, const FileListDef& list, bool& extracted);
