#pragma once

#include "base/Failure.h"
#include "config/PackerDef.h"
#include "filelists/ArchiverCommandLine.h"
#include "platform/dos/PrivateDirectory.h"

#include <cstdint>
#include <memory>

class Configuration;
class FileListDef;

// Archive detection and unpacking: a list file is tested against the
// configured archivers in order, and a matching archive's member is
// extracted by the archiver into a directory of the list's own, where it
// takes the archive's place.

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
// archive at `archivePath` (255 characters and a NUL) into `directory`, a
// fresh one where the archiver runs; `archivePath` then names the
// extracted file there. A member name that is absolute or climbs out of
// the directory is refused: it comes from the archive.
int extractMember(const PackerDef& packer, char* archivePath, const char* memberName, const char* directory);

// Unpacks a list file through every matching archiver in turn, each into a
// private directory of its own; `listPath` then names the unpacked text,
// which lies in `unpackedInto` (none when the list was not packed) and goes
// with it. On failure `failure` names the archive that could not be
// unpacked (6013) and `listPath` is as it was.
bool unpackListFile(const Configuration& configuration, char* listPath, const FileListDef& list,
    std::unique_ptr<PrivateDirectory>& unpackedInto, Failure& failure);
