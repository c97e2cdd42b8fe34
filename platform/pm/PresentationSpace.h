#pragma once

#include "platform/pm/PmTypes.h"

#include <map>
#include <memory>
#include <mutex>

// The drawing state of one presentation space. Its own lock makes every
// drawing call whole, so two threads drawing into one window never tear a
// string apart.
struct PresentationSpace {
    std::mutex lock;
    HWND window = NULLHANDLE;
    LONG colour = CLR_DEFAULT;
    LONG backColour = CLR_DEFAULT;
    LONG backMix = BM_LEAVEALONE;
    POINTL position{0, 0};
    std::map<LONG, USHORT> logicalFonts; // local id -> code page
    LONG charSet = LCID_DEFAULT;
    bool cached = false;          // made by WinGetPS or WinBeginPaint
    HWND painting = NULLHANDLE;   // between WinBeginPaint and WinEndPaint

    USHORT codePage() const;
};

std::shared_ptr<PresentationSpace> findPresentationSpace(HPS handle);
HPS createPresentationSpace(HWND window, bool cached);
void destroyPresentationSpace(HPS handle);
