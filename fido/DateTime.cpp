/*
 * Keeps a moment in two forms, six plain numbers and a std::tm. The methods write both through
 * setFields, and a converted std::tm is then copied over whole. Comparison uses the six numbers
 * alone, through the keys of Date and Time.
 */
#include "fido/DateTime.h"

#include "fido/LocalTime.h"

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    setFields(year, month, day, hour, minute, second);
}

// The six values, mirrored into brokenDown; its weekday, day of the year and
// daylight-saving flag stay as they are.
void DateTime::setFields(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    this->year = year;
    this->month = month;
    this->day = day;
    this->hour = hour;
    this->minute = minute;
    this->second = second;
    // std::tm counts years from 1900 and months from 0, so March 1996 is stored as 96 and 2.
    brokenDown.tm_year = year - 1900;
    brokenDown.tm_mon = month - 1;
    brokenDown.tm_mday = day;
    brokenDown.tm_hour = hour;
    brokenDown.tm_min = minute;
    brokenDown.tm_sec = second;
}

void DateTime::fromDateAndTime(const Date& date, const Time& time)
{
    setFields(date.year, date.month, date.day, time.hour, time.minute, time.second);
}

void DateTime::fromTime(std::time_t value)
{
    std::tm local;
    if (!toLocalTime(value, local)) {
        setFields(0, 0, 0, 0, 0, 0);
        // setFields has just left year -1900 and month -1 in here, so the whole structure is
        // cleared after it.
        brokenDown = std::tm{};
        return;
    }
    fromBrokenDown(local);
}

void DateTime::fromBrokenDown(const std::tm& converted)
{
    Date date;
    Time time;
    date.fromBrokenDown(converted);
    time.fromBrokenDown(converted);
    fromDateAndTime(date, time);
    // Comes last because it brings in the weekday, day of the year and daylight-saving flag, which
    // setFields does not touch.
    brokenDown = converted;
}

void DateTime::setNow()
{
    std::tm local;
    if (currentLocalTime(local))
        fromBrokenDown(local);
}

int DateTime::isEarlier(const DateTime& a, const DateTime& b)
{
    uint32_t dateA = a.date().key(), dateB = b.date().key();
    return dateA < dateB || (dateA == dateB && a.time().key() < b.time().key()) ? 1 : 0;
}
