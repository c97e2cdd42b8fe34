#include "config/PackerDef.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

struct BuiltInPacker {
    const char* name;
    const char* program;
    const char* options;
    const char* signature;
    // Given explicitly because a signature may contain a NUL: strlen would count only 6 of the 7
    // bytes in the RAR row.
    uint8_t signatureLength;
    int32_t signatureOffset;
};

// In ArchiveFormat order.
const BuiltInPacker builtInPackers[builtInPackerCount] = {
    {"ZIP Packer", "unzip.exe", "", "PK\x03\x04", 4, 0},
    {"ARJ Packer", "unarj.exe", "e", "\x60\xEA", 2, 0},
    {"RAR Packer", "rar.exe", "e", "Rar!\x1A\x07\x00", 7, 0},
    {"LZH Packer", "lh2.exe", "x", "-lh", 3, 2},
    {"ZOO Packer", "zoo.exe", "e", "ZOO", 3, 0},
    {"ARC Packer", "arc.exe", "e", "\x1A", 1, 0},
};

struct FormatRoutines {
    ReadFirstMemberRoutine readFirstMember = nullptr;
    UnpackRoutine unpack = nullptr;
};

FormatRoutines boundRoutines[builtInPackerCount];

} // namespace

PackerDef::PackerDef() : PackerDef("", "", "", nullptr, 0, 0, nullptr, nullptr) {}

PackerDef::PackerDef(std::string name, std::string program, std::string options, const uint8_t* signature,
    uint8_t signatureLength, int32_t signatureOffset, ReadFirstMemberRoutine readFirstMember, UnpackRoutine unpack)
    : name(std::move(name)), program(std::move(program)), options(std::move(options)),
      signatureOffset(signatureOffset), readFirstMember(readFirstMember), unpack(unpack)
{
    std::memset(this->signature, 0, sizeof this->signature);
    if (signature && signatureLength <= signatureCapacity) {
        std::memcpy(this->signature, signature, signatureLength);
        this->signatureLength = signatureLength;
    }
}

void bindArchiveFormat(ArchiveFormat format, ReadFirstMemberRoutine readFirstMember, UnpackRoutine unpack)
{
    // Binding a format again replaces both of its routines.
    boundRoutines[size_t(format)] = {readFirstMember, unpack};
}

bool appendBuiltInPackers(OwnedList<PackerDef>& packers)
{
    for (size_t index = 0; index < builtInPackerCount; ++index) {
        const BuiltInPacker& row = builtInPackers[index];
        auto* packer = new (std::nothrow) PackerDef(row.name, row.program, row.options,
            reinterpret_cast<const uint8_t*>(row.signature), row.signatureLength, row.signatureOffset,
            boundRoutines[index].readFirstMember, boundRoutines[index].unpack);
        if (!packer)
            return false;
        packers.append(packer);
    }
    return true;
}
