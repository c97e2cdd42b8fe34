/*
 * Holds the settings of one node, finds those that apply to an address and checks request
 * passwords.
 */
#include "config/NodeSetting.h"

#include "config/Configuration.h"
#include "fido/FidoAddress.h"

#include <cstdio>
#include <utility>

NodeSetting::NodeSetting(std::string nodeAddress, std::string password, bool updateRequests)
    : nodeAddress(std::move(nodeAddress)), password(std::move(password)), updateRequests(updateRequests)
{
}

NodeSetting::NodeSetting(const NodeSetting& other)
    : NodeSetting(other.nodeAddress, other.password, other.updateRequests)
{
    otherWords = other.otherWords;
}

// Shows only whether a password is set, never its characters. With an address of up to 22
// characters the line has at most 22 + 20 + 15 = 57.
std::string NodeSetting::displayLine() const
{
    char line[96];
    std::snprintf(line, sizeof line, "%-22s%-20s%s", nodeAddress.c_str(), !password.empty() ? "Passwort ********" : "kein Passwort",
        updateRequests ? "Update-Requests" : "");
    return line;
}

NodeSetting nodeSettingFor(const Configuration& config, const FidoAddress& address)
{
    // The result is returned by value, so it stays valid when the list is replaced after the lock
    // is released.
    std::lock_guard<std::mutex> hold(config.nodeSettingsLock);
    for (const NodeSetting& setting : config.nodeSettings) {
        // Compares parsed numbers, not spelling; an entry whose address does not parse is passed
        // over. The first match wins.
        FidoAddress node(setting.nodeAddress.c_str());
        if (node.text && node.parse() != 0 && node.zone == address.zone && node.net == address.net
            && node.node == address.node && node.point == address.point)
            return setting;
    }
    return NodeSetting(address.text ? address.text : "");
}

bool isRequestPassword(const char* password)
{
    if (!password || !*password)
        return false;
    for (const char* at = password; *at; ++at) {
        // Unsigned, so that bytes from 0x80 up are accepted; as negative chars they would fail the
        // comparison with the blank.
        const auto character = static_cast<unsigned char>(*at);
        if (character <= ' ' || character == 0x7F)
            return false;
    }
    return true;
}
