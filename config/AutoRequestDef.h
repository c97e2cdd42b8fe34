#pragma once

#include "base/ListLinks.h"

#include <cstdint>
#include <string>

// A file requested from a node whenever a local reference file has grown
// older than a number of days.
class AutoRequestDef : public ListLinks<AutoRequestDef> {
public:
    AutoRequestDef(std::string nodeAddress = "", std::string requestName = "", std::string referenceFile = "",
        int32_t dayDifference = 0);
    AutoRequestDef(const AutoRequestDef& other);
    AutoRequestDef& operator=(const AutoRequestDef&) = delete;

    // The line of the auto-request list box; long fields are not cut, they
    // push the following columns along. The line holds at most
    // displayLineLength characters, like the list box line that shows it.
    static constexpr size_t displayLineLength = 255;
    std::string displayLine() const;

    // The configuration file keeps each text to its width (FieldWidths.h).
    std::string nodeAddress;
    std::string requestName;
    std::string referenceFile;
    int32_t dayDifference;
};
