// Feeds arbitrary bytes to the configuration reader, then checks that what
// was read saves and reads back to the same file.
#include "config/Configuration.h"
#include "config/ConfigurationFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string written(Configuration& config)
{
    char* data = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    if (!file || !writeConfiguration(config, file))
        std::abort();
    std::fclose(file);
    std::string bytes(data, size);
    std::free(data);
    return bytes;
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
