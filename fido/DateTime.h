#pragma once

#include "fido/Date.h"
#include "fido/Time.h"

#include <cstdint>
#include <ctime>

// A local date and time, with the broken-down time strftime takes.
class DateTime {
public:
    DateTime(int32_t year = 0, int32_t month = 0, int32_t day = 0, int32_t hour = 0, int32_t minute = 0,
        int32_t second = 0);

    void fromDateAndTime(const Date& date, const Time& time);
    void fromTime(std::time_t value);
    void fromBrokenDown(const std::tm& brokenDown);
    // Unchanged when the clock or the conversion fails.
    void setNow();

    Date date() const { return Date(year, month, day); }
    Time time() const { return Time(hour, minute, second); }
    static int isEarlier(const DateTime& a, const DateTime& b);

    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
    std::tm brokenDown{};

private:
    void setFields(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);
};
