#include "base/WorkerThread.h"

#include "platform/dos/Threads.h"

WorkerThread::WorkerThread(uint32_t stackSize) : stackSize(stackSize) {}

uint32_t WorkerThread::run()
{
    return 0;
}

TID WorkerThread::start()
{
    // The thread waits until the object is marked running, so a body that
    // ends at once still leaves it clear at its end.
    TID id;
    if (DosCreateThread(&id, threadEntry, this, CREATE_SUSPENDED, stackSize) != NO_ERROR) {
        threadId = startFailed;
        return startFailed;
    }
    threadId = id;
    running = 1;
    DosResumeThread(id);
    return id;
}

void WorkerThread::join() const
{
    TID id = threadId;
    if (running)
        DosWaitThread(&id, DCWW_WAIT);
}

void WorkerThread::threadEntry(void* argument)
{
    auto* self = static_cast<WorkerThread*>(argument);
    self->run();
    // Once running is clear the owner may release the object: nothing of
    // it is used after that.
    ChangeSignal* signal = self->endSignal;
    self->running = 0;
    if (signal)
        signal->notify();
}
