/*
 * Wraps localtime_r, which fills the caller's std::tm instead of a shared static one.
 */
#include "fido/LocalTime.h"

bool toLocalTime(std::time_t value, std::tm& local)
{
    return localtime_r(&value, &local) != nullptr;
}

bool currentLocalTime(std::tm& local)
{
    std::time_t now = std::time(nullptr);
    return now != std::time_t(-1) && toLocalTime(now, local);
}
