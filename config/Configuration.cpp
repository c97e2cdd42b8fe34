#include "config/Configuration.h"

#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/FileListDef.h"
#include "config/NodeSetting.h"
#include "config/PackerDef.h"

Configuration::Configuration()
{
    appendBuiltInPackers(packers);
}

Configuration::Configuration(const Configuration& other) : ConfigurationValues(other)
{
    appendCopies<FileListDef>(other.fileLists, fileLists);
    appendCopies<AkaEntry>(other.akas, akas);
    appendCopies<PackerDef>(other.packers, packers);
    appendCopies<AutoRequestDef>(other.autoRequests, autoRequests);
    std::lock_guard<std::mutex> hold(other.nodeSettingsLock);
    appendCopies<NodeSetting>(other.nodeSettings, nodeSettings);
}

Configuration::~Configuration()
{
    fileLists.deleteAll();
    akas.deleteAll();
    packers.deleteAll();
    autoRequests.deleteAll();
    nodeSettings.deleteAll();
}
