#include "config/NodeSettingsFile.h"

#include "config/Configuration.h"
#include "config/FieldWidths.h"
#include "config/NodeSetting.h"
#include "fido/FidoAddress.h"
#include "platform/dos/FileReplacement.h"
#include "platform/dos/FileSystem.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

namespace {

constexpr char staleFlagHoursWord[] = "stale-flag-hours";
constexpr char nodeWord[] = "node";
constexpr char passwordPrefix[] = "password=";
constexpr char updateRequestsWord[] = "update-requests";
constexpr unsigned long largestStaleFlagHours = 87600;

constexpr char header[] = "# Zarvo/2: Einstellungen je Node, geschrieben vom Dialog \"Nodes\" der Konfiguration.\n"
                          "# stale-flag-hours STUNDEN (0: nur Flags ohne laufenden Prozess sind verwaist)\n"
                          "# node ADRESSE [password=PASSWORT] [update-requests]\n";

NodeSetting* readNode(std::istringstream& words)
{
    std::string address;
    if (!(words >> address) || address.size() > NodeSettingWidths::nodeAddress)
        return nullptr;
    FidoAddress node(address.c_str());
    if (!node.text || node.parse() == 0 || !node.namesNode())
        return nullptr;
    auto* setting = new (std::nothrow) NodeSetting(address);
    if (!setting)
        return nullptr;
    for (std::string word; words >> word;) {
        if (word.rfind(passwordPrefix, 0) == 0) {
            // A password that does not fit or that a request line cannot
            // carry is wrong, not cut or written.
            const std::string password = word.substr(std::strlen(passwordPrefix));
            if (password.size() > NodeSettingWidths::password || (!password.empty() && !isRequestPassword(password.c_str()))) {
                delete setting;
                return nullptr;
            }
            setting->password = password;
        } else if (word == updateRequestsWord)
            setting->updateRequests = true;
        else
            setting->otherWords += (setting->otherWords.empty() ? "" : " ") + word;
    }
    return setting;
}

// One line into the configuration; false when it is not understood.
bool readLine(Configuration& config, const std::string& line)
{
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#')
        return true;
    if (first == staleFlagHoursWord) {
        std::string hours, rest;
        return words >> hours && !(words >> rest) && readStaleFlagHours(hours, config.staleFlagHours);
    }
    if (first != nodeWord)
        return false;
    NodeSetting* setting = readNode(words);
    if (!setting)
        return false;
    config.nodeSettings.append(setting);
    return true;
}

} // namespace

bool readStaleFlagHours(const std::string& text, uint32_t& hours)
{
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
    if (value > largestStaleFlagHours)
        return false;
    hours = uint32_t(value);
    return true;
}

std::string nodeSettingsPath(const char* configPath)
{
    if (!configPath || !*configPath)
        return "";
    std::string path = configPath;
    const size_t name = path.find_last_of("/\\:") + 1;
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot > name)
        path.resize(dot);
    return path + ".nodes";
}

bool loadNodeSettings(Configuration& config, const std::string& path, int& badLine)
{
    std::lock_guard<std::mutex> hold(config.nodeSettingsLock);
    config.nodeSettings.clear();
    config.staleFlagHours = Configuration().staleFlagHours;
    badLine = 0;
    FileInfo info;
    if (!queryFileInfo(path.c_str(), info))
        return true;
    std::FILE* file = info.isDirectory ? nullptr : openFile(path.c_str(), "rb");
    if (!file)
        return false;
    std::string line;
    int number = 0;
    for (int character; (character = std::fgetc(file)) != EOF || !line.empty();) {
        if (character != EOF && character != '\n') {
            line += char(character);
            continue;
        }
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!readLine(config, line) && badLine == 0)
            badLine = number;
        line.clear();
        if (character == EOF)
            break;
    }
    const bool readable = !std::ferror(file);
    std::fclose(file);
    return readable && badLine == 0;
}

bool saveNodeSettings(const Configuration& config, const std::string& path)
{
    std::lock_guard<std::mutex> hold(config.nodeSettingsLock);
    FileReplacement replacement;
    std::FILE* file = replacement.begin(path.c_str(), true);
    if (!file)
        return false;
    std::string text = header;
    text += std::string(staleFlagHoursWord) + " " + std::to_string(config.staleFlagHours) + "\n";
    for (const NodeSetting& setting : config.nodeSettings) {
        text += std::string(nodeWord) + " " + setting.nodeAddress;
        if (!setting.password.empty())
            text += std::string(" ") + passwordPrefix + setting.password;
        if (setting.updateRequests)
            text += std::string(" ") + updateRequestsWord;
        if (!setting.otherWords.empty())
            text += " " + setting.otherWords;
        text += "\n";
    }
    // A file not written whole never takes the old one's place.
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && replacement.commit();
}
