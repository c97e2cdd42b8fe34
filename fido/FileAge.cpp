/*
 * Compares files by their modification times, one function in whole local calendar days and the
 * other by the second.
 */
#include "fido/FileAge.h"

#include "fido/Date.h"
#include "fido/DateTime.h"
#include "platform/dos/FileSystem.h"

int fileOlderThanDays(const char* path, uint32_t days)
{
    Date today;
    today.setToday();
    FileInfo info;
    if (!queryFileInfo(path, info))
        return 0;
    Date modified;
    modified.fromTime(info.modified);
    // When the clock fails, today's fields are still 0 and so is this number.
    int32_t todayNumber = DayNumber(today.year, today.month, today.day);
    if (todayNumber == 0)
        return 0;
    // Signed 64-bit values keep the age of a file dated tomorrow at -1, which is never above
    // `days`; unsigned, it would become huge.
    int64_t age = int64_t(todayNumber) - DayNumber(modified.year, modified.month, modified.day);
    return age > int64_t(days) ? 1 : 0;
}

int fileIsEarlier(const char* pathA, const char* pathB)
{
    FileInfo infoA, infoB;
    if (!queryFileInfo(pathA, infoA) || !queryFileInfo(pathB, infoB))
        return 0;
    DateTime a, b;
    a.fromTime(infoA.modified);
    b.fromTime(infoB.modified);
    return DateTime::isEarlier(a, b);
}
