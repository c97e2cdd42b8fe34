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
    bool isDialog = false;
    SWP restore{};          // position before maximising
    SWP unminimized{};      // position before minimising (perhaps maximised)
    SWP unshrunk{};         // size before the screen became too small for it (cx 0: none)
};

inline constexpr const char* frameClassName = "#1";

// The colour behind the controls of a dialog.
inline constexpr LONG dialogBackground = CLR_PALEGRAY;

// An invisible frame with the FCF_* flags of `data`, which becomes its
// state record (a dialog passes a record derived from FrameData).
HWND createFrameWindow(HWND parent, HWND owner, const char* title, std::shared_ptr<FrameData> data, USHORT id);

bool isFrame(const Window& window);
// The program's main window: the first frame made with a task list entry
// that still exists; null when there is none.
HWND mainFrame();
// A minimised frame shows as a one-row icon at the bottom of the screen:
// its title, none of its windows (lock held).
bool isMinimizedFrame(const Window& window);
// Where the focus goes when the frame becomes active (lock held).
HWND focusOfFrame(Window& frame);

// Places the frame's own windows and its client for the frame's size
// (lock held); windows whose size changed are added to `changes`.
void layoutFrame(Window& frame, std::vector<SizeChange>& changes);

// Tells each window of `changes` its new size (no lock held).
void notifySizes(const std::vector<SizeChange>& changes);

// SWP_MAXIMIZE, SWP_MINIMIZE or SWP_RESTORE on a frame; false for others.
bool setFrameState(HWND frame, ULONG flags);

// A program places a top-level frame (lock held): it is neither maximised
// nor minimised any more, and the rectangle is fitted to the screen, moved
// in first, then shrunk, so the frame stays whole. True when the frame was
// minimised.
bool placeFrameAnew(Window& frame, LONG& x, LONG& y, LONG& cx, LONG& cy, ULONG& flags);

// Lays out a frame again after a window of its own was added.
void relayoutFrame(HWND frame);

// After the screen changed size: frames keep their top left corner where
// it was on the screen and are moved in as far as they fit, so every title
// bar stays on the screen; a window too large for it is shrunk to it and
// gets its size back as the screen grows again (a dialog keeps its size);
// maximised frames fill it, icons stay at its bottom.
void keepFramesOnScreen(LONG oldHeight, LONG width, LONG height);

MRESULT frameProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);
