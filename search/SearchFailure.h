#pragma once

#include "platform/pm/PmTypes.h"

#include <string>

// What went wrong in a search, as the message that tells the user: its
// title and text (string-table ids) and the text's value. The window that
// started the search shows it; an empty one (no text) says nothing.
struct SearchFailure {
    ULONG title = 0;
    ULONG text = 0;
    std::string argument;

    explicit operator bool() const { return text != 0; }
};
