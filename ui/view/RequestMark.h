#pragma once

#include "base/ListNode.h"

#include <cstdint>

class RequestEntry;

// A line of a view that is a pending request: the entry line's file offset
// and the request made from it (owned by the pending requests).
class RequestMark : public ListNode {
public:
    RequestMark(uint32_t offset, RequestEntry* request) : offset(offset), request(request) {}

    uint32_t offset;
    RequestEntry* request;
};
