/*
 * Constructs auto-request entries and formats their list box line; a copy takes the four values
 * but not the place in a list.
 */
#include "config/AutoRequestDef.h"

#include <cstdio>
#include <utility>

AutoRequestDef::AutoRequestDef(std::string nodeAddress, std::string requestName, std::string referenceFile,
    int32_t dayDifference)
    : nodeAddress(std::move(nodeAddress)), requestName(std::move(requestName)),
      referenceFile(std::move(referenceFile)), dayDifference(dayDifference)
{
}

AutoRequestDef::AutoRequestDef(const AutoRequestDef& other)
    : AutoRequestDef(other.nodeAddress, other.requestName, other.referenceFile, other.dayDifference)
{
}

// The columns begin at 0, 15, 30 and 38 while the fields fit; an address of 17 characters moves
// the others by two.
std::string AutoRequestDef::displayLine() const
{
    char line[displayLineLength + 1];
    // A line that would be longer is cut at the list box's width.
    if (std::snprintf(line, sizeof line, "%-15s%-15s%-8d%-40s", nodeAddress.c_str(), requestName.c_str(),
            int(dayDifference), referenceFile.c_str()) < 0)
        line[0] = '\0';
    return line;
}
