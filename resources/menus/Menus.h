#pragma once

// Registers the program's menus with the window manager, so that a frame
// made with a menu id finds its menu bar and WinLoadMenu its pop-up. The
// program and the window tests call it once before the first window.
void registerMenus();

// One window kind's menus each, for tests that need only those.
void registerMainMenus(); // the menu bar 5000 and the pop-up menu 5005
void registerViewMenu();
void registerRequestMenu();
void registerHistoryMenu();
