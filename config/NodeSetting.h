#pragma once

#include "base/ListLinks.h"

#include <string>

class Configuration;
class FidoAddress;

// What one node needs beside the configuration: the password its file
// requests carry ("NAME !password") and whether it answers update requests
// ("NAME +time"). Kept in the node settings file (NodeSettingsFile.h),
// never in the configuration file.
class NodeSetting : public ListLinks<NodeSetting> {
public:
    explicit NodeSetting(std::string nodeAddress = "", std::string password = "", bool updateRequests = false);
    NodeSetting(const NodeSetting& other);
    NodeSetting& operator=(const NodeSetting&) = delete;

    // The list box line: the address, whether a password is set (never the
    // password itself) and whether the node answers update requests.
    std::string displayLine() const;

    // The node settings file holds each to its width (FieldWidths.h).
    std::string nodeAddress;
    std::string password;
    bool updateRequests;
    // Words of the file this program does not know; written back as read.
    std::string otherWords;
};

// A copy of the setting of the node `address` (parsed) names, taken under
// the configuration's lock: zone, net, node and point alike, whatever the
// texts look like. A setting without password or update requests when
// there is none.
NodeSetting nodeSettingFor(const Configuration& config, const FidoAddress& address);

// Whether a password can stand in a request line: not empty, no blank, no
// control character.
bool isRequestPassword(const char* password);
