#pragma once

#include "support/TempDirectory.h"

#include "filelists/ChildSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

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

    // Runs an adapter of tools/archivers in the current directory, apart
    // from the session machinery, in a process group of its own: its exit
    // code, or -1 when it ran past `limit` and was ended with its group.
    static int runAdapterWithin(std::chrono::seconds limit, const char* adapter, const std::vector<std::string>& words)
    {
        std::vector<std::string> arguments{std::string(ZARVO2_SOURCE_DIR) + "/tools/archivers/" + adapter};
        arguments.insert(arguments.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        pid_t child = 0;
        int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return -2;
        int status = 0;
        auto until = std::chrono::steady_clock::now() + limit;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(-child, SIGKILL);
                waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
