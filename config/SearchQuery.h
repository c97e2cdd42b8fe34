#pragma once

#include <string>

// What a search looks for, as the search dialogs (7014, 7015) take it: the
// expression, the area mask and the switches. Never saved.
struct SearchQuery {
    // Characters the dialogs take for the expression and the mask.
    static constexpr unsigned textCapacity = 255;

    std::string text;
    std::string areaMask;
    bool caseSensitive = false;
    // The search for pending requests.
    bool ignoreExtension = true;
    bool discardFound = true;
    bool discardAfterEnd = true; // else at the first match
};
