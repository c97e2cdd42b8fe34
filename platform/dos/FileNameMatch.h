#pragma once

#include <string_view>

// File names compare as on OS/2 file systems: the ASCII letters without
// regard to case, every other byte exactly.

bool sameFileName(std::string_view a, std::string_view b);

// A whole name against '*' (any run, also none) and '?' (any one character).
bool fileNameMatches(std::string_view pattern, std::string_view name);
