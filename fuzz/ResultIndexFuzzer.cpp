// Feeds arbitrary bytes to the result index reader, then checks that what
// was read writes and reads back to the same file.
#include "results/ResultIndex.h"
#include "results/ResultSection.h"

#include "MemoryFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string written(const OwnedList<ResultSection>& index)
{
    return writtenBy([&](std::FILE* file) { return writeResultIndex(index, file) != 0; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* input = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!input)
        return 0;
    OwnedList<ResultSection> index;
    readResultIndex(index, input);
    std::fclose(input);

    const std::string first = written(index);
    index.clear();
    std::FILE* again = fmemopen(const_cast<char*>(first.data()), first.size(), "rb");
    if (!again || !readResultIndex(index, again))
        std::abort();
    std::fclose(again);
    if (written(index) != first)
        std::abort();
    return 0;
}
