#pragma once

#include <cstddef>
#include <cstdint>

// A piece of what a search found in one part of a list, in list order: the
// texts of the matching entries one after the other, as they go into the
// result, and where each came from. Entries are gathered straight into it,
// so an entry that matches is copied once on its way to the result text.
//
// Its memory is mapped for it alone, the records of where each entry came
// from at its far end: whichever thread fills it, it holds nothing of that
// thread's allocator, and goes back to the system whole when it goes.
class ResultChunk {
public:
    struct Match {
        uint32_t offset; // of the entry in its list
        uint32_t length; // of its text
    };

    // Room for at least `capacity` bytes of text; without memory `bytes` is null.
    explicit ResultChunk(size_t capacity);
    ~ResultChunk();
    ResultChunk(const ResultChunk&) = delete;
    ResultChunk& operator=(const ResultChunk&) = delete;

    char* free() { return bytes + used; }
    // What the next entry's text may take, its record kept aside.
    size_t room() const
    {
        const size_t taken = used + (count + 1) * sizeof(Match);
        return taken < capacity ? capacity - taken : 0;
    }
    void keep(uint32_t offset, uint32_t length)
    {
        used += length;
        ++count;
        records()[-ptrdiff_t(count)] = {offset, length};
    }
    void clear()
    {
        used = 0;
        count = 0;
    }
    bool empty() const { return count == 0; }
    size_t matchCount() const { return count; }
    const Match& match(size_t index) const { return records()[-ptrdiff_t(index) - 1]; }

    char* const bytes;

private:
    Match* records() const { return reinterpret_cast<Match*>(bytes + capacity); }

    const size_t capacity;
    size_t used = 0;
    size_t count = 0;
};
