#pragma once

// What a writer puts into a file, as bytes; the fuzz target aborts when the
// writer fails, since what was read must always write again.

#include <cstdio>
#include <cstdlib>
#include <string>

template <class Writer>
std::string writtenBy(Writer write)
{
    char* data = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    if (!file || !write(file))
        std::abort();
    std::fclose(file);
    std::string bytes(data, size);
    std::free(data);
    return bytes;
}
