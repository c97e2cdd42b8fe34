#pragma once

#include "platform/screen/InputEvent.h"

// Signals while the program runs on the terminal. SIGINT, SIGTERM and
// SIGHUP ask the program to close: the handler notes the request and
// writes to the device's wake-up file; the device hands it on. A second one
// ends the program at once, as a crash signal (or SIGQUIT) does: the busy
// flags and child sessions the program holds are removed and ended
// (HeldResources.h), the terminal's settings are restored, mouse reports
// and the keyboard modes turned off and the screen left, then the signal
// does what it does by default.

// Remembers the settings of the terminal on `fd` and takes the signals;
// `wakeFd` is written when a close is asked for.
void guardTerminal(int fd, int wakeFd);
// Gives the signals back (the terminal was restored the ordinary way).
void releaseTerminal();
// What the handlers do before the program ends; safe inside a handler.
void restoreTerminal();
// The close a signal asked for since the last call; false when none.
bool takeSignalledClose(CloseReason& reason);

// Job control. SIGTSTP (a `kill -TSTP`, or the shell's suspend) is noted
// and written to the wake-up file like a close; the device then hands the
// terminal back and stops the process itself (stopProcess), so that it is
// never stopped with its modes still set. SIGCONT, after any stop, is
// noted the same way: the device sets its modes again and redraws.
bool takeSuspendRequest();
bool takeContinued();
// Stops the process as SIGTSTP does by default; returns once it goes on.
void stopProcess();
