#pragma once

// Puts the terminal back as the program found it when the program dies: on
// a crash signal, on SIGINT, SIGTERM, SIGHUP and SIGQUIT, the terminal's
// settings are restored, mouse reports turned off and the screen left,
// then the signal does what it does by default.

// Remembers the settings of the terminal on `fd` and takes the signals.
void guardTerminal(int fd);
// Gives the signals back (the terminal was restored the ordinary way).
void releaseTerminal();
// What the handlers do; safe inside a signal handler.
void restoreTerminal();
