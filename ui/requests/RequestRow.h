#pragma once

#include "base/ListLinks.h"

#include <cstdint>
#include <string>
#include <utility>

class RequestEntry;

// What the request window shows of one pending request, copied under the
// pending requests' lock: the window draws from it on its own thread and
// names the request by its id when it acts on it.
struct RequestShown {
    explicit RequestShown(const RequestEntry& entry);

    uint32_t id;
    std::string address;
    std::string fileName;
    std::string description;
    uint32_t size;
    bool marked;
};

// One row of the request window.
struct RequestRow : ListLinks<RequestRow> {
    explicit RequestRow(RequestShown record) : record(std::move(record)) {}

    RequestShown record;
};
