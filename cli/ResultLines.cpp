/*
 * Prints a search result, either its entries, as tab-separated lines or JSON objects, or the match
 * counts of its sections. printResultEntries opens the result through ResultReader, takes the
 * entries from a CandidateWalk and moves a section and an area along with the offset, so that
 * EntryPrinter can name the list an entry came from. Texts stay in code page 437 while they are
 * joined and become UTF-8 only on the way out.
 */
#include "cli/ResultLines.h"

#include "cli/Console.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "filelists/AreaMark.h"
#include "filelists/FileListDocument.h"
#include "filelists/ListCursors.h"
#include "results/ResultSection.h"
#include "search/CandidateWalk.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// Copies a line of an entry to `out`, a tab as a blank, without carriage
// returns; the end of the copy.
char* copyLine(const char* from, size_t length, char* out)
{
    std::memcpy(out, from, length);
    char* end = out + length;
    // The search goes on behind the tab just replaced; at the end of the line the remaining length
    // is 0 and memchr returns null.
    for (char* tab = out; (tab = static_cast<char*>(std::memchr(tab, '\t', size_t(end - tab))));)
        *tab++ = ' ';
    char* kept = static_cast<char*>(std::memchr(out, '\r', length));
    if (!kept)
        return end;
    // Closes the gaps in place. `kept` never runs ahead of `read`, so no character is overwritten
    // before it was looked at.
    for (const char* read = kept; read < end; ++read)
        if (*read != '\r')
            *kept++ = *read;
    return kept;
}

// The entry on one line: its lines joined by a blank, the blanks (and
// carriage returns) that begin a continuation line dropped. `joined` has
// room for `length` bytes, which the line never exceeds; its length.
size_t joinLines(const char* text, size_t length, char* joined)
{
    char* out = joined;
    // With "AB\n  CD", 7 bytes, the first pass copies "AB" and sets `at` to 3; the second skips
    // two blanks to 5 and gives "AB CD", 5 bytes. The `<=` allows a last pass over an empty line
    // after a closing line feed, which adds nothing.
    for (size_t at = 0; at <= length;) {
        const auto* lineEnd = static_cast<const char*>(std::memchr(text + at, '\n', length - at));
        const size_t end = lineEnd ? size_t(lineEnd - text) : length;
        size_t start = at;
        if (at > 0) {
            while (start < end && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r'))
                ++start;
            // This blank takes the place of the line feed, which keeps the output within `length`.
            // A continuation line of blanks alone leaves no trace.
            if (start < end)
                *out++ = ' ';
        }
        out = copyLine(text + start, end - start, out);
        at = end + 1;
    }
    return size_t(out - joined);
}

std::string jsonString(const std::string& cp437)
{
    std::string out = "\"";
    for (char c : utf8FromCp437(cp437)) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and be taken for a
        // control character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n' || c == '\t') {
            out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : "\\t";
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Holds a result text open as a FileListDocument and closes it when the reader goes out of scope.
// It keeps only a reference to the configuration, which must outlive it.
class ResultReader {
public:
    ResultReader(const Configuration& config, const std::string& path) : config(config), def(resultDef(path)) {}

    bool open()
    {
        document = std::make_unique<FileListDocument>(def);
        // The caller says which result it could not open.
        Failure failure;
        if (!document->open(config, failure))
            return false;
        document->buffer.updateFileSize();
        // A file that opens but is no search result is refused as well.
        return document->isResult;
    }

    // To be called only after open(), which creates the document.
    FileListDocument& list() { return *document; }
    ~ResultReader()
    {
        // Null when open() was never called.
        if (document)
            document->close();
    }

private:
    static FileListDef resultDef(const std::string& path)
    {
        FileListDef result;
        result.listFile = path;
        return result;
    }

    const Configuration& config;
    FileListDef def;
    std::unique_ptr<FileListDocument> document;
};

// Prints entries one by one, its buffers kept from one to the next.
class EntryPrinter {
public:
    // joinLines never writes more bytes than the entry has, so room for one entry is enough.
    explicit EntryPrinter(bool json) : json(json), joined(new char[FileListDocument::EntryCapacity]) {}

    void print(const FileListDef& source, const AreaMark* area, const char* text, size_t length, uint32_t nameLength)
    {
        const char* areaName = area ? area->name : "";
        if (json) {
            printJson(source, areaName, text, length, nameLength);
            return;
        }
        line.clear();
        // Each of these fields is followed by its tab even when it is empty, so the entry is the
        // fourth field also where there is no area.
        for (const char* field : {source.nodeAddress.c_str(), source.listFile.c_str(), areaName}) {
            appendUtf8FromCp437(line, field);
            line += '\t';
        }
        appendUtf8FromCp437(line, std::string_view(joined.get(), joinLines(text, length, joined.get())));
        printLine(line);
    }

private:
    static void printJson(const FileListDef& source, const char* areaName, const char* text, size_t length,
        uint32_t nameLength)
    {
        char name[FileListDocument::FileNameCapacity + 1];
        uint32_t size = 0;
        const char* description = nullptr;
        // Only the name and the size are taken from the parsed entry. The object's "description"
        // is that of the list; the entry's own text stands under "entry", with its line breaks
        // escaped instead of joined.
        FileListDocument::parseEntry(text, nameLength, source.formatString.c_str(), name, size, description);
        printLine("{\"node\":" + jsonString(source.nodeAddress) + ",\"list\":" + jsonString(source.listFile) +
                  ",\"description\":" + jsonString(source.description) + ",\"area\":" + jsonString(areaName) +
                  ",\"name\":" + jsonString(name) + ",\"size\":" + std::to_string(size) +
                  ",\"entry\":" + jsonString(std::string(text, length)) + "}");
    }

    bool json;
    std::unique_ptr<char[]> joined;
    std::string line;
};

} // namespace

bool printResultEntries(const Configuration& config, const std::string& resultPath, bool json)
{
    ResultReader result(config, resultPath);
    if (!result.open())
        return false;
    FileListDocument& document = result.list();
    // The section and the area walk forward with the entries.
    auto* section = document.resultSections.first();
    auto* area = document.areas.first();
    const RequiredLiteral everyEntry;
    const std::atomic<bool> stop{false};
    CandidateWalk entries(document, everyEntry, stop);
    std::unique_ptr<char[]> text(new char[FileListDocument::EntryCapacity]);
    EntryPrinter printer(json);
    uint32_t offset = 0;
    // A name length of 0 ends the walk.
    while (uint32_t nameLength = entries.next(text.get(), offset)) {
        section = sectionAt(section, offset);
        area = areaAt(area, offset);
        // An entry that belongs to no list cannot be attributed, so the result counts as
        // unreadable. Lines printed before it are not taken back.
        if (!section || !section->def)
            return false;
        printer.print(*section->def, ownAreaAt(area, section, offset), text.get(), document.entryLength, nameLength);
    }
    return true;
}

void printSectionCounts(const std::vector<ResultWriter::SectionCount>& counts)
{
    for (const ResultWriter::SectionCount& section : counts)
        printLine(utf8FromCp437(section.node + "\t" + section.listFile + "\t" + std::to_string(section.matches)));
}
