#pragma once

#include <cstdio>

// Opens a file for reading and writing, creating it when it is missing, and
// holds an exclusive advisory lock on it (flock) until it is closed. Our
// own writers of the file take turns through the lock; programs that take
// no lock, such as a mailer reading the file, see it as always. A file
// removed while the lock was awaited is opened anew. `created` tells
// whether this call made the file. Null when it cannot be opened, or is not
// a regular file.
std::FILE* openLockedForUpdate(const char* path, bool& created);

// The same for a file that is there, read only and never created: null
// with `missing` set when nothing stands at the path. A writer that
// replaces the file by a rename while holding this lock has the file to
// itself among our writers.
std::FILE* openLockedForReading(const char* path, bool& missing);

// The lock of a file kept for as long as the returned handle stays open,
// taken without waiting: the file is made when it is missing and never
// removed, so that every process locks the same file. -1 when it cannot be
// had; `heldElsewhere` tells whether another open of the file holds it.
int takeLockWithoutWaiting(const char* path, bool& heldElsewhere);
