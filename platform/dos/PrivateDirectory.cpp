#include "platform/dos/PrivateDirectory.h"

#include "platform/dos/OwnFiles.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int nameAttempts = 100;

std::atomic<unsigned> lastNumber{0};

} // namespace

PrivateDirectory::~PrivateDirectory()
{
    if (name.empty())
        return;
    releaseOwnFile(name);
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
}

bool PrivateDirectory::create()
{
    for (int attempt = 0; attempt < nameAttempts && name.empty(); ++attempt) {
        std::string candidate = ".zarvo2-list." + std::to_string(getpid()) + "-" + std::to_string(++lastNumber);
        if (mkdir(candidate.c_str(), 0700) == 0)
            name = candidate;
        else if (errno != EEXIST)
            return false;
    }
    if (!name.empty())
        claimOwnFile(name);
    return !name.empty();
}
