// The search's walk over the entries that may hold a literal, against the
// walk over every entry, on arbitrary list text read in small windows: every
// candidate must be an entry as nextEntry gathers it, in order, and every
// entry that holds the literal must be among the candidates.
#include "filelists/FileListDocument.h"
#include "search/CandidateWalk.h"
#include "search/LiteralSearch.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Entry {
    uint32_t offset;
    std::string text;
};

const RequiredLiteral literals[] = {{"zip", false}, {"ZIP", true}, {"a", false}, {". ", true}, {"ab\x84", false}};

std::vector<Entry> walk(uint8_t* text, size_t length, uint32_t window, const RequiredLiteral& literal)
{
    std::vector<Entry> found;
    std::FILE* file = fmemopen(text, length, "rb");
    if (!file)
        return found;
    FileListDocument document(FileListDef(), window);
    document.openFile = file;
    document.buffer.file = file;
    document.buffer.updateFileSize();
    const std::atomic<bool> stop{false};
    CandidateWalk entries(document, literal, stop);
    auto area = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    uint32_t offset = 0;
    while (entries.next(area.get(), offset))
        found.push_back({offset, std::string(area.get(), document.entryLength)});
    document.close();
    return found;
}

bool holds(const Entry& entry, const RequiredLiteral& literal)
{
    const LiteralSearch search(literal.text.data(), literal.text.size(), literal.caseSensitive);
    return search.find(entry.text.data(), entry.text.size()) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const RequiredLiteral& literal = literals[data[0] % (sizeof literals / sizeof literals[0])];
    const uint32_t window = 8 + data[1];
    auto* text = const_cast<uint8_t*>(data + 2);
    const std::vector<Entry> every = walk(text, size - 2, window, RequiredLiteral{});
    const std::vector<Entry> candidates = walk(text, size - 2, window, literal);
    size_t position = 0;
    for (const Entry& candidate : candidates) {
        while (position < every.size() && (every[position].offset != candidate.offset || every[position].text != candidate.text)) {
            if (holds(every[position], literal))
                __builtin_trap(); // an entry with the literal was passed over
            ++position;
        }
        if (position == every.size())
            __builtin_trap(); // not an entry as nextEntry gathers it
        ++position;
    }
    for (; position < every.size(); ++position)
        if (holds(every[position], literal))
            __builtin_trap();
    return 0;
}
