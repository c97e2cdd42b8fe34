#pragma once

#include <cstdint>
#include <ctime>

// A calendar date in local time: full year, month 1-12, day 1-31.
class Date {
public:
    Date(int32_t year = 0, int32_t month = 0, int32_t day = 0) : year(year), month(month), day(day) {}

    // The local date of a time value; all 0 when it cannot be converted.
    void fromTime(std::time_t value);
    void fromBrokenDown(const std::tm& brokenDown);
    // Unchanged when the clock or the conversion fails.
    void setToday();
    void reset();

    // year·512 + month·32 + day for valid dates: orders dates as numbers.
    uint32_t key() const;
    static int isEarlier(const Date& a, const Date& b);

    int32_t year;
    int32_t month;
    int32_t day;
};

// A running day count (15 October 1582 is day 0), so the distance between
// two dates is a subtraction; 0 for dates before 1582 or with month or day 0.
int32_t DayNumber(int32_t year, int32_t month, int32_t day);
