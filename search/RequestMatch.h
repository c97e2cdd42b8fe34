#pragma once

#include "base/ListNode.h"
#include "search/SearchTerm.h"

class RequestEntry;

// A pending request the pending-request search looks for: the term that
// finds its file name, and whether an entry was found.
class RequestMatch : public ListNode {
public:
    explicit RequestMatch(RequestEntry* request) : request(request) {}

    RequestEntry* request; // not owned
    SearchTerm term;       // no pattern: never matches
    bool found = false;
};
