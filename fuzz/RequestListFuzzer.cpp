// Feeds arbitrary bytes to the request list loader, then checks that what
// was loaded saves and loads back to the same file.
#include "requests/PendingRequests.h"
#include "requests/RequestList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// In memory where the system offers it: files on disk slow the run down
// twenty times.
std::string scratchPath(const char* name)
{
    static const std::string directory = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return directory + "/zarvo2-fuzz-" + std::to_string(getpid()) + "-" + name;
}

void removeScratchFiles()
{
    std::remove(scratchPath("input.rql").c_str());
    std::remove(scratchPath("saved.rql").c_str());
}

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string saved(PendingRequests& requests)
{
    const std::string path = scratchPath("saved.rql");
    if (saveRequestList(requests, path.c_str(), false).failed())
        std::abort();
    return contents(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool cleanupRegistered = std::atexit(removeScratchFiles) == 0;
    (void)cleanupRegistered;
    const std::string input = scratchPath("input.rql");
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // A file that ends inside a record is reported and keeps the records
    // before it: those must save and load back like any others.
    PendingRequests loaded;
    loadRequestList(loaded, input.c_str());
    // Every record takes at least three NULs and four size bytes.
    if (loaded.count() > size / 7)
        std::abort();

    const std::string first = saved(loaded);
    PendingRequests reloaded;
    const std::string again = scratchPath("saved.rql");
    if (!loadRequestList(reloaded, again.c_str()).empty() || reloaded.count() != loaded.count() || saved(reloaded) != first)
        std::abort();
    return 0;
}
