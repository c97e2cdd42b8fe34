#pragma once

#include <cstdint>
#include <string>
#include <utility>

// What went wrong in an operation that shows no box of its own: the box a
// window shows for it, as the caption and text ids of the string table and
// the value the text names (its %s). A text that names more than one value
// comes filled in `text`. Without a text id nothing went wrong, or nothing
// worth a box.
struct Failure {
    Failure() = default;
    Failure(uint32_t captionId, uint32_t textId, std::string value = {}, std::string text = {})
        : captionId(captionId), textId(textId), value(std::move(value)), text(std::move(text))
    {
    }

    uint32_t captionId = 0;
    uint32_t textId = 0;
    std::string value;
    std::string text;

    bool failed() const { return textId != 0; }
};
