/*
 * Checks the buffered writing of a result to a new file: the order of the bytes, the stop before a
 * reserve of free disk space, and the refusal of a file that exists. Write errors are kept as a
 * fault, and since buffered text may reach the disk only at close(), the file is read after it.
 */
#include "search/ResultText.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResultTextTest, PiecesOfEverySizeArriveInOrder)
{
    TempDirectory directory;
    const std::string path = directory.file("ZS000001.TMP");
    ResultText text;
    ASSERT_TRUE(text.create(path.c_str(), 0));
    std::string expected;
    // Small pieces around the buffer's end, one larger than the buffer.
    for (size_t size : {size_t(1), size_t(300), size_t(262000), size_t(1000), size_t(600000), size_t(7), size_t(0)}) {
        std::string piece(size, char('a' + expected.size() % 26));
        text.write(piece.data(), piece.size());
        expected += piece;
        // The length includes text that is still in the buffer.
        EXPECT_EQ(text.length(), expected.size());
    }
    text.write("end\r\n");
    expected += "end\r\n";
    EXPECT_TRUE(text.close());
    EXPECT_EQ(text.fault(), ResultText::Fault::None);
    EXPECT_EQ(readWholeFile(path), expected);
}

// A block that would leave less free than the reserve is not written, nor
// is anything after it: the disk is never filled.
TEST(ResultTextTest, NothingIsWrittenThatWouldCutIntoTheReserve)
{
    TempDirectory directory;
    const std::string path = directory.file("ZS000003.TMP");
    ResultText text;
    // No disk has this much free space, so the first block already breaks the reserve; create()
    // itself still succeeds.
    ASSERT_TRUE(text.create(path.c_str(), UINT64_MAX / 2));
    // Larger than the buffer, so the fault shows at the write and not only at close().
    const std::string block(600000, 'x');
    text.write(block.data(), block.size());
    EXPECT_EQ(text.fault(), ResultText::Fault::NoRoom);
    text.write("more\r\n");
    EXPECT_EQ(text.length(), block.size() + 6) << "the length still counts what the result holds";
    EXPECT_FALSE(text.close());
    EXPECT_EQ(text.fault(), ResultText::Fault::NoRoom);
    EXPECT_EQ(readWholeFile(path), "");
}

TEST(ResultTextTest, AnExistingFileIsNeverTaken)
{
    TempDirectory directory;
    const std::string path = directory.file("ZS000002.TMP");
    writeWholeFile(path, "another search's result");
    ResultText text;
    EXPECT_FALSE(text.create(path.c_str(), 0));
    EXPECT_FALSE(text.isOpen());
    // The refused create() must not have emptied the file either.
    EXPECT_EQ(readWholeFile(path), "another search's result");
}

} // namespace
