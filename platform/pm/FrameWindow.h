#pragma once

#include "platform/pm/WindowManager.h"

// The frame of a standard window: border, title bar, system menu, minimise
// and maximise buttons; it lays out its menu bar, scroll bars and client,
// hands commands and scroll notifications to the client, and lets the user
// move and size it with the mouse.
class FrameData : public ClassData {
public:
    ULONG flags = 0;       // FCF_* it was created with
    HACCEL accelTable = NULLHANDLE;
    HWND lastFocus = NULLHANDLE;
    HWND systemMenu = NULLHANDLE;
    bool maximized = false;
    bool minimized = false;
    SWP restore{};          // position before maximising
};

inline constexpr const char* frameClassName = "#1";

bool isFrame(const Window& window);
// Where the focus goes when the frame becomes active (lock held).
HWND focusOfFrame(Window& frame);

// Places the frame's own windows and its client for the frame's size
// (lock held); windows whose size changed are added to `changes`.
void layoutFrame(Window& frame, std::vector<SizeChange>& changes);

// Tells each window of `changes` its new size (no lock held).
void notifySizes(const std::vector<SizeChange>& changes);

// SWP_MAXIMIZE, SWP_MINIMIZE or SWP_RESTORE on a frame; false for others.
bool setFrameState(HWND frame, ULONG flags);

// Lays out a frame again after a window of its own was added.
void relayoutFrame(HWND frame);

// After the screen changed size: maximised frames fill it again.
void fitMaximizedFrames(LONG width, LONG height);

MRESULT frameProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);
