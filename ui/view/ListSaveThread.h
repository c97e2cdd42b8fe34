#pragma once

#include "base/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

class FileListView;

// "Liste speichern unter...": asks for a path and writes a copy of the
// view's list there (the unpacked text of a packed list), with the index
// of a search result beside it, on a thread of its own. It reads the file
// the view opened, through a handle of its own, and copies at most what
// the list held when the view opened it. A copy replaces an existing file
// only when it is whole, and never the file the view shows.
class ListSaveThread : public WorkerThread {
public:
    explicit ListSaveThread(FileListView& view);

    uint32_t run() override;

    // Set to give up a copy under way: nothing is written, an existing
    // file stays as it was.
    std::atomic<bool> cancel{false};

private:
    // The chosen path, or empty when the dialog was not answered with OK.
    std::string askForPath();
    // Saving onto the shown list or its index would destroy what is read.
    bool refuseShownFiles(const std::string& path);
    bool saveList(const std::string& path);
    bool saveIndex(const std::string& path);
    // Copies at most `limit` bytes from `source` (closed here) to `to`;
    // false after the error box, or when cancelled.
    bool copyFile(std::FILE* source, uint64_t limit, const char* to);
    void showError(unsigned long text, const char* path);

    FileListView& view;
};
