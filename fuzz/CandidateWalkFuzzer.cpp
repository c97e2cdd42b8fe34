// The search's walk over the entries that may hold a literal, against the
// walk over every entry, on arbitrary list text read in small windows: every
// candidate must be an entry as nextEntry gathers it, in order, and every
// entry that holds the literal must be among the candidates. A list cut in
// two parts where a line begins without a blank gives the same candidates
// as the whole list.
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

std::vector<Entry> walk(uint8_t* text, size_t length, uint32_t window, const RequiredLiteral& literal,
    uint32_t begin = 0, uint32_t end = UINT32_MAX)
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
    CandidateWalk entries(document, literal, stop, begin, end);
    auto area = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    uint32_t offset = 0;
    while (entries.next(area.get(), offset))
        found.push_back({offset, std::string(area.get(), document.entryLength)});
    document.close();
    return found;
}

// The first line start from `from` on that begins with neither a space nor
// a tab; 0 when there is none.
uint32_t cutFrom(const uint8_t* text, size_t length, size_t from)
{
    for (size_t position = from < 1 ? 1 : from; position < length; ++position)
        if (text[position - 1] == '\n' && text[position] != ' ' && text[position] != '\t')
            return uint32_t(position);
    return 0;
}

bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t index = 0; index < a.size(); ++index)
        if (a[index].offset != b[index].offset || a[index].text != b[index].text)
            return false;
    return true;
}

bool holds(const Entry& entry, const RequiredLiteral& literal)
{
    const LiteralSearch search(literal.text.data(), literal.text.size(), literal.caseSensitive);
    return search.find(entry.text.data(), entry.text.size()) != nullptr;
}

// Every candidate is an entry of the walk over every entry, in order, and
// no entry with the literal is passed over.
void checkCandidates(const std::vector<Entry>& every, const std::vector<Entry>& candidates, const RequiredLiteral& literal)
{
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
}

std::vector<Entry> joined(std::vector<Entry> first, const std::vector<Entry>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const RequiredLiteral& literal = literals[data[0] % (sizeof literals / sizeof literals[0])];
    const uint32_t window = 8 + data[1];
    auto* text = const_cast<uint8_t*>(data + 2);
    const size_t length = size - 2;
    const std::vector<Entry> every = walk(text, length, window, RequiredLiteral{});
    checkCandidates(every, walk(text, length, window, literal), literal);

    // In two parts: every entry as the whole walk gives it, and candidates as above.
    if (const uint32_t cut = cutFrom(text, length, (size_t(data[1]) * 997) % length)) {
        const RequiredLiteral none;
        if (!sameEntries(joined(walk(text, length, window, none, 0, cut), walk(text, length, window, none, cut)), every))
            __builtin_trap(); // the parts gave other entries than the whole list
        checkCandidates(every, joined(walk(text, length, window, literal, 0, cut), walk(text, length, window, literal, cut)),
            literal);
    }
    return 0;
}
