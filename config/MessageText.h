#pragma once

#include "base/Failure.h"
#include "platform/pm/PmTypes.h"

#include <cstdarg>
#include <string>

// The text of string `textId` filled printf-style with the values that
// follow (%s text, %d int), for a box shown later or a line printed; empty
// when it cannot be prepared.
std::string formatMessage(ULONG textId, ...);
// The same from a list of values; false when the text cannot be prepared.
bool fillMessage(ULONG textId, va_list values, std::string& filled);

// The text of a failure's box: its filled text, or its text id filled with
// its value.
std::string failureText(const Failure& failure);
