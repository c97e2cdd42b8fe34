#pragma once

#include "base/ListLinks.h"

// One of the sysop's own network addresses.
class AkaEntry : public ListLinks<AkaEntry> {
public:
    explicit AkaEntry(const char* address = nullptr);
    AkaEntry(const AkaEntry& other);
    AkaEntry& operator=(const AkaEntry&) = delete;

    char address[20 + 1];
};
