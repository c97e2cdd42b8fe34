#pragma once

#include "base/WorkerThread.h"
#include "search/SearchJob.h"
#include "search/SearchRun.h"
#include "ui/search/SearchProgressDialog.h"

#include <atomic>
#include <cstdint>
#include <memory>

class Application;

// The program's one search worker: runs the search over the marked lists on
// its own thread, shows its progress in the dialog, offers the result in a
// view at the end. It can be started again once a run has ended.
class SearchThread : public WorkerThread {
public:
    explicit SearchThread(Application& application);

    // What the next run works on; set by the main thread before start.
    void prepare(std::unique_ptr<SearchJob> job, SearchRun::Mode mode);

    uint32_t run() override;

    // Set by the shutdown: the run stops at once and deletes its files.
    std::atomic<bool> abort{false};

private:
    Application& application;
    std::unique_ptr<SearchJob> job;
    SearchRun::Mode mode = SearchRun::TextSearch;
};
