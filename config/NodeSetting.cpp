#include "config/NodeSetting.h"

#include "config/Configuration.h"
#include "base/TextField.h"
#include "fido/FidoAddress.h"

#include <cstdio>

NodeSetting::NodeSetting(const char* nodeAddress, const char* password, bool updateRequests)
    : updateRequests(updateRequests)
{
    copyField(this->nodeAddress, nodeAddress);
    copyField(this->password, password);
}

NodeSetting::NodeSetting(const NodeSetting& other)
    : NodeSetting(other.nodeAddress, other.password, other.updateRequests)
{
    otherWords = other.otherWords;
}

std::string NodeSetting::displayLine() const
{
    char line[96];
    std::snprintf(line, sizeof line, "%-22s%-20s%s", nodeAddress, *password ? "Passwort ********" : "kein Passwort",
        updateRequests ? "Update-Requests" : "");
    return line;
}

NodeSetting nodeSettingFor(const Configuration& config, const FidoAddress& address)
{
    std::lock_guard<std::mutex> hold(config.nodeSettingsLock);
    for (const NodeSetting& setting : config.nodeSettings) {
        FidoAddress node(setting.nodeAddress);
        if (node.text && node.parse() != 0 && node.zone == address.zone && node.net == address.net
            && node.node == address.node && node.point == address.point)
            return setting;
    }
    return NodeSetting(address.text);
}

bool isRequestPassword(const char* password)
{
    if (!password || !*password)
        return false;
    for (const char* at = password; *at; ++at) {
        const auto character = static_cast<unsigned char>(*at);
        if (character <= ' ' || character == 0x7F)
            return false;
    }
    return true;
}
