#include "base/WorkerThread.h"

#include "platform/dos/Threads.h"

WorkerThread::WorkerThread(void* owner, GuardedList* list, uint32_t stackSize, bool autoDelete, bool autoUnlink)
    : owner(owner), list(list), stackSize(stackSize), autoDelete(autoDelete), autoUnlink(autoUnlink)
{
}

uint32_t WorkerThread::run()
{
    return 0;
}

void WorkerThread::finished(uint32_t) {}

TID WorkerThread::start()
{
    // The thread waits until the object is in its list and marked running,
    // so a body that ends at once still finds both as it expects.
    TID id;
    if (DosCreateThread(&id, threadEntry, this, CREATE_SUSPENDED, stackSize) != NO_ERROR) {
        threadId = startFailed;
        return startFailed;
    }
    threadId = id;
    running = 1;
    if (list) {
        std::lock_guard<std::mutex> hold(list->lock);
        list->append(this);
    }
    DosResumeThread(id);
    return id;
}

void WorkerThread::threadEntry(void* argument)
{
    auto* self = static_cast<WorkerThread*>(argument);
    uint32_t result = self->run();
    if (self->list && self->autoUnlink) {
        std::lock_guard<std::mutex> hold(self->list->lock);
        self->list->unlink(self);
    }
    self->finished(result);
    // Once running is clear an owner may delete the object: nothing of it
    // is read after that.
    const bool deleteSelf = self->autoDelete;
    self->running = 0;
    if (deleteSelf)
        delete self;
}
