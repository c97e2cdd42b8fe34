#pragma once

#include "base/Failure.h"
#include "config/RequestName.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class Configuration;
class PendingRequests;
class RequestEntry;

// Request list files (.rql): the records of RequestEntry::writeRecord one
// after the other, without header, count or trailer. The request window
// asks for the path with its file dialog and then calls these.

// The dialogs' initial file name: listDirectory, a separator when it has
// none at its end, and "default.rql".
std::string defaultRequestListPath(const Configuration& config);

// Reads the records of `file` from where it stands to its end and hands
// each to `take`, which owns it from then on, with the problem of its file
// name (RequestName.h; None for a name that may be requested). True when
// the file ends inside a record or cannot be read: the records before it
// were handed on all the same.
bool readRequestRecords(std::FILE* file, const std::function<void(RequestEntry*, RequestNameProblem)>& take);

// Writes every pending request, or only the marked ones. No failure for
// success; 6012 when the file cannot be opened, 6042 when a write fails.
Failure saveRequestList(PendingRequests& requests, const char* path, bool markedOnly);

// Appends the file's records to the pending requests, unmarked and without
// view. A file that ends inside a record keeps the complete records before
// it; a record whose file name cannot be requested (RequestName.h) is left
// out. The failures in the order their boxes come, none for success: 6012
// when the file cannot be opened; else 6226 naming the names left out, then
// 6014 when it ends inside a record or cannot be read.
std::vector<Failure> loadRequestList(PendingRequests& requests, const char* path);
