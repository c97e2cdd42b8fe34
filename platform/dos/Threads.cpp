/*
 * Runs threads under small numeric ids on detached pthreads. DosCreateThread enters a shared
 * ThreadRecord in the table and hands the new thread a reference; runThread waits until resumed,
 * runs the entry, leaves the table, lowers the activity count and last marks the record ended.
 * DosWaitThread finds the record by id and waits on its condition variable or through the calling
 * thread's ThreadWaiter. tableLock guards the table, the next id and the limit; each record has
 * its own lock, and the two kinds are not held together.
 */
#include "platform/dos/Threads.h"

#include "platform/dos/ThreadActivity.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The stacks the system asks for were sized for another machine; C++ and
// the sanitizers need more, so small requests are raised.
constexpr size_t minimumStack = 2 * 1024 * 1024;
constexpr TID firstThreadId = 2;
constexpr TID lastThreadId = 4095;

// Shared by the table, the running thread and those waiting for it, so it outlives its table
// entry. Both the resumption and the end are announced through one condition variable, so each
// wait checks its own flag.
struct ThreadRecord {
    TID id = 0;
    PFNTHREAD entry = nullptr;
    void* argument = nullptr;
    std::mutex lock;
    std::condition_variable changed;
    bool resumed = false;
    // Written under the lock; read without it by waiters that answer
    // messages meanwhile.
    std::atomic<bool> ended{false};
    std::vector<ThreadWaiter*> waiters;
};

std::mutex tableLock;
std::map<TID, std::shared_ptr<ThreadRecord>> threads;
TID nextThreadId = firstThreadId;
// 4095 - 2 + 1 = 4094 ids; 1 is left to threads not started here.
size_t threadLimit = lastThreadId - firstThreadId + 1;
thread_local TID ownThreadId = 1;
thread_local ThreadWaiter* ownWaiter = nullptr;

// Ids go round so that a freshly ended thread's id is not handed out again
// at once, which keeps a late DosWaitThread from waiting for a stranger.
TID allocateThreadId()
{
    // The caller holds tableLock. After 4095 the search goes on at 2, passing over ids still in
    // the table; 0 means that none can be given.
    if (threads.size() >= threadLimit)
        return 0;
    for (TID tried = firstThreadId; tried <= lastThreadId; ++tried) {
        TID id = nextThreadId;
        nextThreadId = id == lastThreadId ? firstThreadId : id + 1;
        if (!threads.count(id))
            return id;
    }
    return 0;
}

std::shared_ptr<ThreadRecord> findThread(TID id)
{
    std::lock_guard<std::mutex> hold(tableLock);
    auto found = threads.find(id);
    return found == threads.end() ? nullptr : found->second;
}

void* runThread(void* raw)
{
    auto* holder = static_cast<std::shared_ptr<ThreadRecord>*>(raw);
    // pthread_create passes only a raw pointer, so the reference travels in a heap object that
    // this thread takes over and frees.
    std::shared_ptr<ThreadRecord> record = std::move(*holder);
    delete holder;
    ownThreadId = record->id;
    ThreadActivity::adoptStartedThread();
    {
        std::unique_lock<std::mutex> hold(record->lock);
        record->changed.wait(hold, [&] { return record->resumed; });
    }
    record->entry(record->argument);
    {
        // The id leaves the table before the end is announced: later calls of DosWaitThread get
        // ERROR_INVALID_THREADID, while those already holding the record wait on.
        std::lock_guard<std::mutex> hold(tableLock);
        threads.erase(record->id);
    }
    ThreadActivity::end();
    // The last step: once a waiter is woken the program may end, so nothing
    // but the record (which the waiter shares) is touched after this.
    // A waiter unregisters under the lock, so it still exists when woken.
    {
        std::lock_guard<std::mutex> hold(record->lock);
        record->ended = true;
        record->changed.notify_all();
        for (ThreadWaiter* waiter : record->waiters)
            waiter->wake();
    }
    return nullptr;
}

} // namespace

APIRET DosCreateThread(TID* tid, PFNTHREAD entry, void* argument, ULONG flags, ULONG stackSize)
{
    if (!tid || !entry)
        return ERROR_INVALID_PARAMETER;
    auto record = std::make_shared<ThreadRecord>();
    record->entry = entry;
    record->argument = argument;
    record->resumed = !(flags & CREATE_SUSPENDED);
    {
        std::lock_guard<std::mutex> hold(tableLock);
        record->id = allocateThreadId();
        if (!record->id)
            return ERROR_MAX_THRDS_REACHED;
        // Id and entry are settled under one hold of the lock, so two creators cannot get the same
        // id.
        threads[record->id] = record;
    }
    *tid = record->id;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // A request for 65536 bytes becomes 2097152; a larger one is passed on as it is.
    pthread_attr_setstacksize(&attributes, std::max<size_t>(stackSize, minimumStack));
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto* holder = new (std::nothrow) std::shared_ptr<ThreadRecord>(record);
    // Counted before the thread exists, since it may run to its end() before this call returns.
    ThreadActivity::begin();
    pthread_t thread;
    int failed = holder ? pthread_create(&thread, &attributes, runThread, holder) : ENOMEM;
    pthread_attr_destroy(&attributes);
    if (failed) {
        // No thread started to take the holder over, so it is freed here, and the count and table
        // entry are undone.
        delete holder;
        ThreadActivity::end();
        std::lock_guard<std::mutex> hold(tableLock);
        threads.erase(record->id);
        return failed == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_MAX_THRDS_REACHED;
    }
    return NO_ERROR;
}

APIRET DosResumeThread(TID tid)
{
    std::shared_ptr<ThreadRecord> record = findThread(tid);
    if (!record)
        return ERROR_INVALID_THREADID;
    std::lock_guard<std::mutex> hold(record->lock);
    record->resumed = true;
    record->changed.notify_all();
    return NO_ERROR;
}

APIRET DosWaitThread(TID* tid, ULONG option)
{
    if (!tid)
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<ThreadRecord> record = findThread(*tid);
    // A thread waiting for itself would never return.
    if (!record || record->id == ownThreadId)
        return ERROR_INVALID_THREADID;
    std::unique_lock<std::mutex> hold(record->lock);
    // NO_ERROR comes only when the thread ended between the table lookup and this check;
    // afterwards its id is no longer found.
    if (option == DCWW_NOWAIT)
        return record->ended ? NO_ERROR : ERROR_THREAD_NOT_TERMINATED;
    if (!ownWaiter) {
        record->changed.wait(hold, [&] { return record->ended.load(); });
        return NO_ERROR;
    }
    // Checked under the same lock as the registration: a waiter added after the end would get no
    // wake.
    if (record->ended)
        return NO_ERROR;
    ThreadWaiter* waiter = ownWaiter;
    record->waiters.push_back(waiter);
    // The ending thread needs this lock to set ended, so it cannot be held during the wait.
    hold.unlock();
    waiter->waitUntil([&] { return record->ended.load(); });
    hold.lock();
    std::erase(record->waiters, waiter);
    return NO_ERROR;
}

void setThreadWaiter(ThreadWaiter* waiter)
{
    ownWaiter = waiter;
}

APIRET DosSleep(ULONG milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return NO_ERROR;
}

void setThreadLimit(ULONG count)
{
    std::lock_guard<std::mutex> hold(tableLock);
    // A limit below the number now running stops none of them; it only refuses new starts until
    // enough have ended.
    threadLimit = std::min<size_t>(count, lastThreadId - firstThreadId + 1);
}

TID currentThreadId()
{
    return ownThreadId;
}

unsigned processorCount()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // The affinity mask comes first because it can allow fewer processors than the machine has;
    // hardware_concurrency may report 0.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return unsigned(CPU_COUNT(&allowed));
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}
