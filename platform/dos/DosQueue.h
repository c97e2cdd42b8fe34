#pragma once

#include "platform/dos/DosTypes.h"
#include "platform/dos/SharedMemory.h"

// Queues of our control program. A queue name is system-wide: while one
// process (or thread) holds a queue, creating another of the same name fails
// with ERROR_QUE_DUPLICATE, in this process and in every other one. The name
// is held as a lock on a file named after it in the lock directory
// ($ZARVO2_LOCK_DIR, else the system's temporary directory).

// Queue flags; the order of reading is first in, first out unless QUE_LIFO.
inline constexpr ULONG QUE_FIFO = 0;
inline constexpr ULONG QUE_LIFO = 1;
inline constexpr ULONG QUE_PRIORITY = 2;
inline constexpr ULONG QUE_CONVERT_ADDRESS = 4;

struct REQUESTDATA {
    PID pid;      // process that wrote the element
    ULONG ulData; // the writer's request code
};

APIRET DosCreateQueue(HQUEUE* queue, ULONG flags, const char* name);
APIRET DosCloseQueue(HQUEUE queue);

// Copies `data` (`dataLength` bytes) into the queue; the reader receives its
// own copy and releases it with DosFreeMem.
APIRET DosWriteQueue(HQUEUE queue, ULONG request, ULONG dataLength, const void* data, ULONG priority);

// Reads element `element` (0: the first in the queue's order) and removes it.
// With DCWW_WAIT the call blocks until an element arrives; the semaphore
// argument is not used and must be 0.
APIRET DosReadQueue(HQUEUE queue, REQUESTDATA* request, ULONG* dataLength, void** data, ULONG element, BOOL wait,
    UCHAR* priority, ULONG semaphore);

// The handle of a queue this process has created under `name`, or NULLHANDLE.
HQUEUE findQueue(const char* name);
