#pragma once

#include "base/ListLinks.h"

#include <cstdint>

// A line of a view that is a pending request: the entry line's file offset
// and the id of the request made from it.
class RequestMark : public ListLinks<RequestMark> {
public:
    RequestMark(uint32_t offset, uint32_t requestId) : offset(offset), requestId(requestId) {}

    uint32_t offset;
    uint32_t requestId;
};
