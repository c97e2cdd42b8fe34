#pragma once

#include "platform/dos/DosTypes.h"

// Child sessions of our control program. A session is a program started
// without a shell (posix_spawn) in a session of its own, away from the
// terminal, in the program's current directory or in `WorkingDirectory`:
// its input is empty and its output goes to the session log
// ($ZARVO2_SESSION_LOG, else ~/.zarvo2/session.log) or to `OutputFile`
// (relative to the session's directory). A log is never opened through a
// symbolic link or into anything but a regular file, and an `OutputFile`
// is always a file the session makes: one that stands there already (a
// file of the user's), or that cannot be made, leaves the output in the
// session log; a session log that is no regular file drops it.
//
// A session that runs past its time limit ($ZARVO2_SESSION_TIMEOUT seconds,
// else 60) is ended with every program of its process group and reported
// with the result 128 + SIGTERM, so no program can hold its caller forever.
// When the session's program ends, whatever it left running in its group
// is ended too; and while it runs its group is held (HeldResources.h), so
// that it ends with a program that is ended at once.
//
// Programs are looked up in the archiver directory ($ZARVO2_ARCHIVER_DIR,
// else the adapters that ship with the program) and then on PATH; a name
// ending in ".exe" that is not found is looked up without it. The session's
// PATH starts with the archiver directory too.

inline constexpr USHORT SSF_RELATED_INDEPENDENT = 0;
inline constexpr USHORT SSF_RELATED_CHILD = 1;
inline constexpr USHORT SSF_FGBG_FORE = 0;
inline constexpr USHORT SSF_FGBG_BACK = 1;
inline constexpr USHORT SSF_TRACEOPT_NONE = 0;
inline constexpr USHORT SSF_INHERTOPT_SHELL = 0;
inline constexpr USHORT SSF_INHERTOPT_PARENT = 1;
inline constexpr USHORT SSF_TYPE_WINDOWABLEVIO = 2;
inline constexpr USHORT SSF_CONTROL_VISIBLE = 0;
inline constexpr USHORT SSF_CONTROL_INVISIBLE = 1;

struct STARTDATA {
    USHORT Length;           // 50: the fields up to and including InitYSize
    USHORT Related;          // SSF_RELATED_*
    USHORT FgBg;             // SSF_FGBG_*
    USHORT TraceOpt;         // SSF_TRACEOPT_NONE
    const char* PgmTitle;    // shown nowhere: sessions run invisibly
    const char* PgmName;     // program name or path
    const char* PgmInputs;   // arguments: words each ended by a NUL, the list by an empty word
    const char* TermQ;       // queue of this process that gets the termination notice, or null
    const char* Environment; // must be null: the session inherits the program's environment
    USHORT InheritOpt;       // SSF_INHERTOPT_PARENT: environment and current directory
    USHORT SessionType;      // SSF_TYPE_WINDOWABLEVIO
    const char* IconFile;
    ULONG PgmHandle;
    USHORT PgmControl; // SSF_CONTROL_INVISIBLE
    USHORT InitXPos;
    USHORT InitYPos;
    USHORT InitXSize;
    USHORT InitYSize;
    const char* OutputFile;       // ours: a new file that takes the output in place of the session log
    const char* WorkingDirectory; // ours: where the session runs; null for the program's current directory
};

// The termination notice written to TermQ when the session ends: request
// code 0 and these two words as data. A session ended by a signal has the
// result 128 plus the signal number.
struct TerminationNotice {
    USHORT sessionId;
    USHORT resultCode;
};

APIRET DosStartSession(const STARTDATA* startData, ULONG* sessionId, PID* processId);
