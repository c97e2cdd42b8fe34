#pragma once

#include <cstdint>

// 1 when the file was last modified more than `days` days before today;
// 0 otherwise, when the file cannot be examined, when it is dated after
// today, and when today's date cannot be read, so a wrong clock never makes
// every file look old.
int fileOlderThanDays(const char* path, uint32_t days);

// 1 when file A was last modified before file B (to the second); 0
// otherwise and when either cannot be examined.
int fileIsEarlier(const char* pathA, const char* pathB);
