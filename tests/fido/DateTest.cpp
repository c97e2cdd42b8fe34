/*
 * Checks day numbers, the order of dates and times, their conversion from time_t, and the
 * comparison of files by age. Day numbers are held against std::chrono, and LocalTimeTest sets the
 * time zone to UTC so that a fixed moment gives fixed fields. The file tests create files in a
 * temporary directory and date them with touch(), at noon of days counted from today by
 * localNoon(), so they do not depend on the date of the run.
 */
#include "fido/Date.h"
#include "fido/DateTime.h"
#include "fido/FileAge.h"
#include "fido/Time.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <utime.h>

namespace {

TEST(DateTest, DayNumberCountsGregorianDays)
{
    // Day 0 is the first day of the Gregorian calendar; all other numbers count from it.
    EXPECT_EQ(DayNumber(1582, 10, 15), 0);
    // 2000 can be divided by 400 and has a 29 February, so 1 March is two days after the 28th.
    // 1900 is a century without one, so there it is a single day.
    EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2);
    EXPECT_EQ(DayNumber(1900, 3, 1) - DayNumber(1900, 2, 28), 1);
    EXPECT_EQ(DayNumber(2000, 4, 1) - DayNumber(2000, 3, 31), 1);
    EXPECT_EQ(DayNumber(2024, 1, 1) - DayNumber(2023, 12, 31), 1);
    EXPECT_EQ(DayNumber(2023, 3, 1) - DayNumber(2023, 2, 28), 1);

    // Every fifth day for five centuries against the standard calendar.
    using namespace std::chrono;
    const sys_days origin = year{1582} / October / 15;
    // Steps of five days still hit every month at least five times. ASSERT_EQ stops at the first
    // wrong date.
    for (sys_days day = origin; day < sys_days(year{2100} / January / 1); day += days{5}) {
        year_month_day date(day);
        ASSERT_EQ(DayNumber(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))),
            (day - origin).count())
            << int(date.year()) << "-" << unsigned(date.month()) << "-" << unsigned(date.day());
    }
}

TEST(DateTest, DayNumberOfInvalidDatesIsZero)
{
    // An invalid date gives the same 0 as 15 October 1582, so the number alone does not tell the
    // two apart.
    EXPECT_EQ(DayNumber(1581, 12, 31), 0);
    EXPECT_EQ(DayNumber(0, 0, 0), 0);
    EXPECT_EQ(DayNumber(2000, 0, 1), 0);
    EXPECT_EQ(DayNumber(2000, 1, 0), 0);
}

TEST(DateTest, Ordering)
{
    EXPECT_EQ(Date::isEarlier(Date(1999, 12, 31), Date(2000, 1, 1)), 1);
    EXPECT_EQ(Date::isEarlier(Date(2000, 1, 1), Date(1999, 12, 31)), 0);
    EXPECT_EQ(Date::isEarlier(Date(2000, 1, 1), Date(2000, 1, 1)), 0);
    // The key packs the date so that comparing keys compares dates: a day stays below 32 and a
    // month below 16, and 16 * 32 = 512. Here it is 1024000 + 96 + 5 = 1024101.
    EXPECT_EQ(Date(2000, 3, 5).key(), 2000u * 512 + 3 * 32 + 5);
    EXPECT_EQ(Time::isEarlier(Time(9, 59, 59), Time(10, 0, 0)), 1);
    EXPECT_EQ(Time::isEarlier(Time(10, 0, 1), Time(10, 0, 0)), 0);

    // Equal moments are not earlier in either direction, so the order is strict.
    DateTime a(2000, 1, 1, 10, 0, 0), b(2000, 1, 1, 10, 0, 0);
    EXPECT_EQ(DateTime::isEarlier(a, b), 0);
    EXPECT_EQ(DateTime::isEarlier(b, a), 0);
    // The date decides before the time: 23:59:59 on the day before is earlier than 10:00:00.
    EXPECT_EQ(DateTime::isEarlier(DateTime(1999, 12, 31, 23, 59, 59), a), 1);
    EXPECT_EQ(DateTime::isEarlier(DateTime(2000, 1, 1, 10, 0, 1), a), 0);
}

class LocalTimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("TZ");
        savedZone = previous ? previous : "";
        // An unset TZ and an empty one both leave savedZone empty; this flag lets TearDown()
        // restore the right one of the two.
        hadZone = previous != nullptr;
        setenv("TZ", "UTC0", 1);
        // The C library takes over a changed TZ only when tzset() runs, so it is called after
        // every change.
        tzset();
    }
    void TearDown() override
    {
        if (hadZone)
            setenv("TZ", savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    std::string savedZone;
    bool hadZone = false;
};

TEST_F(LocalTimeTest, ValuesComeFromTheLocalBrokenDownTime)
{
    const std::time_t moment = 826034853; // 1996-03-05 14:07:33 UTC
    Date date;
    date.fromTime(moment);
    EXPECT_EQ(date.year, 1996);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 5);
    Time time;
    time.fromTime(moment);
    EXPECT_EQ(time.hour, 14);
    EXPECT_EQ(time.minute, 7);
    EXPECT_EQ(time.second, 33);
    DateTime both;
    both.fromTime(moment);
    EXPECT_EQ(both.year, 1996);
    EXPECT_EQ(both.second, 33);
    EXPECT_EQ(both.brokenDown.tm_wday, 2); // a Tuesday: the whole broken-down time is kept
    // tm_yday starts at 0, and 1996 is a leap year: 31 + 29 + 5 - 1 = 64.
    EXPECT_EQ(both.brokenDown.tm_yday, 64);

    DateTime built(1996, 3, 5, 14, 7, 33);
    // std::tm counts years from 1900 and months from 0, so 1996 and March become 96 and 2.
    EXPECT_EQ(built.brokenDown.tm_year, 96);
    EXPECT_EQ(built.brokenDown.tm_mon, 2);
    EXPECT_EQ(built.brokenDown.tm_mday, 5);
    EXPECT_EQ(built.brokenDown.tm_hour, 14);
    DateTime combined;
    combined.fromDateAndTime(date, time);
    EXPECT_EQ(combined.brokenDown.tm_mon, 2);
    EXPECT_EQ(combined.minute, 7);

    Date reset(2000, 1, 1);
    reset.reset();
    EXPECT_EQ(reset.key(), 0u);
}

TEST_F(LocalTimeTest, ClockReadingsAreCurrent)
{
    // Starts with a year the clock cannot give, so a setToday() that does nothing is noticed.
    Date today(1, 1, 1);
    today.setToday();
    DateTime now;
    now.setNow();
    EXPECT_EQ(today.year, now.year);
    EXPECT_NE(today.year, 1) << "the clock was read";
    Time clock;
    clock.setNow();
    EXPECT_LE(clock.hour, 23);
}

// Noon of the local day `offset` days from today.
std::time_t localNoon(int offset)
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    // The day may leave its month, as mktime() puts it right: 5 March minus 30 gives day -25,
    // which is 3 February in a common year. Noon keeps an hour of daylight saving from moving the
    // date, and tm_isdst = -1 lets mktime() find out whether it applies.
    local.tm_mday += offset;
    local.tm_hour = 12;
    local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

void touch(const std::string& path, std::time_t modified)
{
    writeWholeFile(path, "x");
    utimbuf times{modified, modified};
    // A failed ASSERT leaves only touch(), not the test that called it.
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

TEST(FileAgeTest, FileOlderThanDays)
{
    TempDirectory directory;
    const std::string yesterday = directory.file("yesterday.txt");
    const std::string lastMonth = directory.file("lastmonth.txt");
    const std::string tomorrow = directory.file("tomorrow.txt");
    touch(yesterday, localNoon(-1));
    touch(lastMonth, localNoon(-30));
    touch(tomorrow, localNoon(1));
    struct Case {
        const std::string* path;
        uint32_t days;
        int older;
    };
    const Case cases[] = {
        {&yesterday, 0, 1},
        {&yesterday, 1, 0},
        {&lastMonth, 29, 1},
        {&lastMonth, 30, 0}, // an age equal to the limit is not older
        {&tomorrow, 0, 0},   // dated after today: never older
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileOlderThanDays(c.path->c_str(), c.days), c.older) << *c.path << " " << c.days;
    // A missing file is not older, even with a limit of 0 days.
    EXPECT_EQ(fileOlderThanDays(directory.file("missing").c_str(), 0), 0);
}

TEST(FileAgeTest, FileIsEarlierToTheSecond)
{
    TempDirectory directory;
    const std::string a = directory.file("a"), b = directory.file("b");
    std::time_t base = localNoon(-2);
    touch(a, base);
    // One second is the smallest step these times can show, and it must be enough.
    touch(b, base + 1);
    EXPECT_EQ(fileIsEarlier(a.c_str(), b.c_str()), 1);
    EXPECT_EQ(fileIsEarlier(b.c_str(), a.c_str()), 0);
    EXPECT_EQ(fileIsEarlier(a.c_str(), a.c_str()), 0);
    // With either file missing the answer is 0, so a 0 does not prove that the first file is as
    // new as the second.
    EXPECT_EQ(fileIsEarlier(a.c_str(), directory.file("missing").c_str()), 0);
    EXPECT_EQ(fileIsEarlier(directory.file("missing").c_str(), b.c_str()), 0);
}

} // namespace
