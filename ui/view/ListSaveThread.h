#pragma once

#include "base/WorkerThread.h"

#include <string>

class FileListView;

// "Liste speichern unter...": asks for a path and writes a copy of the
// view's list there (the unpacked text of a packed list), with the index
// of a search result beside it, on a thread of its own. It reads the list
// through a file handle of its own. A copy replaces an existing file only
// when it is whole, and never the file the view shows.
class ListSaveThread : public WorkerThread {
public:
    explicit ListSaveThread(FileListView& view);

    uint32_t run() override;

private:
    // The chosen path, or empty when the dialog was not answered with OK.
    std::string askForPath();
    bool saveList(const std::string& path);
    bool saveIndex(const std::string& path);
    // Copies the file at `from` to `to`; false after the error box.
    bool copyFile(const char* from, const char* to);
    // Saving onto the shown file or its index would destroy what is read.
    bool refuseShownFile(const char* shown, const char* target);

    FileListView& view;
};
