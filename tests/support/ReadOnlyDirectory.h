#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// While it lives, nothing can be created in or removed from the directory,
// for root too: its write permission is taken away, and where the file
// system allows it the directory is made immutable as well, which binds
// root. `holds` says whether it worked; a test that needs it skips
// otherwise.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const std::filesystem::path& path) : path(path)
    {
        std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                               std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        setImmutable(true);
    }
    ~ReadOnlyDirectory()
    {
        setImmutable(false);
        std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    bool holds() const
    {
        const std::filesystem::path probe = path / "probe";
        int handle = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (handle < 0)
            return true;
        close(handle);
        unlink(probe.c_str());
        return false;
    }

private:
    void setImmutable(bool on)
    {
        int handle = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        if (handle < 0)
            return;
        int flags = 0;
        if (ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(handle, FS_IOC_SETFLAGS, &flags);
        }
        close(handle);
    }

    std::filesystem::path path;
};
