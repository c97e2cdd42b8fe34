#pragma once

#include <cstddef>
#include <string>

// What makes a name unfit for a request line: a blank or a control
// character would split the line or add lines to the request file, a path
// separator would name a path, an empty name asks for nothing, and one
// longer than its field would be cut.
enum class RequestNameProblem { None, Empty, Blank, ControlCharacter, PathSeparator, TooLong };

// `length` is the name's whole length where it may have been cut to its
// field of `capacity` characters (a request list's record).
RequestNameProblem requestNameProblem(const char* name, size_t capacity, size_t length);
RequestNameProblem requestNameProblem(const char* name, size_t capacity);

// The problem in a few words of the string table ("Steuerzeichen").
std::string describeProblem(RequestNameProblem problem, size_t capacity);

// The name as a box can show it: control characters as ^M (^? for DEL),
// cut after 40 characters with "...".
std::string visibleName(const char* name);

// The text of the error box for a refused name, "Der Dateiname ... kann
// nicht angefordert werden!" with the problem.
std::string refusedNameMessage(const char* name, RequestNameProblem problem, size_t capacity);
