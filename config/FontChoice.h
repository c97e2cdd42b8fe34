#pragma once

#include "platform/pm/PmTypes.h"

#include <string>

// A font the user chose in the font dialog, as every text window selects it:
// face name, cell height (the maximum baseline extent), cell width (the
// maximum character increment) and code page (0: none chosen).
struct FontChoice {
    std::string faceName;
    LONG cellHeight = 0;
    LONG width = 0;
    USHORT codePage = 0;
};
