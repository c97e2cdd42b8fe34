/*
 * Holds the time of day taken from a time value or the clock, and orders times through a packed
 * number.
 */
#include "fido/Time.h"

#include "fido/LocalTime.h"

void Time::fromTime(std::time_t value)
{
    hour = minute = second = 0;
    std::tm local;
    if (toLocalTime(value, local))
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
    std::tm local;
    if (currentLocalTime(local))
        fromBrokenDown(local);
}

uint32_t Time::key() const
{
    // Six bits each hold minute and second, even a leap second of 60: 14:07:33 gives (14·64 +
    // 7)·64 + 33 = 57825.
    return (((uint32_t(hour) << 6) | uint32_t(minute)) << 6) | uint32_t(second);
}

int Time::isEarlier(const Time& a, const Time& b)
{
    return a.key() < b.key() ? 1 : 0;
}
