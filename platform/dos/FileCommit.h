#pragma once

#include <cstdio>

// Hands everything written to an open file to the disk (stdio buffers and
// the system's cache), so a following rename cannot expose a half-written
// file after a crash. False when that failed.
bool commitFile(std::FILE* file);
