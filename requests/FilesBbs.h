#pragma once

#include "base/Failure.h"

#include <string>

class FileListDef;
struct ConfigurationValues;

// The FILES.BBS of the inbound a list's files arrive in, where the
// description of a requested file waits for the file: the name the
// settings give, in the unsecure inbound for a list that asks for it, else
// in the secure one.
std::string filesBbsPath(const ConfigurationValues& settings, const FileListDef& list);

// Appends the file's name and its description (formatted, each line ending
// in CR LF) to the list's FILES.BBS; the failure names that file when it
// cannot be written.
Failure appendDescription(const ConfigurationValues& settings, const FileListDef& list, const char* fileName,
                          const char* description);
