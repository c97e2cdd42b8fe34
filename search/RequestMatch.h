#pragma once

#include "base/ListLinks.h"
#include "search/SearchTerm.h"

#include <cstdint>

// A pending request the pending-request search looks for, by its id: the
// term that finds its file name, and whether an entry was found.
class RequestMatch : public ListLinks<RequestMatch> {
public:
    explicit RequestMatch(uint32_t requestId) : requestId(requestId) {}

    uint32_t requestId;
    SearchTerm term; // no pattern: never matches
    bool found = false;
};
