#include "filelists/Unpacking.h"

#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "config/PackerDef.h"
#include "filelists/ArchiverCommandLine.h"
#include "filelists/ChildSession.h"
#include "filelists/FirstMemberReaders.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/PrivateDirectory.h"
#include "resources/StringIds.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Without the NUL: buffers that hold a path take PathCapacity + 1 bytes.
constexpr int PathCapacity = 255;

// The fixed words each format puts around the archive and the member.
struct CommandForm {
    const char* beforeArchive;
    const char* afterMember;
    const char* outputFile;
};

// In ArchiveFormat order.
constexpr CommandForm commandForms[] = {
    {" -o ", "", nullptr},       // ZIP
    {" ", "", nullptr},          // ARJ
    {" -o+ ", "", "out.log"},    // RAR
    {" ", " /o", nullptr},       // LZH
    {" O ", "", nullptr},        // ZOO
    {" o ", "", nullptr},        // ARC
};

template <ArchiveFormat format>
bool unpackForm(const char* archivePath, const char* memberName, const char* directory, const PackerDef& packer)
{
    ArchiverCommandLine line = archiverCommandLine(format, packer.options.c_str(), archivePath, memberName);
    // A line beyond its limit is not cut: a cut path or name would extract the wrong thing.
    if (!line.fits())
        return false;
    ChildSession session("Entpack...", packer.program.c_str(), line, directory);
    return session.run() == 0;
}

bool isRegularFile(const char* path)
{
    FileInfo info;
    return queryFileInfo(path, info) && info.isRegular;
}

// Relative and never above the current directory.
bool staysInCurrentDirectory(const char* memberName)
{
    if (!*memberName || isPathSeparator(*memberName) || std::strchr(memberName, ':'))
        return false;
    // Tracks how deep the path is after each component: "a/../b" goes 1, 0, 1 and passes,
    // "a/../../b" goes 1, 0, -1 and is refused there, whatever follows.
    int depth = 0;
    const char* component = memberName;
    while (*component) {
        size_t length = std::strcspn(component, "\\/");
        if (length == 2 && component[0] == '.' && component[1] == '.')
            --depth;
        else if (length > 0 && !(length == 1 && component[0] == '.'))
            ++depth;
        if (depth < 0)
            return false;
        component += length;
        if (*component)
            ++component;
    }
    return true;
}

// The first bytes of a file, read once for all the packers' signatures
// rather than once for each.
class FileHead {
public:
    explicit FileHead(const char* path)
    {
        std::FILE* file = openFile(path, "rb");
        if (!file)
            return;
        opened = true;
        length = std::fread(bytes, 1, sizeof bytes, file);
        whole = std::feof(file) != 0;
        std::fclose(file);
    }

    // A signature beyond what was read is looked for in the file itself.
    bool holds(const PackerDef& packer, const char* path) const
    {
        if (!opened || packer.signatureLength == 0 || packer.signatureOffset < 0)
            return false;
        const size_t end = size_t(packer.signatureOffset) + packer.signatureLength;
        if (end <= length)
            return std::memcmp(bytes + packer.signatureOffset, packer.signature, packer.signatureLength) == 0;
        return !whole && matchesSignature(packer, path);
    }

private:
    unsigned char bytes[4096];
    size_t length = 0;
    bool opened = false;
    bool whole = false; // the file ended within `bytes`
};

} // namespace

ArchiverCommandLine archiverCommandLine(ArchiveFormat format, const char* options, const char* archivePath,
    const char* memberName)
{
    // The enum value is the index, so a new format needs its row at the same place in
    // commandForms.
    const CommandForm& form = commandForms[size_t(format)];
    ArchiverCommandLine line;
    line.words(options).words(form.beforeArchive).path(archivePath).words(" ").argument(memberName);
    line.words(form.afterMember);
    if (form.outputFile)
        line.outputTo(form.outputFile);
    return line;
}

void bindArchiveFormats()
{
    bindArchiveFormat(ArchiveFormat::Zip, readFirstMember<readZipMemberName>, unpackForm<ArchiveFormat::Zip>);
    bindArchiveFormat(ArchiveFormat::Arj, readFirstMember<readArjMemberName>, unpackForm<ArchiveFormat::Arj>);
    bindArchiveFormat(ArchiveFormat::Rar, readFirstMember<readRarMemberName>, unpackForm<ArchiveFormat::Rar>);
    bindArchiveFormat(ArchiveFormat::Lzh, readFirstMember<readLzhMemberName>, unpackForm<ArchiveFormat::Lzh>);
    bindArchiveFormat(ArchiveFormat::Zoo, readFirstMember<readZooMemberName>, unpackForm<ArchiveFormat::Zoo>);
    bindArchiveFormat(ArchiveFormat::Arc, readFirstMember<readArcMemberName>, unpackForm<ArchiveFormat::Arc>);
}

bool matchesSignature(const PackerDef& packer, const char* path)
{
    // A packer without a signature would take every file for its archive.
    if (packer.signatureLength == 0 || packer.signatureOffset < 0)
        return false;
    std::FILE* file = openFile(path, "rb");
    if (!file)
        return false;
    bool matches = std::fseek(file, packer.signatureOffset, SEEK_SET) == 0;
    for (uint8_t index = 0; matches && index < packer.signatureLength; ++index)
        matches = std::fgetc(file) == packer.signature[index];
    std::fclose(file);
    return matches;
}

int extractMember(const PackerDef& packer, char* archivePath, const char* memberName, const char* directory)
{
    if (!isRegularFile(archivePath))
        return ExtractNoArchive;
    char member[PathCapacity + 1];
    if (memberName)
        copyBounded(member, memberName, PathCapacity);
    else if (!packer.readFirstMember || !packer.readFirstMember(archivePath, member))
        return ExtractFailed;
    const char* name = fileNamePart(member);
    const std::string extracted = std::string(directory) + "/" + name;
    if (!staysInCurrentDirectory(member) || !*name || extracted.size() > size_t(PathCapacity))
        return ExtractFailed;
    if (!packer.unpack || !packer.unpack(archivePath, member, directory, packer) || !isRegularFile(extracted.c_str()))
        return ExtractFailed;
    copyBounded(archivePath, extracted.c_str(), PathCapacity);
    return ExtractOk;
}

bool unpackListFile(const Configuration& configuration, char* listPath, const FileListDef& list,
    std::unique_ptr<PrivateDirectory>& unpackedInto, Failure& failure)
{
    unpackedInto.reset();
    char original[PathCapacity + 1];
    copyBounded(original, listPath, PathCapacity);
    const char* memberName = list.archiveMember.empty() ? nullptr : list.archiveMember.c_str();
    auto head = std::make_unique<FileHead>(listPath);
    for (const PackerDef& packer : configuration.packers) {
        if (!head->holds(packer, listPath))
            continue;
        // Every round unpacks into a directory of its own: what is shown
        // comes from this archive alone, never from a file that was there.
        auto directory = std::make_unique<PrivateDirectory>();
        char previous[PathCapacity + 1];
        copyBounded(previous, listPath, PathCapacity);
        if (!directory->create() ||
            extractMember(packer, listPath, memberName, directory->path().c_str()) != ExtractOk) {
            failure = {fileErrorTitle, unpackErrorText, previous};
            copyBounded(listPath, original, PathCapacity);
            unpackedInto.reset();
            return false;
        }
        // An archive unpacked from the one before has served its turn: its directory goes.
        unpackedInto = std::move(directory);
        head = std::make_unique<FileHead>(listPath);
    }
    return true;
}
