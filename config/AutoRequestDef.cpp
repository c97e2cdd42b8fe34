/*
 * Builds auto-request entries and formats them as list box lines. A copy goes through the main
 * constructor with the four fields, so it does not take over the other entry's list links.
 */
#include "config/AutoRequestDef.h"

#include "base/TextField.h"

#include <cstdio>

AutoRequestDef::AutoRequestDef(const char* nodeAddress, const char* requestName, const char* referenceFile,
    int32_t dayDifference)
    : dayDifference(dayDifference)
{
    copyField(this->nodeAddress, nodeAddress);
    copyField(this->requestName, requestName);
    copyField(this->referenceFile, referenceFile);
}

AutoRequestDef::AutoRequestDef(const AutoRequestDef& other)
    : AutoRequestDef(other.nodeAddress, other.requestName, other.referenceFile, other.dayDifference)
{
}

std::string AutoRequestDef::displayLine() const
{
    // Columns start at 0, 15, 30 and 38 while the fields fit; an address of 18 characters moves
    // the later ones by 3.
    char line[displayLineLength + 1];
    // A line that would be longer is cut at the list box's width.
    if (std::snprintf(line, sizeof line, "%-15s%-15s%-8d%-40s", nodeAddress, requestName, int(dayDifference),
            referenceFile) < 0)
        line[0] = '\0';
    return line;
}
