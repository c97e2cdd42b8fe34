#pragma once

#include "config/SearchQuery.h"

#include <mutex>
#include <string>

// The values of one run of the program that are never saved, which the
// main window and the views share from their threads: what was last
// searched for and the last manual request (the list file dialogs keep
// their directory themselves, ListFileChoice.h). Each is read and kept
// whole under the lock.
class Session {
public:
    // Characters of a request name as the dialogs take it.
    static constexpr unsigned requestNameCapacity = 20;

    SearchQuery searchQuery() const;
    void keepSearchQuery(const SearchQuery& query);
    // "Goto Area..." changes the area mask alone.
    void keepAreaMask(const std::string& mask);
    std::string manualRequestName() const;
    void keepManualRequestName(const std::string& name);

private:
    mutable std::mutex lock;
    SearchQuery lastQuery;
    std::string requestName = "FILES";
};
