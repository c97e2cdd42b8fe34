/*
 * Keeps a view's marks sorted by file offset, which is what lets the searches for a next or
 * previous mark stop early. Insertion alone upholds that order, and it accepts a second mark at
 * the same offset, so callers check for one first. Dropping a mark leaves the request itself
 * untouched.
 */
#include "ui/view/ViewMarks.h"

#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"

#include <new>

RequestMark* ViewMarks::find(uint32_t requestId) const
{
    for (RequestMark* mark = marks.first(); mark; mark = mark->next)
        if (mark->requestId == requestId)
            return mark;
    return nullptr;
}

RequestMark* ViewMarks::at(uint32_t offset) const
{
    for (RequestMark* mark = marks.first(); mark; mark = mark->next)
        if (mark->offset == offset)
            return mark;
    return nullptr;
}

const RequestMark* ViewMarks::after(uint32_t offset) const
{
    const RequestMark* mark = marks.first();
    while (mark && mark->offset <= offset)
        mark = mark->next;
    return mark;
}

const RequestMark* ViewMarks::before(uint32_t offset) const
{
    const RequestMark* atOrAfter = marks.first();
    while (atOrAfter && atOrAfter->offset < offset)
        atOrAfter = atOrAfter->next;
    // With marks at 10, 20 and 30, offset 20 stops at 20 and yields 10; offset 35 passes them all
    // and yields 30.
    return atOrAfter ? atOrAfter->prev : marks.last();
}

// A mark goes before the first mark not below it.
bool ViewMarks::add(uint32_t offset, uint32_t requestId)
{
    auto* mark = new (std::nothrow) RequestMark(offset, requestId);
    if (!mark)
        return false;
    RequestMark* member = marks.first();
    while (member && member->offset < offset)
        member = member->next;
    if (member)
        marks.insertBefore(mark, member);
    else
        marks.append(mark);
    return true;
}

bool ViewMarks::adopt(RequestEntry& request, uint32_t viewId)
{
    if (at(request.origin.offset) || !add(request.origin.offset, request.id))
        return false;
    // Set only once the mark exists, so a refused request keeps its previous owner.
    request.ownerView = viewId;
    return true;
}

std::optional<uint32_t> ViewMarks::drop(uint32_t requestId)
{
    RequestMark* mark = find(requestId);
    if (!mark)
        return std::nullopt;
    // Read before the removal, after which the mark may no longer be used.
    const uint32_t offset = mark->offset;
    marks.remove(mark);
    return offset;
}

void ViewMarks::dropGone(PendingRequests& requests)
{
    PendingRequests::Lock hold(requests);
    for (RequestMark *mark = marks.first(), *following; mark; mark = following) {
        // Taken first, because the removal below may end this mark.
        following = mark->next;
        if (!requests.find(mark->requestId))
            marks.remove(mark);
    }
}
