#pragma once

// Matches a mask against a whole line: '*' any run of characters, '?' any one
// character, everything else itself (case counts). The match runs left to
// right with a single retry point, the last '*' seen; after a '*' a mismatch
// with the mask used up ends the match successfully at once.
//
// The result is a position in `text` from a successful match: in Last mode
// the last text character matched by a mask character other than '*', in
// First mode the first one since the start or the most recent retry. A failed
// match, or one that matched no such character, gives null.
enum class MaskMode { First, Last };

const char* maskFind(const char* mask, const char* text, MaskMode mode);
