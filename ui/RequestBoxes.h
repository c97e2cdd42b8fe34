#pragma once

#include "platform/pm/PmTypes.h"

#include <cstdint>
#include <functional>

class Configuration;
class PendingRequests;
class RequestEntry;
class RequestOutput;

// The windows' side of the request operations: each runs the operation and
// shows what it handed back as the boxes it has always had, owned by
// `owner`, in the order they came.

// 1 when the request was written; 0 after its error box, if it has one.
int writeRequestWithBox(const RequestOutput& output, RequestEntry& entry, uint32_t messageNumber, HWND owner);

// 1 when the list was saved; 0 after the error box.
int saveRequestListWithBox(PendingRequests& requests, const char* path, bool markedOnly, HWND owner);

// 1 when every record was loaded; 0 after the error boxes.
int loadRequestListWithBoxes(PendingRequests& requests, const char* path, HWND owner);

// Queues the due auto-requests and reports their count, also when it is 0,
// in an information box. Returns the count.
int runAutoRequestsWithBox(const Configuration& config, PendingRequests& requests, HWND owner,
    const std::function<void()>& showNewRequests = {});
