#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

// While it lives, the directory and the files in it are read-only, as on a
// file system mounted read-only, for root too: their write permission is
// taken away, and where the file system allows it they are made immutable
// as well, which binds root. `holds` says whether it worked.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const std::filesystem::path& path)
    {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            paths.push_back(entry.path());
        paths.push_back(path);
        for (const auto& member : paths) {
            std::filesystem::permissions(member, writable, std::filesystem::perm_options::remove);
            setImmutable(member, true);
        }
    }
    ~ReadOnlyDirectory()
    {
        for (const auto& member : paths) {
            setImmutable(member, false);
            std::filesystem::permissions(member, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        }
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    bool holds() const
    {
        const std::filesystem::path probe = paths.back() / "probe";
        int handle = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (handle >= 0) {
            close(handle);
            unlink(probe.c_str());
            return false;
        }
        for (const auto& member : paths)
            if (std::filesystem::is_regular_file(member) && (handle = open(member.c_str(), O_WRONLY)) >= 0) {
                close(handle);
                return false;
            }
        return true;
    }

private:
    static constexpr auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write;

    static void setImmutable(const std::filesystem::path& member, bool on)
    {
        int handle = open(member.c_str(), O_RDONLY | O_NONBLOCK);
        if (handle < 0)
            return;
        int flags = 0;
        if (ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(handle, FS_IOC_SETFLAGS, &flags);
        }
        close(handle);
    }

    std::vector<std::filesystem::path> paths; // the files, then the directory
};
