#pragma once

#include <string>

// The longest run of characters that every match of a regular expression
// (RegularExpression's syntax) contains: plain characters side by side at
// the top level of a pattern without alternatives, less any that a
// quantifier may leave out. Empty when no such run can be told; the reading
// stays on the safe side wherever the pattern is unusual. Line ends never
// belong to the run, so it can be looked for within the lines of a list.
std::string regularExpressionLiteral(const char* pattern);
