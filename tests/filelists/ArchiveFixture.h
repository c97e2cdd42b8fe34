#pragma once

#include "support/TempDirectory.h"

#include "filelists/ChildSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Tests with real archivers run in a fresh current directory of their own,
// with their own lock directory and session log, so tests running side by
// side never meet. A missing archiver or sample fails the test with the
// command that installs it.
class ArchiveFixture : public ::testing::Test {
protected:
    static constexpr const char* SampleDirectory = "/usr/share/doc/afl++-doc/afl/testcases/archives";

    void SetUp() override
    {
        previousDirectory = std::filesystem::current_path();
        std::filesystem::create_directory(directory.path / "work");
        std::filesystem::current_path(directory.path / "work");
        setenv("ZARVO2_LOCK_DIR", directory.path.c_str(), 1);
        setenv("ZARVO2_SESSION_LOG", directory.file("session.log").c_str(), 1);
        unsetenv("ZARVO2_ARCHIVER_DIR");
    }
    void TearDown() override { std::filesystem::current_path(previousDirectory); }

    static bool available(const std::string& program)
    {
        const char* path = std::getenv("PATH");
        std::string directories = path ? path : "";
        size_t start = 0;
        while (start <= directories.size()) {
            size_t end = directories.find(':', start);
            if (end == std::string::npos)
                end = directories.size();
            if (std::filesystem::exists(directories.substr(start, end - start) + "/" + program))
                return true;
            start = end + 1;
        }
        return false;
    }

    // Fails the test with a clear message when an archiver is not installed.
    static void requirePrograms(std::initializer_list<const char*> programs)
    {
        for (const char* program : programs)
            if (!available(program))
                FAIL() << program << " is not installed: run bash tools/setup.sh (Debian packages in tools/packages.txt)";
    }

    // The small archive of the afl++-doc samples, e.g. sample("exotic/zoo/small_archive.zoo").
    static std::string sample(const std::string& relative)
    {
        std::string path = std::string(SampleDirectory) + "/" + relative;
        if (!std::filesystem::exists(path))
            ADD_FAILURE() << path << " is missing: run bash tools/setup.sh (package afl++-doc)";
        return path;
    }

    // Runs a program as a child session in the current directory: its
    // result code, or -1 when it did not start.
    static int run(const char* program, const std::vector<std::string>& words, const char* outputFile = nullptr)
    {
        ArchiverCommandLine line;
        for (const auto& word : words)
            line.argument(word.c_str());
        if (outputFile)
            line.outputTo(outputFile);
        ChildSession session("Test", program, line);
        int result = session.run();
        return session.processId != 0 ? result : -1;
    }

    // Files of the current directory, hidden ones included.
    static std::vector<std::string> currentFiles()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDirectory directory;
    std::filesystem::path previousDirectory;
};
