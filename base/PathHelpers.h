#pragma once

#include <string>

// OS/2 path helpers. A separator is a backslash, a colon or a slash, so "C:"
// ends in a separator. All work in place on the caller's array.

bool isPathSeparator(char character);

// True when the text holds a colon, a backslash or a slash anywhere.
bool hasPathSeparator(const char* text);

// Appends a backslash unless the path ends in a separator; a path written
// with slashes only gets a slash. An empty path becomes "\".
char* ensureTrailingSeparator(char* path);

// The same for a path of any length, as a new string.
std::string withTrailingSeparator(const char* path);

// D:\MD\NETMAIL\ and D:\MD\NETMAIL give D:\MD\; D:\ gives D:.
char* parentDirectory(char* path);

// Cuts after the last separator: D:\MD\LIST.ZIP gives D:\MD\.
char* stripFileName(char* path);

// The part after the last separator, or the whole text without one.
char* fileNamePart(char* path);
const char* fileNamePart(const char* path);

// Cuts at the first dot: NODELIST.TAR.GZ gives NODELIST.
char* stripExtension(char* text);

// The path with its file name's extension replaced by `extension` (which
// begins with its dot), or with it added where the name has none; the files
// the program keeps beside its configuration are named so (zarvo2.cfg:
// zarvo2.rql). Empty for an empty path.
std::string withExtensionReplaced(const std::string& path, const char* extension);
