#pragma once

class Application;

// Lays the main window, the open request window and every view over the
// screen, overlapping ("~Überlappen", F9) or side by side ("~Kacheln",
// F10), from any window's thread. Nothing moves with fewer than two windows
// or when they would become too small to use: lower than three title bars
// and a border, or than one row of a list, or narrower than twenty
// characters.
void cascadeWindows(Application& application);
void tileWindows(Application& application);
