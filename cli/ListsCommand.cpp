/*
 * Prints the configuration's file lists, one line each: node address, list file, archive member
 * and description, separated by tabs and converted from code page 437 to UTF-8.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/Settings.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"

int runLists(const Invocation& call)
{
    Configuration config;
    if (!loadSettings(call.configPath, config))
        return exitError;
    for (const FileListDef& list : config.fileLists)
        printLine(utf8FromCp437(std::string(list.nodeAddress) + "\t" + list.listFile + "\t" + list.archiveMember
                                + "\t" + list.description));
    return exitSuccess;
}
