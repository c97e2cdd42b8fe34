#pragma once

#include "base/WorkerThread.h"
#include "config/SearchQuery.h"

#include <atomic>
#include <cstdint>

class FileListView;

// Runs a view's search for the next matching entry (findEntry) on a thread
// of its own, so the view keeps drawing meanwhile: a hit is posted to the
// view, which shows it; no hit and a list that could not be read have
// their boxes over the view.
class ViewSearchThread : public WorkerThread {
public:
    explicit ViewSearchThread(FileListView& view);

    // The search to run next: the query as it is now, from the entry at or
    // after `offset` on.
    void prepare(const SearchQuery& query, uint32_t offset);

    uint32_t run() override;

    // Set when the view closes: the search ends without a result.
    std::atomic<bool> stop{false};

private:
    FileListView& view;
    SearchQuery query;
    uint32_t startOffset = 0;
};
