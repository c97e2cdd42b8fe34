#pragma once

#include "base/ListLinks.h"
#include "requests/RequestHistory.h"

#include <utility>

// One record of the history as the history window shows it, with the
// window's own mark.
struct HistoryRow : ListLinks<HistoryRow> {
    explicit HistoryRow(RequestRecord record) : record(std::move(record)) {}

    RequestRecord record;
    bool marked = false;
};
