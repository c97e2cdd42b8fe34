#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// A piece of what a search found in one part of a list, in list order: the
// texts of the matching entries one after the other, as they go into the
// result, and where each came from. Entries are gathered straight into it,
// so an entry that matches is copied once on its way to the result text.
struct ResultChunk {
    struct Match {
        uint32_t offset; // of the entry in its list
        uint32_t length; // of its text
    };

    // Without memory `bytes` is null.
    explicit ResultChunk(size_t capacity) : bytes(new (std::nothrow) char[capacity]), capacity(capacity) {}

    char* free() { return bytes.get() + used; }
    size_t room() const { return capacity - used; }
    void keep(uint32_t offset, uint32_t length)
    {
        matches.push_back({offset, length});
        used += length;
    }
    void clear()
    {
        used = 0;
        matches.clear();
    }

    std::unique_ptr<char[]> bytes;
    size_t capacity;
    size_t used = 0;
    std::vector<Match> matches;
};
