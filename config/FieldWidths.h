#pragma once

#include <cstddef>

// The widths of the text fields of the configuration file (and of the
// catalogue entries a result index repeats) and of the node settings file,
// in characters. A reader of the file keeps at most this much of a field;
// a field is written with at most this much (a longer text is cut, as the
// file's other readers expect). The dialogs limit their entry fields to
// them.

// The settings of ConfigurationValues.
struct ConfigurationWidths {
    static constexpr size_t outboundPath = 255;
    static constexpr size_t listDirectory = 255;
    static constexpr size_t userName = 30;
    static constexpr size_t reservedText = 80;
    static constexpr size_t rescanSemaphorePath = 255;
    static constexpr size_t fontFace = 39;
    static constexpr size_t busyFlagExtension = 3;
    static constexpr size_t filesBbsName = 20;
    static constexpr size_t unsecureInboundPath = 255;
    static constexpr size_t secureInboundPath = 255;
    static constexpr size_t filesBbsPrefix = 20;
};

struct AkaWidths {
    static constexpr size_t address = 20;
};

struct AutoRequestWidths {
    static constexpr size_t nodeAddress = 20;
    static constexpr size_t requestName = 20;
    static constexpr size_t referenceFile = 255;
};

struct PackerWidths {
    static constexpr size_t program = 255;
    static constexpr size_t options = 20;
};

// The node settings file: a longer address or password is a wrong line.
struct NodeSettingWidths {
    static constexpr size_t nodeAddress = 20;
    static constexpr size_t password = 40;
};

struct FileListWidths {
    static constexpr size_t nodeAddress = 20;
    static constexpr size_t description = 50;
    static constexpr size_t listFile = 255;
    static constexpr size_t archiveMember = 80;
    static constexpr size_t formatString = 20;
    static constexpr size_t areaStartMask = 255;
    static constexpr size_t areaEndMask = 255;
};
