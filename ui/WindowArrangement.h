#pragma once

class Application;

// Lays the main window, the open request window and every view over the
// screen, overlapping ("~Überlappen", F9) or side by side ("~Kacheln",
// F10), from any window's thread. Nothing moves with fewer than two windows
// or when they would become too low.
void cascadeWindows(Application& application);
void tileWindows(Application& application);
