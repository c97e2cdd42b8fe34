#include "config/ConfigurationFile.h"

#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/BinaryFile.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "config/PackerDef.h"
#include "platform/dos/FileReplacement.h"
#include "platform/dos/FileSystem.h"

#include <new>

namespace {

constexpr uint32_t maximumListCount = 0xFFFF;

// A version word's most significant byte is at most 0x20; the text that
// starts a file without one makes it larger.
bool hasVersionWord(uint32_t firstWord)
{
    return (firstWord >> 24) <= 0x20;
}

bool readVersion(Configuration& config, std::FILE* file)
{
    uint32_t firstWord;
    if (!readU32(file, firstWord))
        return false;
    if (!hasVersionWord(firstWord)) {
        firstWord = 0;
        if (std::fseek(file, 0, SEEK_SET) != 0)
            return false;
    }
    config.formatVersion = config.entryFormatVersion = firstWord;
    return true;
}

// A counted list: each entry is made, read and appended; one that cannot
// be read completely is dropped.
template <class Entry, class Make, class Read>
bool readList(std::FILE* file, ObjectList& list, Make make, Read read)
{
    uint16_t count;
    if (!readU16(file, count))
        return false;
    for (uint16_t index = 0; index < count; ++index) {
        Entry* entry = make();
        if (!entry)
            return false;
        if (!read(*entry, file)) {
            delete entry;
            return false;
        }
        list.append(entry);
    }
    return true;
}

template <class Entry, class Write>
bool writeList(std::FILE* file, const ObjectList& list, Write write)
{
    if (!writeU16(file, static_cast<uint16_t>(list.count())))
        return false;
    for (ListNode* node = list.first(); node; node = node->next) {
        if (!write(*static_cast<const Entry*>(node), file))
            return false;
    }
    return true;
}

bool readAka(AkaEntry& aka, std::FILE* file)
{
    return readString(file, aka.address) > 0;
}

bool writeAka(const AkaEntry& aka, std::FILE* file)
{
    return writeString(file, aka.address);
}

// Item 2 to 9: the catalogue, the two main directories, the akas, the sysop.
bool readCatalogueAndSysop(Configuration& config, std::FILE* file)
{
    uint32_t entryVersion = config.entryFormatVersion;
    return readList<FileListDef>(file, config.fileLists, FileListDef::newShell,
               [entryVersion](FileListDef& list, std::FILE* from) {
                   return readFileListRecord(list, from, entryVersion) != 0;
               })
        && readString(file, config.outboundPath) && readString(file, config.listDirectory)
        && readList<AkaEntry>(file, config.akas, [] { return new (std::nothrow) AkaEntry; }, readAka)
        && readString(file, config.userName) && readString(file, config.reservedText);
}

bool writeCatalogueAndSysop(const Configuration& config, std::FILE* file)
{
    return writeList<FileListDef>(file, config.fileLists,
               [](const FileListDef& list, std::FILE* to) { return writeFileListRecord(list, to) != 0; })
        && writeString(file, config.outboundPath) && writeString(file, config.listDirectory)
        && writeList<AkaEntry>(file, config.akas, writeAka) && writeString(file, config.userName)
        && writeString(file, config.reservedText);
}

// Item 10: program and options of each archiver, without a count.
bool readPackers(Configuration& config, std::FILE* file)
{
    for (ListNode* node = config.packers.first(); node; node = node->next) {
        auto* packer = static_cast<PackerDef*>(node);
        if (!readString(file, packer->program) || !readString(file, packer->options))
            return false;
    }
    return true;
}

bool writePackers(const Configuration& config, std::FILE* file)
{
    for (ListNode* node = config.packers.first(); node; node = node->next) {
        auto* packer = static_cast<const PackerDef*>(node);
        if (!writeString(file, packer->program) || !writeString(file, packer->options))
            return false;
    }
    return true;
}

// Items 11 to 22: outbound style, auto-requests, semaphore, font, busy flags, netmail.
bool readOutboundSettings(Configuration& config, std::FILE* file)
{
    return readU16(file, config.binkleyOutbound)
        && readList<AutoRequestDef>(file, config.autoRequests, [] { return new (std::nothrow) AutoRequestDef; },
            [](AutoRequestDef& request, std::FILE* from) { return readAutoRequestRecord(request, from) != 0; })
        && readU16(file, config.useRescanSemaphore) && readString(file, config.rescanSemaphorePath)
        && readString(file, config.fontFace) && readI32(file, config.fontHeight) && readU16(file, config.useBusyFlags)
        && readString(file, config.busyFlagExtension) && readU32(file, config.netmailAttributes)
        && readU16(file, config.scrollTracking) && readU16(file, config.flowFileKind);
}

bool writeOutboundSettings(const Configuration& config, std::FILE* file)
{
    return writeU16(file, config.binkleyOutbound)
        && writeList<AutoRequestDef>(file, config.autoRequests,
            [](const AutoRequestDef& request, std::FILE* to) { return writeAutoRequestRecord(request, to) != 0; })
        && writeU16(file, config.useRescanSemaphore) && writeString(file, config.rescanSemaphorePath)
        && writeString(file, config.fontFace) && writeI32(file, config.fontHeight)
        && writeU16(file, config.useBusyFlags) && writeString(file, config.busyFlagExtension)
        && writeU32(file, config.netmailAttributes) && writeU16(file, config.scrollTracking)
        && writeU16(file, config.flowFileKind);
}

// Items 23 to 28, from version 0x10001.
bool readFilesBbsSettings(Configuration& config, std::FILE* file)
{
    return readString(file, config.filesBbsName) && readString(file, config.unsecureInboundPath)
        && readString(file, config.secureInboundPath) && readString(file, config.filesBbsPrefix)
        && readU8(file, config.filesBbsIndent) && readU16(file, config.filesBbsDescriptionLength);
}

bool writeFilesBbsSettings(const Configuration& config, std::FILE* file)
{
    return writeString(file, config.filesBbsName) && writeString(file, config.unsecureInboundPath)
        && writeString(file, config.secureInboundPath) && writeString(file, config.filesBbsPrefix)
        && writeU8(file, config.filesBbsIndent) && writeU16(file, config.filesBbsDescriptionLength);
}

// Items 29 to 32, from version 0x10100.
bool readDisplayAndStartSettings(Configuration& config, std::FILE* file)
{
    return readU16(file, config.scanSearchResults) && readU32(file, config.fontCodePage)
        && readU16(file, config.activationOnly) && readU16(file, config.autoRequestAtStart);
}

bool writeDisplayAndStartSettings(const Configuration& config, std::FILE* file)
{
    return writeU16(file, config.scanSearchResults) && writeU32(file, config.fontCodePage)
        && writeU16(file, config.activationOnly) && writeU16(file, config.autoRequestAtStart);
}

bool listsFitTheirCounts(const Configuration& config)
{
    return config.fileLists.count() <= maximumListCount && config.akas.count() <= maximumListCount
        && config.autoRequests.count() <= maximumListCount;
}

} // namespace

int readFileListRecord(FileListDef& list, std::FILE* file, uint32_t version)
{
    if (!readString(file, list.nodeAddress) || !readString(file, list.description) || !readString(file, list.listFile)
        || !readString(file, list.archiveMember) || !readString(file, list.formatString))
        return 0;
    if (version >= versionWithFlags && !readU8(file, list.flags))
        return 0;
    if (version >= versionWithAreaMasks
        && (!readString(file, list.areaStartMask) || !readString(file, list.areaEndMask)))
        return 0;
    return 1;
}

int writeFileListRecord(const FileListDef& list, std::FILE* file)
{
    return writeString(file, list.nodeAddress) && writeString(file, list.description)
        && writeString(file, list.listFile) && writeString(file, list.archiveMember)
        && writeString(file, list.formatString) && writeU8(file, list.flags & ~FileListDef::Marked)
        && writeString(file, list.areaStartMask) && writeString(file, list.areaEndMask);
}

int readAutoRequestRecord(AutoRequestDef& request, std::FILE* file)
{
    return readString(file, request.nodeAddress) && readString(file, request.requestName)
        && readString(file, request.referenceFile) && readI32(file, request.dayDifference);
}

int writeAutoRequestRecord(const AutoRequestDef& request, std::FILE* file)
{
    return writeString(file, request.nodeAddress) && writeString(file, request.requestName)
        && writeString(file, request.referenceFile) && writeI32(file, request.dayDifference);
}

int readConfiguration(Configuration& config, std::FILE* file)
{
    if (!readVersion(config, file) || !readCatalogueAndSysop(config, file) || !readPackers(config, file)
        || !readOutboundSettings(config, file))
        return 0;
    if (config.formatVersion >= versionWithFlags && !readFilesBbsSettings(config, file))
        return 0;
    if (config.formatVersion >= configurationVersion && !readDisplayAndStartSettings(config, file))
        return 0;
    return 1;
}

int writeConfiguration(Configuration& config, std::FILE* file)
{
    config.formatVersion = config.entryFormatVersion = configurationVersion;
    return writeU32(file, configurationVersion) && writeCatalogueAndSysop(config, file) && writePackers(config, file)
        && writeOutboundSettings(config, file) && writeFilesBbsSettings(config, file)
        && writeDisplayAndStartSettings(config, file);
}

int loadConfiguration(Configuration& config, const char* path)
{
    std::FILE* file = openFile(path, "rb");
    if (!file)
        return 0;
    int result = readConfiguration(config, file);
    std::fclose(file);
    return result;
}

int saveConfiguration(Configuration& config, const char* path)
{
    if (!*path || !listsFitTheirCounts(config))
        return 0;
    FileReplacement replacement;
    std::FILE* file = replacement.begin(path);
    return file && writeConfiguration(config, file) && replacement.commit() ? 1 : 0;
}
