#pragma once

#include "base/ChangeSignal.h"
#include "platform/dos/DosTypes.h"

#include <atomic>
#include <cstdint>

// Base of every thread besides the main thread. `start` runs the derived
// class's `run` on a new thread. The object belongs to whoever made it,
// which waits for its thread with `join` before it releases the object and
// may start it again once its thread has ended.
//
// A body that uses PM follows one frame: WinInitialize, WinCreateMsgQueue;
// a window thread then creates its frame and runs WinGetMsg/WinDispatchMsg
// until WinGetMsg returns false (its WM_CLOSE posts WM_QUIT to its own
// queue), destroys what is left of its window; last WinDestroyMsgQueue and
// WinTerminate, and the body returns 0.
class WorkerThread {
public:
    static constexpr TID startFailed = TID(-1);

    explicit WorkerThread(uint32_t stackSize);
    virtual ~WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    virtual uint32_t run();

    // The new thread's id, or startFailed.
    TID start();
    // Returns once the thread's body has returned and nothing of the
    // object is used by it any more; at once when no thread runs.
    void join() const;

    std::atomic<TID> threadId{startFailed};
    const uint32_t stackSize;
    // Set by start, cleared by the thread when its body has returned;
    // other threads only read it.
    std::atomic<uint32_t> running{0};
    // Told once `running` is clear, for an owner that waits for the end of
    // this thread among other things; none by default. Set before start.
    ChangeSignal* endSignal = nullptr;

private:
    static void threadEntry(void* self);
};
