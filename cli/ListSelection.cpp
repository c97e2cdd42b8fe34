/*
 * Settles which file lists a search reads by setting and clearing the Marked flag on the lists of
 * the configuration in memory. selectLists first brings the flags to a starting state, then marks
 * what was named, where a file not in the catalogue is appended as a new list, and at last checks
 * that something is marked. After a failure the flags stay as far as they were changed.
 */
#include "cli/ListSelection.h"

#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "cli/Console.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "config/ListFileNames.h"
#include "config/MessageText.h"
#include "resources/StringIds.h"

#include <filesystem>
#include <system_error>

namespace {

// The last comparison drops the directory from the list's file, so the bare file name finds a list
// stored with a path.
bool names(const FileListDef& list, const char* name)
{
    return compareNoCase(list.nodeAddress.c_str(), name) == 0 || compareNoCase(list.listFile.c_str(), name) == 0
        || compareNoCase(fileNamePart(list.listFile.c_str()), name) == 0;
}

// A list file outside the catalogue, by its absolute path, so that the
// list directory is not put before it.
bool addListFile(Configuration& config, const std::string& argument)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(argument, error);
    // The overloads with an error code report a failure instead of throwing. A directory or a path
    // that does not exist ends here, and markNamed gives the message.
    if (error || !std::filesystem::is_regular_file(path, error))
        return false;
    FileListDef* list = FileListDef::newDefaultEntry();
    if (!list)
        return false;
    const std::string text = cp437FromArgument(path.string());
    list->listFile = text;
    list->nodeAddress = addressFromListName(fileNamePart(text.c_str()));
    list->description = fileNamePart(text.c_str());
    // Marked at once, since the appended list comes after the flags were reset and must count in
    // the final check.
    list->flags = FileListDef::Marked;
    config.fileLists.append(list);
    return true;
}

bool markNamed(Configuration& config, const std::string& argument)
{
    const std::string name = cp437FromArgument(argument);
    bool found = false;
    // Goes on after a match: one node address may belong to several lists, and all of them are
    // meant.
    for (FileListDef& list : config.fileLists)
        if (names(list, name.c_str())) {
            list.flags |= FileListDef::Marked;
            found = true;
        }
    if (found || addListFile(config, argument))
        return true;
    complainUtf8("keine Fileliste \"" + argument + "\" im Katalog und keine solche Datei");
    return false;
}

} // namespace

bool selectLists(Configuration& config, bool marked, const std::vector<std::string>& named)
{
    // With neither a switch nor names every list is marked. With names alone the stored marks are
    // cleared first; with `marked` they are kept, and names given as well add to them.
    const bool everyList = !marked && named.empty();
    for (FileListDef& list : config.fileLists) {
        if (everyList)
            list.flags |= FileListDef::Marked;
        else if (!marked)
            list.flags &= uint8_t(~FileListDef::Marked);
    }
    for (const std::string& name : named)
        if (!markNamed(config, name))
            return false;
    // Still needed after the steps above: the catalogue may be empty, or `marked` may find no
    // stored mark.
    for (const FileListDef& list : config.fileLists)
        if (list.flags & FileListDef::Marked)
            return true;
    complain(formatMessage(noListMarkedText));
    return false;
}
