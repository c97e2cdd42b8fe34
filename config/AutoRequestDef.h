#pragma once

#include "base/ListLinks.h"

#include <cstdint>
#include <string>

// A file requested from a node whenever a local reference file has grown
// older than a number of days.
class AutoRequestDef : public ListLinks<AutoRequestDef> {
public:
    AutoRequestDef(const char* nodeAddress = nullptr, const char* requestName = nullptr,
        const char* referenceFile = nullptr, int32_t dayDifference = 0);
    AutoRequestDef(const AutoRequestDef& other);
    AutoRequestDef& operator=(const AutoRequestDef&) = delete;

    // The line of the auto-request list box; long fields are not cut, they
    // push the following columns along. The line holds at most
    // displayLineLength characters, like the list box line that shows it.
    static constexpr size_t displayLineLength = 255;
    std::string displayLine() const;

    char nodeAddress[20 + 1];
    char requestName[20 + 1];
    char referenceFile[255 + 1];
    int32_t dayDifference;
};
