#pragma once

#include "base/ObjectList.h"
#include "config/Configuration.h"
#include "config/SearchQuery.h"

#include <memory>

// What one search works on, gathered when it starts: the settings of that
// moment, what it looks for, and copies of the lists marked in the
// catalogue. Nothing of it changes while the search runs.
struct SearchJob {
    SearchJob(std::shared_ptr<const Configuration> settings, const SearchQuery& query, const ObjectList& catalogue);
    ~SearchJob();
    SearchJob(const SearchJob&) = delete;
    SearchJob& operator=(const SearchJob&) = delete;

    const std::shared_ptr<const Configuration> settings;
    const SearchQuery query;
    ObjectList lists; // FileListDef
};
