#pragma once

#include "base/GuardedList.h"
#include "base/ListNode.h"
#include "platform/dos/DosTypes.h"

#include <atomic>
#include <cstdint>

// Base of every thread besides the main thread. `start` runs the derived
// class's `run` on a new thread; the object can stand in a list while its
// thread runs and can delete itself when the body has returned.
//
// A body that uses PM follows one frame: WinInitialize, WinCreateMsgQueue;
// a window thread then creates its frame and runs WinGetMsg/WinDispatchMsg
// until WinGetMsg returns false (its WM_CLOSE posts WM_QUIT to its own
// queue), destroys what is left of its window; last WinDestroyMsgQueue and
// WinTerminate, and the body returns 0.
class WorkerThread : public ListNode {
public:
    static constexpr TID startFailed = TID(-1);

    WorkerThread(void* owner, GuardedList* list, uint32_t stackSize, bool autoDelete, bool autoUnlink);
    ~WorkerThread() override = default;

    virtual uint32_t run();
    virtual void finished(uint32_t result);

    // The new thread's id, or startFailed; the object is then in no list.
    TID start();

    std::atomic<TID> threadId{startFailed};
    void* owner;
    GuardedList* list;
    uint32_t stackSize;
    uint32_t autoDelete;
    uint32_t autoUnlink;
    // Set by start, cleared by the thread when its body has returned;
    // other threads only read it.
    std::atomic<uint32_t> running{0};

private:
    static void threadEntry(void* self);
};
