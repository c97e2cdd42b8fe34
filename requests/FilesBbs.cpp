/*
 * Finds the description file for a list's inbound and appends a request's name and description to
 * it, turning a failed open, write or close into one failure.
 */
#include "requests/FilesBbs.h"

#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "platform/dos/FileSystem.h"
#include "resources/StringIds.h"

#include <cstdio>

std::string filesBbsPath(const ConfigurationValues& settings, const FileListDef& list)
{
    const bool unsecure = list.flags & FileListDef::UseUnsecureInbound;
    // Joined as they stand, so the inbound path has to bring its own trailing separator.
    return std::string(unsecure ? settings.unsecureInboundPath : settings.secureInboundPath) + settings.filesBbsName;
}

Failure appendDescription(const ConfigurationValues& settings, const FileListDef& list, const char* fileName,
                          const char* description)
{
    const std::string path = filesBbsPath(settings, list);
    std::FILE* file = openFile(path.c_str(), "ab");
    bool written = file && std::fputs(fileName, file) >= 0 && std::fputs("\r\n", file) >= 0 &&
                   std::fputs(description, file) >= 0;
    // Buffered text may reach the disk only at the close, so a full disk can show first here.
    if (file && std::fclose(file) != 0)
        written = false;
    if (written)
        return {};
    return {fileErrorTitle, cannotWriteText, path};
}
