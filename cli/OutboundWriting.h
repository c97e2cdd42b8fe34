#pragma once

#include <functional>

class Configuration;
class PendingRequests;
class RequestEntry;
struct Invocation;

// A request as the commands print one they wrote: node, a tab, the name.
void printWrittenRequest(const RequestEntry& entry);

// Writes pending requests into the outbound as the request window's
// Ctrl+Insert does: each with the request output (configured style, busy
// and call flags, the lock among our own writers, the node's password and
// update setting), recorded in the request history beside the call's
// configuration, message numbers from the outbound's highest on, and the
// rescan semaphore touched once after at least one was written. A request
// that fails is named on standard error with the program's message and
// stays in `requests`; one written leaves it and is handed to `written`.
// A stale flag is taken over only with the call's --take-stale. The number
// of failures.
int writePendingRequests(const Configuration& config, const Invocation& call, PendingRequests& requests,
    const std::function<void(const RequestEntry&)>& written);
