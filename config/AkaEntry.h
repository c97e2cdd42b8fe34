#pragma once

#include "base/ListLinks.h"

#include <string>

// One of the sysop's own network addresses.
class AkaEntry : public ListLinks<AkaEntry> {
public:
    explicit AkaEntry(std::string address = "");
    AkaEntry(const AkaEntry& other);
    AkaEntry& operator=(const AkaEntry&) = delete;

    std::string address; // kept to its width in the file (FieldWidths.h)
};
