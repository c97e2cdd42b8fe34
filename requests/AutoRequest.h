#pragma once

#include <cstdint>
#include <functional>

class AutoRequestDef;
class Configuration;
class FileListDef;
class PendingRequests;

// Auto-requests: a fixed file asked from a node again whenever a local
// reference file has grown older than a number of days.

// Due when the reference file was last modified more than dayDifference
// days ago; a missing or unreadable reference file is never due.
bool isDue(const AutoRequestDef& entry);

// Queues every due entry, marked, as a pending request "Auto-Request" that
// asks only for a copy newer than its reference file (RequestEntry::
// newerThan; written only for nodes that answer update requests).
// `showNewRequests`, when given, brings an open request window up to date
// after each queued request. Returns the count, which the windows report
// also when it is 0.
int runAutoRequests(const Configuration& config, PendingRequests& requests,
    const std::function<void()>& showNewRequests = {});

// The entry the command "Fileliste zum Auto-Request" offers for a catalogue
// entry: the magic name "FILES" every 30 days, with the list file in the
// list directory as reference. None when an equal entry exists already
// (compared without regard to case) or memory ran out.
AutoRequestDef* autoRequestForFileList(const Configuration& config, const FileListDef& list);
