/*
 * Checks that opening, locking and replacing work on regular files only, and that a path leading
 * to a FIFO or a device is refused at once instead of waited on. The fixture fills a temporary
 * directory with such names, two of them behind symbolic links. The tests put these through the
 * calls, and the second then looks whether the directory is as it was.
 */
#include "platform/dos/FileSystem.h"

#include "platform/dos/FileLock.h"
#include "platform/dos/FileReplacement.h"

#include "support/NonRegularFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so a missing FIFO is not mistaken
        // for a refused one.
        ASSERT_TRUE(makeFifo(directory.file("fifo")));
        fs::create_symlink("/dev/zero", directory.file("zero-link"));
        fs::create_symlink(directory.file("fifo"), directory.file("fifo-link"));
        fs::create_directory(directory.file("folder"));
    }

    TempDirectory directory;
};

TEST_F(FileSystemTest, OnlyRegularFilesAreOpenedAndTheOpenNeverWaits)
{
    const std::string fifo = directory.file("fifo");
    for (const char* name : {"fifo", "fifo-link", "zero-link", "folder"}) {
        for (const char* mode : {"rb", "r+b", "wb", "ab", "a+b"}) {
            std::FILE* file = nullptr;
            int error = 0;
            EXPECT_TRUE(endsWithoutWaitingOn(fifo, [&] {
                file = openFile(directory.file(name).c_str(), mode);
                // Taken inside the lambda, since what runs after it may change errno.
                error = errno;
            })) << name << " " << mode;
            EXPECT_EQ(file, nullptr) << name << " " << mode;
            EXPECT_EQ(error, EINVAL) << name << " " << mode;
            if (file)
                std::fclose(file);
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo)) << "nothing was put in the FIFO's place";

    const std::string plain = directory.write("plain", "text");
    std::FILE* file = openFile(plain.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputs("+more", file), 1);
    EXPECT_EQ(std::fclose(file), 0);
    file = openFile(plain.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char read[16] = "";
    // The 4 bytes of "text" and 5 appended make 9; 16 are asked for, so the count also shows that
    // nothing follows them.
    EXPECT_EQ(std::fread(read, 1, sizeof read, file), 9u) << "the handle blocks as usual: a whole read";
    std::fclose(file);
    EXPECT_EQ(std::string(read, 9), "text+more");
    EXPECT_EQ(openFile(plain.c_str(), "wbx"), nullptr);
    EXPECT_EQ(errno, EEXIST) << "an exclusive creation still tells a name that is taken";

    FileInfo info;
    ASSERT_TRUE(queryFileInfo(directory.file("zero-link").c_str(), info));
    EXPECT_FALSE(info.isRegular);
    ASSERT_TRUE(queryFileInfo(plain.c_str(), info));
    EXPECT_TRUE(info.isRegular);
}

TEST_F(FileSystemTest, LockedUpdatesAndReplacementsRefuseWhatIsNoFile)
{
    const std::string fifo = directory.file("fifo");
    for (const char* name : {"fifo", "zero-link"}) {
        bool created = true;
        std::FILE* locked = nullptr;
        EXPECT_TRUE(endsWithoutWaitingOn(fifo, [&] { locked = openLockedForUpdate(directory.file(name).c_str(), created); }))
            << name;
        EXPECT_EQ(locked, nullptr) << name;
        if (locked)
            std::fclose(locked);

        // Lives for one round, so it is destroyed before the directory is counted below.
        FileReplacement replacement;
        EXPECT_EQ(replacement.begin(directory.file(name).c_str()), nullptr) << name;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(directory.file("zero-link")));
    // SetUp made four entries: the FIFO, the folder and two links. A fifth would be left behind by
    // a refused call.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path), fs::directory_iterator()), 4)
        << "no temporary file is left";
}

} // namespace
