#include "search/ResultChunk.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Whole pages, and room for the record of an entry that takes all that was asked for.
size_t mappedSize(size_t capacity)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (capacity + sizeof(ResultChunk::Match) + page - 1) / page * page;
}

char* mapped(size_t capacity)
{
    void* area = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return area == MAP_FAILED ? nullptr : static_cast<char*>(area);
}

} // namespace

ResultChunk::ResultChunk(size_t capacity) : bytes(mapped(mappedSize(capacity))), capacity(mappedSize(capacity)) {}

ResultChunk::~ResultChunk()
{
    if (bytes)
        munmap(bytes, capacity);
}
