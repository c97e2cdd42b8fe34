#pragma once

#include "base/WorkerThread.h"
#include "base/Failure.h"

#include <atomic>
#include <cstdint>
#include <string>

class FileListView;

// Searches one view's list for the next entry that matches the search text
// (and, when an area mask is given, lies in a matching area), on a thread of
// its own. It reads the list through a buffer of its own, so the view keeps
// drawing meanwhile; a hit is posted to the view, which shows it.
class ViewSearchThread : public WorkerThread {
public:
    explicit ViewSearchThread(FileListView& view);

    // The search to run next: the texts and the case rule as they are now,
    // from the entry at or after `offset` on.
    void prepare(const char* searchText, const char* areaMask, bool caseSensitive, uint32_t offset);

    uint32_t run() override;

    // Set when the view closes: the search ends without a result.
    std::atomic<bool> stop{false};

private:
    // The offset of the first matching entry from the start offset on;
    // false when none matched, or with `failure` when the list could not be
    // read.
    bool find(uint32_t& found, Failure& failure);

    FileListView& view;
    std::string searchText;
    std::string areaMask;
    bool caseSensitive = false;
    uint32_t startOffset = 0;
};
