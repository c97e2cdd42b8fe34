#include "config/Configuration.h"

#include "base/TextField.h"
#include "config/PackerDef.h"

#include <cstring>

Configuration::Configuration()
{
    copyField(outboundPath, "D:\\MD\\NETMAIL\\");
    copyField(listDirectory, "D:\\MD\\FILELIST\\");
    copyField(userName, "Egon Platzhalter");
    copyField(reservedText, "");
    copyField(searchText, "");
    copyField(areaMask, "");
    copyField(manualRequestName, "FILES");
    copyField(currentListDirectory, "");
    copyField(rescanSemaphorePath, outboundPath);
    std::strncat(rescanSemaphorePath, "RESCAN.NOW", sizeof rescanSemaphorePath - std::strlen(rescanSemaphorePath) - 1);
    copyField(fontFace, "system monospaced");
    copyField(busyFlagExtension, "BSY");
    copyField(filesBbsName, "FILES.BBS");
    copyField(unsecureInboundPath, "D:\\");
    copyField(secureInboundPath, "D:\\");
    copyField(filesBbsPrefix, "+ ");
    appendBuiltInPackers(packers);
}

Configuration::~Configuration()
{
    fileLists.deleteAll();
    akas.deleteAll();
    packers.deleteAll();
    autoRequests.deleteAll();
    nodeSettings.deleteAll();
}
