#pragma once

#include "platform/dos/DosTypes.h"

#include <functional>

// Threads of our control program. Thread ids are small numbers (the main
// thread is 1) so that they fit into 16-bit command ids.

using PFNTHREAD = void (*)(void* argument);

inline constexpr ULONG CREATE_READY = 0;
inline constexpr ULONG CREATE_SUSPENDED = 1;

// Starts `entry(argument)` on a new thread with at least `stackSize` bytes of
// stack (raised to what the host needs). The id is stored before the thread
// can run. A suspended thread waits for DosResumeThread.
APIRET DosCreateThread(TID* tid, PFNTHREAD entry, void* argument, ULONG flags, ULONG stackSize);
APIRET DosResumeThread(TID tid);

// DCWW_WAIT blocks until the thread has ended; DCWW_NOWAIT only asks. A
// thread that has ended already, or never existed, answers
// ERROR_INVALID_THREADID at once. A thread with a waiter (below) keeps
// doing what it owes others while it waits.
APIRET DosWaitThread(TID* tid, ULONG option);

// How a thread waits in DosWaitThread when others may need it meanwhile:
// the window layer gives every thread with a message queue one that answers
// the messages sent to its windows, so a thread that waits for another
// cannot deadlock on a send from it.
class ThreadWaiter {
public:
    virtual ~ThreadWaiter() = default;
    // Returns once `ended()` is true.
    virtual void waitUntil(const std::function<bool()>& ended) = 0;
    // Tells the waiting thread to look at `ended` again (from the thread
    // that ends).
    virtual void wake() = 0;
};
// The calling thread's waiter; null waits plainly.
void setThreadWaiter(ThreadWaiter* waiter);

APIRET DosSleep(ULONG milliseconds);

// At most `count` threads of the layer run at once; further starts fail
// with ERROR_MAX_THRDS_REACHED. The default allows every id.
void setThreadLimit(ULONG count);

// The processors the program may run on (at least 1).
unsigned processorCount();

// The id of the calling thread: 1 for threads the layer did not start.
TID currentThreadId();
