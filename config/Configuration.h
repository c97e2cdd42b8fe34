#pragma once

#include "base/OwnedList.h"

#include <cstdint>
#include <mutex>
#include <string>

class AkaEntry;
class AutoRequestDef;
class FileListDef;
class NodeSetting;
class PackerDef;

// The settings that are plain values, with the defaults they start with.
// Fields marked "run time" are never saved; the values of the session that
// are never saved either live beside the settings (Session).
struct ConfigurationValues {
    // Bits of netmailAttributes: attribute bits of the netmail, and the three
    // words of its FLAGS line.
    enum NetmailAttribute : uint32_t {
        Crash = 0x2,
        Kill = 0x80,
        Hold = 0x200,
        Kfs = 0x10000,
        Imm = 0x20000,
        Dir = 0x40000,
    };
    // Values of flowFileKind; flowFileLetters[kind - 1] is the letter.
    enum FlowFileKind : uint16_t { CrashFlow = 1, DirectFlow = 2, HoldFlow = 3, NormalFlow = 4 };
    static constexpr char flowFileLetters[] = "CDHF";

    uint32_t formatVersion = 0;      // of the file last read or written
    uint32_t entryFormatVersion = 0; // run time; equals formatVersion
    // The configuration file keeps each text to its width (FieldWidths.h).
    std::string outboundPath = "D:\\MD\\NETMAIL\\";
    std::string listDirectory = "D:\\MD\\FILELIST\\";
    std::string userName = "Egon Platzhalter";
    std::string reservedText; // kept for the file, used by nothing
    std::string rescanSemaphorePath = outboundPath + "RESCAN.NOW";
    std::string fontFace = "system monospaced";
    std::string busyFlagExtension = "BSY";
    std::string filesBbsName = "FILES.BBS";
    std::string unsecureInboundPath = "D:\\";
    std::string secureInboundPath = "D:\\";
    std::string filesBbsPrefix = "+ ";
    uint8_t filesBbsIndent = 25;
    uint16_t filesBbsDescriptionLength = 1000;
    int32_t fontHeight = 10;
    uint16_t binkleyOutbound = 0;
    uint16_t useBusyFlags = 0;
    uint16_t useRescanSemaphore = 1;
    uint32_t modified = 0; // run time
    uint64_t fileFingerprint = 0; // run time: of the file as last read or written, 0 for none
    uint32_t netmailAttributes = Kill | Crash | Kfs | Imm | Dir;
    uint16_t flowFileKind = DirectFlow;
    uint16_t scrollTracking = 0;
    uint16_t scanSearchResults = 1;
    uint32_t fontCodePage = 0;
    uint16_t activationOnly = 1;
    uint16_t autoRequestAtStart = 0;
    // Kept in the node settings file with nodeSettings: the age in hours
    // after which a busy flag counts as stale (0: only when its process is
    // gone).
    uint32_t staleFlagHours = 12;
};

// Every setting of the program. The lists own their entries. A copy holds
// copies of every entry (the catalogue's unmarked); the main thread edits
// its own and every other thread reads a published copy
// (PublishedSettings.h).
class Configuration : public ConfigurationValues {
public:
    Configuration();
    ~Configuration();
    Configuration(const Configuration& other);
    Configuration& operator=(const Configuration&) = delete;

    OwnedList<FileListDef> fileLists;
    OwnedList<AkaEntry> akas;
    OwnedList<PackerDef> packers;
    OwnedList<AutoRequestDef> autoRequests;
    // Kept in the node settings file beside the configuration file
    // (NodeSettingsFile.h), never in the configuration file: the settings
    // per node. They and staleFlagHours are read and replaced under the
    // lock.
    OwnedList<NodeSetting> nodeSettings;
    mutable std::mutex nodeSettingsLock;
};
