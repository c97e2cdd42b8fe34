#pragma once

#include <cstdint>
#include <string>

class Configuration;

// The node settings file: the configuration's nodeSettings and
// staleFlagHours as text beside the configuration file, so that the
// configuration file stays as whatever reads it today expects it. One
// setting a line, words separated by blanks, '#' begins a comment line:
//
//   stale-flag-hours 12
//   node 2:5020/2 password=GEHEIM update-requests
//
// A node line holds the node's address, then any of "password=PASSWORD"
// and "update-requests"; other words are kept as they are. The file holds
// passwords: it is written readable by its owner only (0600).

// The file beside `configPath`: its name with the extension ".nodes" in
// place of its own (zarvo2.cfg: zarvo2.nodes). Empty without a path.
std::string nodeSettingsPath(const char* configPath);

// Replaces the node settings by the file's. True when it was read, or when
// there is none (the settings are then empty and the age its default);
// false when it could not be read or a line is wrong: `badLine` is then
// the first such line's number (0 when the file could not be read), and
// the lines that could be read are in force.
bool loadNodeSettings(Configuration& config, const std::string& path, int& badLine);

// Writes the file anew (FileReplacement). False when it could not be.
bool saveNodeSettings(const Configuration& config, const std::string& path);

// The hours after which a busy flag counts as stale, from a text of decimal
// digits: 0 to 87600 (ten years; more is a typing error). False otherwise.
bool readStaleFlagHours(const std::string& text, uint32_t& hours);
