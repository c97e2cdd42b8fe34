// Feeds arbitrary bytes to the configuration reader, then checks that what
// was read saves and reads back to the same file.
#include "config/Configuration.h"
#include "config/ConfigurationFile.h"

#include "MemoryFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string written(Configuration& config)
{
    return writtenBy([&](std::FILE* file) { return writeConfiguration(config, file) != 0; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* input = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!input)
        return 0;
    Configuration config;
    readConfiguration(config, input);
    std::fclose(input);

    const std::string first = written(config);
    std::FILE* again = fmemopen(const_cast<char*>(first.data()), first.size(), "rb");
    Configuration reread;
    if (!again || !readConfiguration(reread, again))
        std::abort();
    std::fclose(again);
    if (written(reread) != first)
        std::abort();
    return 0;
}
