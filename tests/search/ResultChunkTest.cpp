/*
 * Checks that a chunk returns the entries put into it, byte for byte and in order. An entry is
 * copied to free() and then recorded by keep() with its offset and length, which is allowed only
 * while room() is at least its size.
 */
#include "search/ResultChunk.h"

#include "filelists/FileListDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Entries gathered while the room lasts come back whole, with their
// records, however their lengths fall against the chunk's end.
TEST(ResultChunkTest, EveryEntryKeptComesBackWithItsRecord)
{
    for (size_t size : {size_t(1), size_t(7), size_t(60), size_t(FileListDocument::EntryCapacity - 1)}) {
        ResultChunk chunk(FileListDocument::EntryCapacity);
        ASSERT_NE(chunk.bytes, nullptr);
        std::vector<std::string> kept;
        while (chunk.room() >= size) {
            // The letter changes with each entry, so one mistaken for its neighbour would show.
            const std::string text(size, char('a' + kept.size() % 26));
            std::memcpy(chunk.free(), text.data(), size);
            chunk.keep(uint32_t(1000 + kept.size()), uint32_t(size));
            kept.push_back(text);
        }
        ASSERT_FALSE(kept.empty()) << size;
        ASSERT_EQ(chunk.matchCount(), kept.size());
        // The entries lie one after another without gaps, so the lengths alone lead from each to
        // the next.
        const char* entry = chunk.bytes;
        for (size_t index = 0; index < kept.size(); ++index) {
            EXPECT_EQ(chunk.match(index).offset, 1000 + index) << size;
            ASSERT_EQ(chunk.match(index).length, size);
            EXPECT_EQ(std::string(entry, size), kept[index]) << size << " " << index;
            entry += size;
        }
        chunk.clear();
        EXPECT_TRUE(chunk.empty());
        // A cleared chunk must again have room for the longest entry.
        EXPECT_GE(chunk.room(), size_t(FileListDocument::EntryCapacity));
    }
}

} // namespace
