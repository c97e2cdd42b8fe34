#pragma once

#include "platform/pm/PmTypes.h"

#include <map>
#include <memory>
#include <mutex>

// The drawing state of one presentation space. Its own lock makes every
// call whole; only the thread of its window draws with it (Gpi.h).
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

// Shows what the calling thread has drawn since it last did: at the end of
// a paint (WinEndPaint), when a cached space is released, and when the
// thread comes back to its message loop, so a drawing reaches the screen
// as a whole.
void publishDrawing();
HPS createPresentationSpace(HWND window, bool cached);
void destroyPresentationSpace(HPS handle);
