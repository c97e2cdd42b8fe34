#pragma once

#include <cstddef>

// Matches a whole text against a mask of '*' (any run, also none), '?' (any
// one character) and literal characters, left to right with a single retry
// point: after a mismatch the text position recorded at the last '*' moves on
// by one. A final '*' matches whatever is left; unlike the area scan's
// maskFind, a mask used up before the text is a mismatch, so '@*.ZIP' finds
// only names that end in .ZIP. Without caseSensitive the
// ASCII letters a-z compare as upper case; nothing else is folded.
bool wildcardMatches(const char* mask, const char* text, size_t length, bool caseSensitive);
