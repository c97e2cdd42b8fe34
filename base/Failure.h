#pragma once

#include <cstdint>
#include <string>

// What went wrong in an operation that shows no box of its own: the box a
// window shows for it, as the caption and text ids of the string table and
// the value the text names (its %s). Without a text id nothing went wrong,
// or nothing worth a box.
struct Failure {
    uint32_t captionId = 0;
    uint32_t textId = 0;
    std::string value;

    bool failed() const { return textId != 0; }
};
