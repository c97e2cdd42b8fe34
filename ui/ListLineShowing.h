#pragma once

#include "platform/pm/PmTypes.h"

#include <cstdint>
#include <string>

class Application;

// A line of a catalogue list, as a request remembers where it came from:
// the node and list file, the line's file offset and the size the list's
// text had then.
struct ListLine {
    std::string node;
    std::string listFile;
    uint32_t offset = 0;
    uint64_t listSize = 0;
};

enum class ListLineShown {
    InView,          // a view shows it first, with the cursor on it, and is active
    ListChanged,     // the list's view is active; the list is not what it was, so no line is shown
    NotInCatalogue,  // no view has the list open and the catalogue has it no more
    NotOpened,       // a view could not be started (its box has been shown)
};

// From any window's thread: the view of the list shows the line. When none
// has the list open, a view of the catalogue's entry opens on it.
ListLineShown showListLine(Application& application, const ListLine& line, HWND errorOwner);
