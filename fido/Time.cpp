#include "fido/Time.h"

void Time::fromTime(std::time_t value)
{
    hour = minute = second = 0;
    std::tm local;
    if (localtime_r(&value, &local))
        fromBrokenDown(local);
}

void Time::fromBrokenDown(const std::tm& brokenDown)
{
    hour = brokenDown.tm_hour;
    minute = brokenDown.tm_min;
    second = brokenDown.tm_sec;
}

void Time::setNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    if (now != std::time_t(-1) && localtime_r(&now, &local))
        fromBrokenDown(local);
}

uint32_t Time::key() const
{
    return (((uint32_t(hour) << 6) | uint32_t(minute)) << 6) | uint32_t(second);
}

int Time::isEarlier(const Time& a, const Time& b)
{
    return a.key() < b.key() ? 1 : 0;
}
