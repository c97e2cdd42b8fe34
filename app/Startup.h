#pragma once

#include <functional>
#include <memory>

class Application;
struct CommandLine;

// Registers what the windows load by id (strings, menus, accelerator
// tables, dialog templates) and binds the archive formats; once, before the
// first window.
void prepareProgram();

// What a test or a benchmark adds to the program's run; the program itself
// adds nothing.
struct ProgramSeam {
    // The Application as it is made, with its anchor block and queue, before
    // the start-up: a catalogue to start on, a pointer to look at it by.
    std::function<void(Application&)> prepare;
    // The Application after the shutdown, before the thread's queue goes;
    // without it the Application is released there.
    std::function<void(std::unique_ptr<Application>)> keep;
};

// The program on the calling thread, with the desktop running: PM for the
// thread, the Application, the main window with its text window and font,
// the request window object, the message loop until the main window is
// closed, the offer to save a changed configuration, and the ordered
// shutdown. 1 when PM could not be had, else 0.
int runProgram(const CommandLine& line, const ProgramSeam& seam = {});
