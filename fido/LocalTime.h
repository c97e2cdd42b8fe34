#pragma once

#include <ctime>

// The local broken-down time of a time value; false when it cannot be
// converted. Safe on every thread.
bool toLocalTime(std::time_t value, std::tm& local);

// The local broken-down time of now; false when the clock or the
// conversion fails.
bool currentLocalTime(std::tm& local);
