#pragma once

#include "base/Failure.h"

#include <cstdint>

// How a search run shows its progress and learns that it should stop. The
// search thread connects it to the progress dialog (7007): the texts go to
// its statics, the increment to its slider.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;

    virtual void showTitle(const char* title) = 0;      // "Suche nach:"
    virtual void showList(const char* description) = 0; // "Durchsuche Fileliste:"
    virtual void showMatches(int total) = 0;            // matches so far
    virtual void showIncrement(unsigned increment) = 0; // the slider, 0 to 99
    // "~Suche beenden" was pressed: the list in progress is finished, then
    // the run ends normally.
    virtual bool stopRequested() = 0;
    // A list could not be searched to its end; the run goes on once the
    // user has been told.
    virtual void reportFailure(const Failure& failure) = 0;
};

// The progress of a search nobody watches and nobody stops (the command
// line, the benchmarks); a failure is passed over unless a caller tells it.
class QuietSearchProgress : public SearchProgress {
public:
    void showTitle(const char*) override {}
    void showList(const char*) override {}
    void showMatches(int) override {}
    void showIncrement(unsigned) override {}
    bool stopRequested() override { return false; }
    void reportFailure(const Failure&) override {}
};

// How the pending-request search discards a request it found, named by its
// id: the request window's own discard, so its display and the view's mark
// follow. Another thread may have discarded it since the search took it
// up; then nothing happens.
class RequestDiscarder {
public:
    virtual ~RequestDiscarder() = default;
    virtual void discardRequest(uint32_t requestId) = 0;
};

// A text search finds no pending requests to discard.
class NoRequestDiscarder : public RequestDiscarder {
public:
    void discardRequest(uint32_t) override {}
};
