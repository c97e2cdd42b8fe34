#pragma once

#include <string>

// The files and directories the program makes for itself (unpacked lists,
// search results, a file written beside the one it is to replace) are
// recorded as they are made, in a record of this process's own in the
// program's record directory, which the process holds locked while it
// lives. A start of the program removes what the records of processes
// that are gone still name, and only where the very file recorded
// (device and inode) still stands at its path: a file of the user is never
// touched, whatever its name, and nothing of a running instance is.
//
// Nothing is recorded before startOwnFileRecord.

// ~/.zarvo2/own (./.zarvo2/own without HOME).
std::string defaultOwnFileDirectory();

// Removes the leftovers of ended processes recorded in `directory`, then
// starts this process's record there (the directory is made when missing).
// False when no record could be made; the program then runs without.
bool startOwnFileRecord(const std::string& directory);

// Removes what the records of ended processes in `directory` name, and
// their records; the number of records cleared.
int removeLeftovers(const std::string& directory);

// A file or directory this process has just made at `path` (a path of the
// system, mapped for the host) is recorded as its own.
void claimOwnFile(const std::string& path);

// A recorded file is about to go, or is no longer the program's own (it
// was renamed into place); nothing for a path that is not recorded.
void releaseOwnFile(const std::string& path);

// At a clean end: the record goes when it names nothing any more.
void endOwnFileRecord();
