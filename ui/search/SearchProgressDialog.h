#pragma once

#include "dialogs/DialogParams.h"
#include "search/SearchProgress.h"

#include <atomic>
#include <mutex>
#include <string>

// The progress dialog 7007 "Filelisten Suche..." of a running search and the
// flag its "~Suche beenden" button sets. The main window opens it before it
// starts the search; the search thread closes it and releases the record at
// the end of the run. The search thread never touches the dialog's
// controls: it leaves the new texts here and posts a message, and the
// dialog shows them on its own thread.
class SearchProgressDialog : public SearchProgress {
public:
    // Opens the dialog (owner the desktop) with its stop flag clear; none
    // when it could not be made.
    static SearchProgressDialog* open();
    // Destroys the dialog window when it is still there and releases the
    // record.
    static void close(SearchProgressDialog* progress);

    void showTitle(const char* title) override;
    void showList(const char* description) override;
    void showMatches(int total) override;
    void showIncrement(unsigned increment) override;
    bool stopRequested() override { return stop.load(); }
    // As the list's own errors are shown: owned by the desktop.
    void reportFailure(const Failure& failure) override;

    HWND window() const { return params.dialogWindow; }

    static MRESULT procedure(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2);

private:
    struct Shown {
        std::string title;
        std::string list;
        std::string matches = "0";
        unsigned increment = 0;
    };

    // Under the lock: one change of what the dialog shows, then the dialog
    // is told.
    template <class Change>
    void change(Change&& apply);
    void showPending(HWND dialog);

    DialogParams params;
    std::atomic<bool> stop{false};
    std::mutex lock;
    Shown pending;
};
