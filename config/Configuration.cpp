/*
 * Fills a new Configuration with the built-in packers and copies an existing one with its lists.
 */
#include "config/Configuration.h"

#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/FileListDef.h"
#include "config/NodeSetting.h"
#include "config/PackerDef.h"

Configuration::Configuration()
{
    // The configuration file stores packers without a count, so its reader fills exactly the
    // entries appended here.
    appendBuiltInPackers(packers);
}

namespace {

// Copies under the source's lock, which an initialiser list could not hold itself.
OwnedList<NodeSetting> nodeSettingsOf(const Configuration& config)
{
    std::lock_guard<std::mutex> hold(config.nodeSettingsLock);
    return config.nodeSettings;
}

} // namespace

Configuration::Configuration(const Configuration& other)
    : ConfigurationValues(other), fileLists(other.fileLists), akas(other.akas), packers(other.packers),
      autoRequests(other.autoRequests), nodeSettings(nodeSettingsOf(other))
{
}

Configuration::~Configuration() = default;
