#pragma once

#include "base/OwnedList.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "config/SearchQuery.h"

#include <memory>

// What one search works on, gathered when it starts: the settings of that
// moment, what it looks for, and copies of the lists marked in the
// catalogue. Nothing of it changes while the search runs.
struct SearchJob {
    SearchJob(std::shared_ptr<const Configuration> settings, const SearchQuery& query,
        const OwnedList<FileListDef>& catalogue);
    SearchJob(const SearchJob&) = delete;
    SearchJob& operator=(const SearchJob&) = delete;

    const std::shared_ptr<const Configuration> settings;
    const SearchQuery query;
    OwnedList<FileListDef> lists;
};
