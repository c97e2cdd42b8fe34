// nextEntry, scanAreas and the entry parsing on arbitrary list text, plus a
// small-window TextBuffer walked forward and backward over the same bytes,
// so window boundaries, over-long lines and tails all come up.
#include "filelists/FileListDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// One choice of patterns: `start` and `end` go to scanAreas, `format` to parseEntry.
struct Masks {
    const char* start;
    const char* end;
    const char* format;
};

const Masks masks[] = {
    {"*Area: *", "", "GX[[*]"},
    {"*Area: *", "*(*", "GEX"},
    {"---*", "*?*", "X[|+]G"},
    {"*", "*", "G[]E"},
};

// Walks the file forward, then backward, and traps when a forward window breaks TextBuffer's
// rules.
void walkSmallWindows(std::FILE* file, size_t size)
{
    // At 61 bytes, even short inputs can span several windows and hold lines longer than one.
    TextBuffer buffer(61);
    buffer.file = file;
    buffer.updateFileSize();
    if (buffer.fileSize != size)
        __builtin_trap();
    uint32_t previousEnd = 0;
    for (int read = buffer.readForward(0); read; read = buffer.readForward(TextBuffer::ContinueOffset)) {
        if (buffer.windowEnd <= previousEnd || buffer.windowEnd > size)
            __builtin_trap(); // every forward read makes progress and stays in the file
        previousEnd = buffer.windowEnd;
        // A line fills the window at most; its terminator then lies in the spare byte behind it.
        for (uint32_t line = 0; line < buffer.lineCount; ++line)
            if (std::strlen(buffer.lineText(line)) > buffer.windowSize)
                __builtin_trap();
    }
    // Each step back ends where the first line indexed by the last one begins: from end 100 the
    // window starts at 39, and with its first whole line at 50 the next one ends at 50. The `end -
    // 1` keeps the loop finite should a line not begin before `end`.
    for (uint32_t end = uint32_t(size); end > 0 && buffer.readBackward(end) && buffer.lineCount > 0;) {
        uint32_t first = buffer.lineOffset(0);
        end = first < end ? first : end - 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One byte picks the masks, and at least one more must be left as text.
    if (size < 2)
        return 0;
    const Masks& chosen = masks[data[0] % (sizeof masks / sizeof masks[0])];
    auto* text = const_cast<uint8_t*>(data + 1);
    size_t length = size - 1;

    std::FILE* file = fmemopen(text, length, "rb");
    if (!file)
        return 0;
    FileListDocument document{FileListDef()};
    document.openFile = file;
    document.buffer.file = file;
    document.buffer.updateFileSize();
    document.scanAreas(chosen.start, chosen.end);
    document.areaAt(uint32_t(length / 2));

    auto entry = std::make_unique<char[]>(FileListDocument::EntryCapacity);
    uint32_t line = 0;
    uint32_t offset = 0;
    if (document.buffer.readForward(0)) {
        // `line` is both where the search for an entry starts and where it leaves off; a length of
        // 0 ends the loop.
        while (uint32_t nameLength = document.nextEntry(line, entry.get(), line, offset)) {
            if (std::strlen(entry.get()) >= FileListDocument::EntryCapacity || offset >= length)
                __builtin_trap();
            char fileName[FileListDocument::FileNameCapacity + 1];
            uint32_t fileSize = 0;
            const char* source = nullptr;
            FileListDocument::parseEntry(entry.get(), nameLength, chosen.format, fileName, fileSize, source);
            std::unique_ptr<char[]> description(FileListDocument::formatDescription(source, 25, "+ ", 1000));
            if (description && std::strlen(description.get()) >= FileListDocument::DescriptionCapacity)
                __builtin_trap();
        }
    }
    document.close();

    // A fresh stream, as the document is closed by now.
    file = fmemopen(text, length, "rb");
    if (file) {
        walkSmallWindows(file, length);
        std::fclose(file);
    }
    return 0;
}
