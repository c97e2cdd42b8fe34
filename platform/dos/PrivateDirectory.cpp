/*
 * Makes a uniquely named directory and claims it in the process's record, so that it is removed by
 * the destructor or, after a crash, by a later start.
 */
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
    // Released while the directory still stands, because the path mapping consults the file system
    // to find the recorded key.
    releaseOwnFile(whole);
    std::error_code ignored;
    std::filesystem::remove_all(whole, ignored);
}

bool PrivateDirectory::create()
{
    for (int attempt = 0; attempt < nameAttempts && name.empty(); ++attempt) {
        // The counter is shared by all objects and advances on each attempt, so a taken name is
        // not tried twice.
        std::string candidate = ".zarvo2-list." + std::to_string(getpid()) + "-" + std::to_string(++lastNumber);
        if (mkdir(candidate.c_str(), 0700) == 0)
            name = candidate;
        else if (errno != EEXIST)
            return false;
    }
    if (name.empty())
        return false;
    std::error_code error;
    whole = std::filesystem::absolute(name, error).string();
    claimOwnFile(whole);
    return true;
}
