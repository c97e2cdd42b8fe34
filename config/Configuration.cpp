#include "config/Configuration.h"

#include "base/TextField.h"
#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/FileListDef.h"
#include "config/NodeSetting.h"
#include "config/PackerDef.h"

#include <cstring>

ConfigurationValues::ConfigurationValues()
{
    copyField(outboundPath, "D:\\MD\\NETMAIL\\");
    copyField(listDirectory, "D:\\MD\\FILELIST\\");
    copyField(userName, "Egon Platzhalter");
    copyField(reservedText, "");
    copyField(rescanSemaphorePath, outboundPath);
    std::strncat(rescanSemaphorePath, "RESCAN.NOW", sizeof rescanSemaphorePath - std::strlen(rescanSemaphorePath) - 1);
    copyField(fontFace, "system monospaced");
    copyField(busyFlagExtension, "BSY");
    copyField(filesBbsName, "FILES.BBS");
    copyField(unsecureInboundPath, "D:\\");
    copyField(secureInboundPath, "D:\\");
    copyField(filesBbsPrefix, "+ ");
}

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
