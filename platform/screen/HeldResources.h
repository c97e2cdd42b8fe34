#pragma once

#include <sys/types.h>

// What this process holds outside itself that must not outlive it: the busy
// flags it created in a mailer's outbound and the process groups of its
// child sessions. Whoever takes such a thing holds it here and releases it
// when done; a signal that ends the program at once undoes whatever is
// still held. Every operation is safe inside a signal handler.

// A busy flag file at `hostPath` (a path of the host, already mapped),
// held before it is made: a token, or -1 when every slot is taken. Once it
// is made (exclusively, so it is this process's) its holder says so, and
// again once it holds this process's id.
int holdFlagFile(const char* hostPath);
void flagFileMade(int token);
void flagFileFilled(int token);
void releaseFlagFile(int token);

// The process group of a child session (its leader's id). A token, or -1:
// when sessions have been ended meanwhile (sessionsEnded), its starter ends
// the group itself.
int holdProcessGroup(pid_t group);
void releaseProcessGroup(int token);
// Whether the held groups have been ended (or the program ends at once):
// no session may be started any more, until a program that starts in this
// process allows them again.
bool sessionsEnded();
void allowSessions();

// Whether the program is being ended at once: nothing may be held any more,
// no busy flag made and no session started.
bool endingAtOnce();

// Ends the holding for good (endingAtOnce) and removes every flag file this
// process made that still holds its id or has not got it yet (another
// program's flag of that name is left alone). Threads that are making a
// flag meanwhile are given a moment to finish it.
void removeHeldFlagFiles();

// Asks every held process group to end, gives them a moment (their
// programs clean up after themselves), then kills what is left. Returns
// once every group has ended or been killed; from then on sessionsEnded.
void endHeldProcessGroups();

// The line a busy flag of this process holds: its id and a line feed, as
// binkd writes its own. `buffer` takes at least 24 bytes; returns the length.
int processIdLine(char* buffer);
