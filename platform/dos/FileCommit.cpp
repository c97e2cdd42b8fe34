/*
 * Flushes stdio first, since fsync covers only what reached the kernel.
 */
#include "platform/dos/FileCommit.h"

#include <unistd.h>

bool commitFile(std::FILE* file)
{
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}
