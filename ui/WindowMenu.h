#pragma once

#include "platform/pm/PmTypes.h"

#include <cstdint>

class Application;
class FileListView;

// The "~Fenster" submenu of every window lists the other views that are
// ready, each as the item firstViewCommand + the view's thread id with the
// view's title. A view adds and removes its items itself as it opens and
// closes; the request window lists the views when it opens.

// A view has its window: it lists the other ready views in its own menu and
// adds itself to theirs, the request window's and the main window's.
void addViewToWindowMenus(Application& application, FileListView& view);
// A view closes: its item leaves every other window's menu.
void removeViewFromWindowMenus(Application& application, const FileListView& view);
// Lists every ready view in a window's menu (the request window opening).
void listViewsInWindowMenu(Application& application, HWND frame);

// The digits 0 to 9: activates the view at that position of openViews.
// False when there is none.
bool activateViewAt(Application& application, uint32_t position);

// The opening of every list window's WM_CHAR: a release is ignored and a
// digit activates its view. True when a virtual key is left to the window.
bool leavesVirtualKey(Application& application, USHORT flags, USHORT character);
// A command of firstViewCommand or more: activates the view whose thread id
// is the command minus firstViewCommand. False when there is none.
bool activateViewOfCommand(Application& application, ULONG command);
