#pragma once

#include <chrono>

// Counts the threads that have work to do, so a test can wait until the
// whole window system has come to rest. A thread counts from its start to
// its end, except while it waits in the window layer with nothing to do.
// Whoever hands work to a waiting thread wakes it by counting it again
// before the waiting thread notices, so the count never drops to zero while
// work is in flight.
namespace ThreadActivity {

void begin();
void end();

// A thread started by DosCreateThread: its creator has counted it already.
void adoptStartedThread();

// The calling thread counts as active for the layer (a queue on a thread
// the layer did not start, such as the program's main thread).
void enterCountedThread();
void leaveCountedThread();
bool isCountedThread();

// True once no counted thread other than the caller is active; false after
// the timeout.
bool waitUntilIdle(std::chrono::milliseconds timeout);

} // namespace ThreadActivity
