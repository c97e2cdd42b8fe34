#pragma once

#include <cstdint>
#include <cstdio>

class Configuration;
class FileListDef;

// Layout versions of the configuration file. Files without a version word
// are version 0; the program writes only configurationVersion.
inline constexpr uint32_t versionWithFlags = 0x10001;     // list flags, FILES.BBS settings
inline constexpr uint32_t versionWithAreaMasks = 0x10002; // area masks of the lists
inline constexpr uint32_t configurationVersion = 0x10100; // display and start-up settings

// The fingerprint of a configuration that has no file (yet).
inline constexpr uint64_t noConfigurationFile = 0;

// Reads the file over a Configuration that holds the defaults and empty
// lists. 1 on success; 0 when the file cannot be opened or ends early, with
// everything read up to that point kept. The Configuration keeps the
// fingerprint of the file's bytes.
int loadConfiguration(Configuration& config, const char* path);

// Writes the whole configuration as version 0x10100. The file is written
// beside the old one and replaces it only when complete (FileReplacement),
// so a failed save leaves the previous file as it was and two saves at once
// leave one of them whole. A path that is a symbolic link saves into the
// file it names. 0 also when a list has more entries than the file can
// count (65535). The Configuration keeps the fingerprint of the bytes
// written.
int saveConfiguration(Configuration& config, const char* path);

enum class SaveOutcome { Saved, Failed, ChangedOnDisk };

// Saves as saveConfiguration, unless the file on the disk is no longer the
// one this Configuration last read or wrote (another instance of the
// program, or another program, saved it meanwhile): then nothing is
// written and the caller asks. A file that is gone has nothing to lose.
SaveOutcome saveConfigurationIfUnchanged(Configuration& config, const char* path);

// The reading and writing of an open file, from its current position.
int readConfiguration(Configuration& config, std::FILE* file);
int writeConfiguration(Configuration& config, std::FILE* file);

// One catalogue entry in the layout of `version`; missing fields keep the
// values the entry had. Written always in full, unmarked.
int readFileListRecord(FileListDef& list, std::FILE* file, uint32_t version);
int writeFileListRecord(const FileListDef& list, std::FILE* file);
