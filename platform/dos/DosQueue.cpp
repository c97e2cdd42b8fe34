/*
 * Keeps named message queues inside this process and uses a lock file per name, so that one open
 * queue at a time holds it among the processes sharing the lock directory. DosCreateQueue takes
 * the lock and hands out a handle; writes and reads look the queue up by that handle, and
 * DosCloseQueue drops it, wakes waiting readers and releases the lock. queuesLock guards the
 * handle table and the elements of each queue alike; a waiting reader gives it up while it sleeps.
 */
#include "platform/dos/DosQueue.h"

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct Element {
    REQUESTDATA request;
    std::string data;
    // Only handed back to the reader; it does not affect the order.
    UCHAR priority;
};

// Shared ownership keeps a queue alive for a reader still waiting on `arrived` after the handle is
// gone.
struct Queue {
    std::string name;
    ULONG flags;
    int lockFile;
    std::deque<Element> elements;
    bool closed = false;
    std::condition_variable arrived;
};

std::mutex queuesLock;
std::map<HQUEUE, std::shared_ptr<Queue>> queues;
HQUEUE lastHandle = 0;

std::string lockDirectory()
{
    const char* directory = std::getenv("ZARVO2_LOCK_DIR");
    // An empty variable counts as unset.
    if (!directory || !*directory)
        directory = std::getenv("TMPDIR");
    return directory && *directory ? directory : "/tmp";
}

// "\QUEUES\RETRIEVE\CONTROL.QUE" -> <lock directory>/zarvo2-QUEUES-RETRIEVE-CONTROL.QUE.lock
std::string lockPathFor(const char* name)
{
    std::string file = "zarvo2";
    for (const char* c = name; *c; ++c)
        file += (*c == '\\' || *c == '/') ? '-' : *c;
    return lockDirectory() + "/" + file + ".lock";
}

// Opens the name's lock file without following links; the file may belong to
// another user, so an existing one is opened for reading only.
int openLockFile(const std::string& path)
{
    // Another process can create or remove the file between the two opens, so a lost race is tried
    // once more from the start.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (file >= 0 || errno != ENOENT)
            return file;
        file = open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

std::shared_ptr<Queue> queueOf(HQUEUE handle)
{
    std::lock_guard<std::mutex> guard(queuesLock);
    auto found = queues.find(handle);
    return found == queues.end() ? nullptr : found->second;
}

} // namespace

APIRET DosCreateQueue(HQUEUE* queue, ULONG flags, const char* name)
{
    if (!queue || !name || !*name)
        return ERROR_INVALID_PARAMETER;
    int lockFile = openLockFile(lockPathFor(name));
    if (lockFile < 0)
        return ERROR_QUE_NAME_NOT_EXIST;
    // A lock per open file: it excludes other threads of this process as well.
    if (flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
        close(lockFile);
        return ERROR_QUE_DUPLICATE;
    }
    auto created = std::make_shared<Queue>();
    created->name = name;
    created->flags = flags;
    // The lock lasts as long as this descriptor stays open.
    created->lockFile = lockFile;
    std::lock_guard<std::mutex> guard(queuesLock);
    *queue = ++lastHandle;
    queues[*queue] = created;
    return NO_ERROR;
}

APIRET DosCloseQueue(HQUEUE queue)
{
    std::shared_ptr<Queue> closed;
    {
        std::lock_guard<std::mutex> guard(queuesLock);
        auto found = queues.find(queue);
        if (found == queues.end())
            return ERROR_QUE_INVALID_HANDLE;
        closed = found->second;
        // Set under the lock, so a reader cannot miss it between its check and its sleep.
        closed->closed = true;
        queues.erase(found);
    }
    closed->arrived.notify_all();
    close(closed->lockFile);
    return NO_ERROR;
}

APIRET DosWriteQueue(HQUEUE queue, ULONG request, ULONG dataLength, const void* data, ULONG priority)
{
    std::shared_ptr<Queue> target = queueOf(queue);
    if (!target)
        return ERROR_QUE_INVALID_HANDLE;
    Element element{{PID(getpid()), request}, std::string(static_cast<const char*>(data), dataLength), UCHAR(priority)};
    {
        std::lock_guard<std::mutex> guard(queuesLock);
        target->elements.push_back(std::move(element));
    }
    target->arrived.notify_all();
    return NO_ERROR;
}

APIRET DosReadQueue(HQUEUE queue, REQUESTDATA* request, ULONG* dataLength, void** data, ULONG element, BOOL wait,
    UCHAR* priority, ULONG semaphore)
{
    if (!request || !dataLength || !data || semaphore != 0)
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Queue> source = queueOf(queue);
    if (!source)
        return ERROR_QUE_INVALID_HANDLE;
    std::unique_lock<std::mutex> guard(queuesLock);
    // `element` counts from 0, so element 2 needs three entries.
    if (wait == DCWW_WAIT)
        source->arrived.wait(guard, [&] { return source->elements.size() > element || source->closed; });
    // Elements left in a closed queue are not delivered.
    if (source->closed)
        return ERROR_QUE_INVALID_HANDLE;
    if (source->elements.size() <= element)
        return ERROR_QUE_EMPTY;
    bool lastInFirst = source->flags & QUE_LIFO;
    // With three elements, element 0 is index 2 under QUE_LIFO and index 0 otherwise; element 1 is
    // index 1 either way.
    auto position = lastInFirst ? source->elements.end() - 1 - element : source->elements.begin() + element;
    // The caller owns the copy and releases it with free. The extra byte keeps the size above zero
    // for empty data, for which malloc may return null.
    void* copy = std::malloc(position->data.size() + 1);
    if (!copy)
        return ERROR_NOT_ENOUGH_MEMORY;
    std::memcpy(copy, position->data.data(), position->data.size());
    *request = position->request;
    *dataLength = ULONG(position->data.size());
    *data = copy;
    if (priority)
        *priority = position->priority;
    // Removed only now, so running out of memory leaves the element queued.
    source->elements.erase(position);
    return NO_ERROR;
}

HQUEUE findQueue(const char* name)
{
    std::lock_guard<std::mutex> guard(queuesLock);
    for (const auto& [handle, queue] : queues)
        if (queue->name == name)
            return handle;
    return NULLHANDLE;
}
