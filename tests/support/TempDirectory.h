/*
 * Gives a test its own directory under the system's temporary path, and moves whole files in
 * binary mode so that bytes stay unchanged. The paths it hands out are good only while the object
 * lives, because its destructor deletes the tree.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

// A fresh directory for one test, removed with everything in it afterwards.
class TempDirectory {
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvo2-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so `pattern` has to be writable and holds the
        // real name only after this call.
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "no temporary directory";
        path = pattern;
    }
    ~TempDirectory()
    {
        // With an error code remove_all reports a failed removal here instead of throwing out of
        // the destructor, which would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string file(std::string_view name) const { return (path / std::filesystem::path(name)).string(); }

    // Writes the file `name` of the directory and returns its full path.
    std::string write(std::string_view name, std::string_view bytes) const
    {
        std::string full = file(name);
        // The stream is a temporary, so it is flushed and closed before the path is returned.
        std::ofstream(full, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return full;
    }

    std::filesystem::path path;
};

inline void writeWholeFile(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
