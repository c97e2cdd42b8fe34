#pragma once

#include <cstdint>
#include <ctime>

// A clock time in local time.
class Time {
public:
    Time(int32_t hour = 0, int32_t minute = 0, int32_t second = 0) : hour(hour), minute(minute), second(second) {}

    // The local time of day of a time value; all 0 when it cannot be converted.
    void fromTime(std::time_t value);
    void fromBrokenDown(const std::tm& brokenDown);
    // Unchanged when the clock or the conversion fails.
    void setNow();

    uint32_t key() const;
    static int isEarlier(const Time& a, const Time& b);

    int32_t hour;
    int32_t minute;
    int32_t second;
};
