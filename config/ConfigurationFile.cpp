#include "config/ConfigurationFile.h"

#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/BinaryFile.h"
#include "config/Configuration.h"
#include "config/FieldReader.h"
#include "config/FieldWidths.h"
#include "config/FieldWriter.h"
#include "config/FileListDef.h"
#include "config/PackerDef.h"
#include "platform/dos/FileLock.h"
#include "platform/dos/FileReplacement.h"
#include "platform/dos/FileSystem.h"

#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr uint32_t maximumListCount = 0xFFFF;

constexpr uint64_t fnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t fnvPrime = 0x100000001b3ull;

// FNV-1a over the bytes, never noConfigurationFile.
uint64_t fingerprintOf(const char* bytes, size_t length, uint64_t hash = fnvOffset)
{
    for (size_t index = 0; index < length; ++index)
        hash = (hash ^ static_cast<unsigned char>(bytes[index])) * fnvPrime;
    return hash;
}

uint64_t finished(uint64_t hash)
{
    return hash == noConfigurationFile ? 1 : hash;
}

// The fingerprint of the whole file, read from its start; noConfigurationFile
// when it cannot be read.
uint64_t fingerprintOf(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return noConfigurationFile;
    char block[32768];
    uint64_t hash = fnvOffset;
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        hash = fingerprintOf(block, got, hash);
    return std::ferror(file) ? noConfigurationFile : finished(hash);
}

// The file's bytes, made in memory first so that their fingerprint is
// known; false when memory ran out or the lists do not fit.
bool serialise(Configuration& config, std::string& bytes)
{
    char* buffer = nullptr;
    size_t length = 0;
    std::FILE* memory = open_memstream(&buffer, &length);
    if (!memory)
        return false;
    const bool written = writeConfiguration(config, memory);
    const bool closed = std::fclose(memory) == 0;
    if (written && closed && buffer)
        bytes.assign(buffer, length);
    std::free(buffer);
    return written && closed;
}

// A version word's most significant byte is at most 0x20; the text that
// starts a file without one makes it larger.
bool hasVersionWord(uint32_t firstWord)
{
    // A file without a version word starts with a two-byte count and then text: count 1 and an
    // address starting 2:24 give the bytes 01 00 32 3A, read as 0x3A320001, whose top byte 0x3A is
    // above 0x20. Version 0x10100 has top byte 0.
    return (firstWord >> 24) <= 0x20;
}

bool readVersion(Configuration& config, std::FILE* file)
{
    uint32_t firstWord;
    if (!readU32(file, firstWord))
        return false;
    if (!hasVersionWord(firstWord)) {
        // The four bytes were already part of the data, so reading starts over at the beginning,
        // as version 0, which has none of the later fields.
        firstWord = 0;
        if (std::fseek(file, 0, SEEK_SET) != 0)
            return false;
    }
    config.formatVersion = config.entryFormatVersion = firstWord;
    return true;
}

template <class Entry>
Entry* newEntry()
{
    // Running out of memory gives null instead of an exception, and the reader's list then reports
    // failure.
    return new (std::nothrow) Entry;
}

// Each record's fields are listed once and walked by a FieldReader or a
// FieldWriter, so reading and writing cannot differ. `Record` is the record
// itself or, for writing, the const record.

// One catalogue entry. Written always in full, without the run-time mark.
template <class Walk, class Record>
bool fileListFields(Walk& walk, Record& list)
{
    using Width = FileListWidths;
    return walk.text(list.nodeAddress, Width::nodeAddress) && walk.text(list.description, Width::description)
        && walk.text(list.listFile, Width::listFile) && walk.text(list.archiveMember, Width::archiveMember)
        && walk.text(list.formatString, Width::formatString)
        && (!walk.has(versionWithFlags) || walk.flags(list.flags, FileListDef::Marked))
        && (!walk.has(versionWithAreaMasks)
            || (walk.text(list.areaStartMask, Width::areaStartMask) && walk.text(list.areaEndMask, Width::areaEndMask)));
}

template <class Walk, class Record>
bool autoRequestFields(Walk& walk, Record& request)
{
    using Width = AutoRequestWidths;
    return walk.text(request.nodeAddress, Width::nodeAddress) && walk.text(request.requestName, Width::requestName)
        && walk.text(request.referenceFile, Width::referenceFile) && walk.number(request.dayDifference);
}

// Item 2 to 9: the catalogue, the two main directories, the akas, the sysop.
template <class Walk>
bool catalogueAndSysopFields(Walk& walk, Configuration& config)
{
    using Width = ConfigurationWidths;
    return walk.list(config.fileLists, FileListDef::newShell,
               [&](FileListDef& list) { return fileListFields(walk, list); })
        && walk.text(config.outboundPath, Width::outboundPath) && walk.text(config.listDirectory, Width::listDirectory)
        && walk.list(config.akas, newEntry<AkaEntry>, [&](AkaEntry& aka) { return walk.text(aka.address, AkaWidths::address); })
        && walk.text(config.userName, Width::userName) && walk.text(config.reservedText, Width::reservedText);
}

// Item 10: program and options of each archiver, without a count.
template <class Walk>
bool packerFields(Walk& walk, Configuration& config)
{
    for (PackerDef& packer : config.packers)
        if (!walk.text(packer.program, PackerWidths::program) || !walk.text(packer.options, PackerWidths::options))
            return false;
    return true;
}

// Items 11 to 22: outbound style, auto-requests, semaphore, font, busy flags, netmail.
template <class Walk>
bool outboundFields(Walk& walk, Configuration& config)
{
    using Width = ConfigurationWidths;
    return walk.number(config.binkleyOutbound)
        && walk.list(config.autoRequests, newEntry<AutoRequestDef>,
            [&](AutoRequestDef& request) { return autoRequestFields(walk, request); })
        && walk.number(config.useRescanSemaphore) && walk.text(config.rescanSemaphorePath, Width::rescanSemaphorePath)
        && walk.text(config.fontFace, Width::fontFace) && walk.number(config.fontHeight)
        && walk.number(config.useBusyFlags) && walk.text(config.busyFlagExtension, Width::busyFlagExtension)
        && walk.number(config.netmailAttributes)
        && walk.number(config.scrollTracking) && walk.number(config.flowFileKind);
}

// Items 23 to 28, from version 0x10001.
template <class Walk>
bool filesBbsFields(Walk& walk, Configuration& config)
{
    using Width = ConfigurationWidths;
    return walk.text(config.filesBbsName, Width::filesBbsName)
        && walk.text(config.unsecureInboundPath, Width::unsecureInboundPath)
        && walk.text(config.secureInboundPath, Width::secureInboundPath)
        && walk.text(config.filesBbsPrefix, Width::filesBbsPrefix)
        && walk.number(config.filesBbsIndent) && walk.number(config.filesBbsDescriptionLength);
}

// Items 29 to 32, from version 0x10100.
template <class Walk>
bool displayAndStartFields(Walk& walk, Configuration& config)
{
    return walk.number(config.scanSearchResults) && walk.number(config.fontCodePage)
        && walk.number(config.activationOnly) && walk.number(config.autoRequestAtStart);
}

// Everything after the version word.
template <class Walk>
bool configurationFields(Walk& walk, Configuration& config)
{
    // Later groups stand at the end, so an older file simply stops before them. A 0x10002 file has
    // the FILES.BBS group, while the last four settings keep their defaults.
    return catalogueAndSysopFields(walk, config) && packerFields(walk, config) && outboundFields(walk, config)
        && (!walk.has(versionWithFlags) || filesBbsFields(walk, config))
        && (!walk.has(configurationVersion) || displayAndStartFields(walk, config));
}

// Counts are stored in 16 bits, so 65535 entries fit and 65536 do not. Packers are left out
// because they have no count.
bool listsFitTheirCounts(const Configuration& config)
{
    return config.fileLists.count() <= maximumListCount && config.akas.count() <= maximumListCount
        && config.autoRequests.count() <= maximumListCount;
}

} // namespace

// The caller supplies the version, since a single record does not say which layout it has.
int readFileListRecord(FileListDef& list, std::FILE* file, uint32_t version)
{
    FieldReader reader(file, version);
    return fileListFields(reader, list);
}

int writeFileListRecord(const FileListDef& list, std::FILE* file)
{
    FieldWriter writer(file);
    return fileListFields(writer, list);
}

int readConfiguration(Configuration& config, std::FILE* file)
{
    if (!readVersion(config, file))
        return 0;
    FieldReader reader(file, config.formatVersion);
    return configurationFields(reader, config);
}

int writeConfiguration(Configuration& config, std::FILE* file)
{
    // Set before anything is written, so the configuration carries the new version even when the
    // writing fails; this is also why it cannot be const here.
    config.formatVersion = config.entryFormatVersion = configurationVersion;
    FieldWriter writer(file);
    return writeU32(file, configurationVersion) && configurationFields(writer, config);
}

int loadConfiguration(Configuration& config, const char* path)
{
    std::FILE* file = openFile(path, "rb");
    if (!file)
        return 0;
    int result = readConfiguration(config, file);
    config.fileFingerprint = fingerprintOf(file);
    std::fclose(file);
    return result;
}

int saveConfiguration(Configuration& config, const char* path)
{
    std::string bytes;
    if (!*path || !listsFitTheirCounts(config) || !serialise(config, bytes))
        return 0;
    FileReplacement replacement;
    std::FILE* file = replacement.begin(path);
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || !replacement.commit())
        return 0;
    config.fileFingerprint = finished(fingerprintOf(bytes.data(), bytes.size()));
    return 1;
}

SaveOutcome saveConfigurationIfUnchanged(Configuration& config, const char* path)
{
    bool missing = false;
    std::FILE* current = *path ? openLockedForReading(path, missing) : nullptr;
    // Held locked until the new file is in place: another instance of the
    // program saving meanwhile finds this save's file, not the one read.
    SaveOutcome outcome = SaveOutcome::ChangedOnDisk;
    if (!current || fingerprintOf(current) == config.fileFingerprint)
        outcome = saveConfiguration(config, path) ? SaveOutcome::Saved : SaveOutcome::Failed;
    if (current)
        std::fclose(current);
    return outcome;
}
