#pragma once

#include "base/ListLinks.h"

#include <cstdint>

// One area header of a list: its name as cut from the header line and the
// file offset of that line.
class AreaMark : public ListLinks<AreaMark> {
public:
    static constexpr uint32_t NameCapacity = 511;

    // Takes at most NameCapacity characters of the first `length` of `name`;
    // null when memory ran out.
    static AreaMark* create(const char* name, uint32_t length, uint32_t offset);
    ~AreaMark();
    AreaMark(const AreaMark&) = delete;
    AreaMark& operator=(const AreaMark&) = delete;

    char* name;
    uint32_t offset;

private:
    AreaMark(char* name, uint32_t offset) : name(name), offset(offset) {}
};
