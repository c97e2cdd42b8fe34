#pragma once

struct CommandLine;

// Registers what the windows load by id (strings, menus, accelerator
// tables, dialog templates) and binds the archive formats; once, before the
// first window.
void prepareProgram();

// The program on the calling thread, with the desktop running: PM for the
// thread, the Application, the main window with its text window and font,
// the request window object, the message loop until the main window is
// closed, the offer to save a changed configuration, and the ordered
// shutdown. 1 when PM could not be had, else 0.
int runProgram(const CommandLine& line);
