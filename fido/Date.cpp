/*
 * Turns time values into calendar dates, and dates into numbers for ordering and for day
 * distances.
 */
#include "fido/Date.h"

#include "fido/LocalTime.h"

void Date::fromTime(std::time_t value)
{
    reset();
    std::tm local;
    if (toLocalTime(value, local))
        fromBrokenDown(local);
}

void Date::fromBrokenDown(const std::tm& brokenDown)
{
    year = brokenDown.tm_year + 1900;
    month = brokenDown.tm_mon + 1;
    day = brokenDown.tm_mday;
}

void Date::setToday()
{
    std::tm local;
    if (currentLocalTime(local))
        fromBrokenDown(local);
}

void Date::reset()
{
    year = month = day = 0;
}

uint32_t Date::key() const
{
    return (((uint32_t(year) << 4) | uint32_t(month)) << 5) | uint32_t(day);
}

int Date::isEarlier(const Date& a, const Date& b)
{
    return a.key() < b.key() ? 1 : 0;
}

// Tantzen's Julian-day algorithm (CACM algorithm 199), shifted to the first
// day of the Gregorian calendar.
int32_t DayNumber(int32_t year, int32_t month, int32_t day)
{
    if (month < 1 || day < 1 || year < 1582)
        return 0;
    // Years run from March here, which puts the leap day last: January and February are months 10
    // and 11 of the year before.
    int32_t m = month > 2 ? month - 3 : month + 9;
    int32_t y = month > 2 ? year : year - 1;
    int32_t century = y / 100;
    int32_t yearOfCentury = y % 100;
    // For 15 October 1582, m is 7 and the sum is 547863 + 29950 + 214 + 15 - 578042 = 0.
    return (146097 * century) / 4 + (1461 * yearOfCentury) / 4 + (153 * m + 2) / 5 + day - 578042;
}
