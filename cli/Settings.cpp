/*
 * Loads the configuration file and then the node settings that belong to it, with a message for
 * whatever goes wrong. A path that is missing, a directory or unreadable ends in false.
 */
#include "cli/Settings.h"

#include "cli/Console.h"
#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/MessageText.h"
#include "config/NodeSettingsFile.h"
#include "platform/dos/FileSystem.h"
#include "resources/StringIds.h"

bool loadSettings(const std::string& path, Configuration& config)
{
    FileInfo info;
    if (!queryFileInfo(path.c_str(), info) || info.isDirectory) {
        complain(formatMessage(configurationNotOpenedText) + " (" + path + ")");
        return false;
    }
    if (!loadConfiguration(config, path.c_str())) {
        complain(formatMessage(configurationReadErrorText) + " (" + path + ")");
        return false;
    }
    // As in the windowed program, a wrong line is named and left out.
    const std::string nodes = nodeSettingsPath(path.c_str());
    int badLine = 0;
    // An empty path means there are no node settings to load, which is no failure.
    if (nodes.empty() || loadNodeSettings(config, nodes, badLine))
        return true;
    // Still 0 after a failure, it means the file as a whole could not be read; otherwise it is the
    // number of the wrong line.
    if (badLine == 0) {
        complain(formatMessage(nodeSettingsReadErrorText, nodes.c_str()));
        return false;
    }
    complain(formatMessage(nodeSettingsLineErrorText, badLine, nodes.c_str()));
    return true;
}
