#include "platform/screen/HeldResources.h"
#include "requests/BusyFlag.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ourIdLine()
{
    return std::to_string(getpid()) + "\n";
}

TEST(BusyFlagTest, AFlagHoldsTheProcessIdAndGoesWithItsHolder)
{
    TempDirectory directory;
    const std::string path = directory.file("0069002a.bsy");
    {
        BusyFlag flag;
        ASSERT_EQ(flag.take(path), BusyFlag::Taken);
        const std::string line = readWholeFile(path);
        EXPECT_EQ(line, ourIdLine());
        EXPECT_LT(line.size(), 70u);

        BusyFlag second;
        EXPECT_EQ(second.take(path), BusyFlag::Busy) << "created exclusively";
        EXPECT_EQ(readWholeFile(path), ourIdLine()) << "the refused one leaves it alone";
    }
    EXPECT_FALSE(fs::exists(path));

    writeWholeFile(directory.file("0069002A.BSY"), "4711\n");
    BusyFlag flag;
    EXPECT_EQ(flag.take(path), BusyFlag::Busy) << "a flag of any case";
    EXPECT_EQ(flag.take(directory.file("missing/0069002a.bsy")), BusyFlag::Failed);
}

// What a signal that ends the program at once does with the flags: those
// still held, and only while they are this process's, are removed, and no
// flag is made any more. In a copy of the test program, since that end is
// for good.
TEST(BusyFlagTest, TheEndAtOnceRemovesTheFlagsStillHeldAndNoOtherProgramsFlag)
{
    TempDirectory directory;
    const std::string held = directory.file("00f00005.bsy");
    const std::string released = directory.file("00f00006.bsy");
    const std::string replaced = directory.file("00f00007.bsy");
    const std::string later = directory.file("00f00008.bsy");
    std::fflush(nullptr);
    pid_t copy = fork();
    if (copy == 0) {
        BusyFlag holding, releasing, replacedMeanwhile, afterwards;
        bool taken = holding.take(held) == BusyFlag::Taken && releasing.take(released) == BusyFlag::Taken &&
                     replacedMeanwhile.take(replaced) == BusyFlag::Taken;
        releasing.release();
        writeWholeFile(released, "4711\n"); // another program's, made after ours went
        writeWholeFile(replaced, "4712\n");
        removeHeldFlagFiles();
        const bool refused = afterwards.take(later) == BusyFlag::Failed;
        _exit(taken && refused ? 0 : 1);
    }
    ASSERT_GT(copy, 0);
    int status = 0;
    ASSERT_EQ(waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(held));
    EXPECT_EQ(readWholeFile(released), "4711\n");
    EXPECT_EQ(readWholeFile(replaced), "4712\n");
    EXPECT_FALSE(fs::exists(later));
}

} // namespace
