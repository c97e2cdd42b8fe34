/*
 * Serves the shared-memory calls from the C heap: blocks come zero-filled from calloc, DosFreeMem
 * releases them, and the flags are ignored.
 */
#include "platform/dos/SharedMemory.h"

#include <cstdlib>

APIRET DosAllocSharedMem(void** memory, const char* name, ULONG size, ULONG flags)
{
    (void)flags;
    if (!memory || name || size == 0)
        return ERROR_INVALID_PARAMETER;
    *memory = std::calloc(size, 1);
    return *memory ? NO_ERROR : ERROR_NOT_ENOUGH_MEMORY;
}

APIRET DosFreeMem(void* memory)
{
    if (!memory)
        return ERROR_INVALID_PARAMETER;
    std::free(memory);
    return NO_ERROR;
}
