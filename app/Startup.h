#pragma once

#include "platform/pm/PmTypes.h"

class Application;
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

// runProgram on an Application it made, whose anchor block and queue are
// set: start-up, message loop, save offer and shutdown. The Application is
// left to the caller.
void runApplication(Application& application, const CommandLine& line);

// The parts of runApplication, in its order.
// Everything up to the message loop: the main window with the configuration,
// its text window and font, shown; the request window object. False when the
// program cannot go on (it then goes to the shutdown without a word).
bool startUp(Application& application, const CommandLine& line);
void runMessageLoop(HAB anchorBlock);
// Asks to save a changed configuration and saves it when the user agrees.
void offerToSave(Application& application);
