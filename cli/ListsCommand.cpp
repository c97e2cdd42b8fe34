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
    for (const ListNode* member = config.fileLists.first(); member; member = member->next) {
        const auto* list = static_cast<const FileListDef*>(member);
        printLine(utf8FromCp437(std::string(list->nodeAddress) + "\t" + list->listFile + "\t" + list->archiveMember
                                + "\t" + list->description));
    }
    return exitSuccess;
}
