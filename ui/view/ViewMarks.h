#pragma once

#include "base/OwnedList.h"
#include "ui/view/RequestMark.h"

#include <cstdint>
#include <optional>

class PendingRequests;
class RequestEntry;

// The requested lines of a view, in ascending offset: for each, the file
// offset of its entry line and the id of the request made from it. They
// are the view's thread's alone, outside the pending requests' lock; a
// request names its view by number, and the view hears of a request that
// went by WMU_REQUEST_GONE.
class ViewMarks {
public:
    // The mark of the request of that id; none when the view has none.
    RequestMark* find(uint32_t requestId) const;
    // The mark of the line at `offset`; none when it is not requested.
    RequestMark* at(uint32_t offset) const;
    // The first mark past `offset`, and the last one before it.
    const RequestMark* after(uint32_t offset) const;
    const RequestMark* before(uint32_t offset) const;

    // Marks the line at `offset` with the request, in its place by offset;
    // false when memory ran out.
    bool add(uint32_t offset, uint32_t requestId);
    // Under the pending requests' lock: marks the line of the request's
    // origin (a request kept from an earlier run, or left by a view that
    // closed) and names the view `viewId` in the request. False when that
    // line has a mark already.
    bool adopt(RequestEntry& request, uint32_t viewId);
    // Takes the mark of the request away: the offset of its line, none when
    // the view has no mark of it.
    std::optional<uint32_t> drop(uint32_t requestId);
    // Drops the marks whose requests are no longer pending.
    void dropGone(PendingRequests& requests);

    const RequestMark* first() const { return marks.first(); }
    uint32_t count() const { return marks.count(); }
    auto begin() const { return marks.begin(); }
    auto end() const { return marks.end(); }

private:
    OwnedList<RequestMark> marks;
};
