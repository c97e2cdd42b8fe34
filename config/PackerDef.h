#pragma once

#include "base/ListLinks.h"
#include "base/OwnedList.h"

#include <cstddef>
#include <cstdint>
#include <string>

class PackerDef;

// Reads the name of an archive's first member into `memberName` (255
// characters and a NUL); false when it cannot be read.
using ReadFirstMemberRoutine = bool (*)(const char* archivePath, char* memberName);
// Runs the archiver in `directory` to extract one member there; true when
// it ended with result 0.
using UnpackRoutine = bool (*)(const char* archivePath, const char* memberName, const char* directory,
    const PackerDef& packer);

// One archiver: how its archives are recognised and how they are unpacked.
// Only `program` and `options` belong to the user; the rest comes from the
// built-in table.
class PackerDef : public ListLinks<PackerDef> {
public:
    static constexpr size_t signatureCapacity = 21;

    PackerDef();
    // A signature longer than signatureCapacity is not taken: the entry then
    // has none (length 0).
    PackerDef(std::string name, std::string program, std::string options, const uint8_t* signature,
        uint8_t signatureLength, int32_t signatureOffset, ReadFirstMemberRoutine readFirstMember, UnpackRoutine unpack);
    PackerDef(const PackerDef&) = default;
    PackerDef& operator=(const PackerDef&) = delete;

    std::string name;
    // The configuration file keeps both to their widths (FieldWidths.h).
    std::string program;
    std::string options;
    uint8_t signature[signatureCapacity];
    uint8_t signatureLength = 0;
    int32_t signatureOffset = 0;
    // Null until the archive code has bound the format (bindArchiveFormat).
    ReadFirstMemberRoutine readFirstMember = nullptr;
    UnpackRoutine unpack = nullptr;
};

// The built-in archivers, in the order in which a file is tested.
enum class ArchiveFormat { Zip, Arj, Rar, Lzh, Zoo, Arc };
inline constexpr size_t builtInPackerCount = 6;

// The archive code binds each format's member reader and unpack routine once
// at start, before the first Configuration is built; PackerDefs made later
// carry them.
void bindArchiveFormat(ArchiveFormat format, ReadFirstMemberRoutine readFirstMember, UnpackRoutine unpack);

// Appends the six built-in archivers with their default programs and options.
// False when memory ran out (the ones made so far stay appended).
bool appendBuiltInPackers(OwnedList<PackerDef>& packers);
