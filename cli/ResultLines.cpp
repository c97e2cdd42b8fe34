#include "cli/ResultLines.h"

#include "cli/Console.h"
#include "config/Configuration.h"
#include "config/FileListDef.h"
#include "filelists/AreaMark.h"
#include "filelists/FileListDocument.h"
#include "results/ResultSection.h"
#include "search/CandidateWalk.h"

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

// The entry on one line: its lines joined by a blank, the blanks that begin
// a continuation line dropped, a tab as a blank.
std::string oneLine(const char* text, size_t length)
{
    std::string line;
    bool lineStart = false;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            lineStart = true;
            continue;
        }
        if (lineStart && (c == ' ' || c == '\t'))
            continue;
        if (lineStart)
            line += ' ';
        lineStart = false;
        line += c == '\t' ? ' ' : c;
    }
    return line;
}

std::string jsonString(const std::string& cp437)
{
    std::string out = "\"";
    for (char c : utf8FromCp437(cp437)) {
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

const ResultSection* sectionAt(const ResultSection* section, uint32_t offset)
{
    while (section && section->next && static_cast<const ResultSection*>(section->next)->start <= offset)
        section = static_cast<const ResultSection*>(section->next);
    return section;
}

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
        return document->isResult;
    }

    FileListDocument& list() { return *document; }
    ~ResultReader()
    {
        if (document)
            document->close();
    }

private:
    static FileListDef resultDef(const std::string& path)
    {
        FileListDef result;
        std::snprintf(result.listFile, sizeof result.listFile, "%s", path.c_str());
        return result;
    }

    const Configuration& config;
    FileListDef def;
    std::unique_ptr<FileListDocument> document;
};

void printEntry(const FileListDef& source, const AreaMark* area, const char* text, size_t length,
    uint32_t nameLength, bool json)
{
    const std::string areaName = area ? area->name : "";
    if (!json) {
        printLine(utf8FromCp437(std::string(source.nodeAddress) + "\t" + source.listFile + "\t" + areaName + "\t" +
                                oneLine(text, length)));
        return;
    }
    char name[FileListDocument::FileNameCapacity + 1];
    uint32_t size = 0;
    const char* description = nullptr;
    FileListDocument::parseEntry(text, nameLength, source.formatString, name, size, description);
    printLine("{\"node\":" + jsonString(source.nodeAddress) + ",\"list\":" + jsonString(source.listFile) +
              ",\"description\":" + jsonString(source.description) + ",\"area\":" + jsonString(areaName) +
              ",\"name\":" + jsonString(name) + ",\"size\":" + std::to_string(size) +
              ",\"entry\":" + jsonString(std::string(text, length)) + "}");
}

} // namespace

bool printResultEntries(const Configuration& config, const std::string& resultPath, bool json)
{
    ResultReader result(config, resultPath);
    if (!result.open())
        return false;
    FileListDocument& document = result.list();
    const auto* sections = static_cast<const ResultSection*>(document.resultSections.first());
    const RequiredLiteral everyEntry;
    const std::atomic<bool> stop{false};
    CandidateWalk entries(document, everyEntry, stop);
    std::unique_ptr<char[]> text(new char[FileListDocument::EntryCapacity]);
    uint32_t offset = 0;
    while (uint32_t nameLength = entries.next(text.get(), offset)) {
        sections = sectionAt(sections, offset);
        if (!sections || !sections->def)
            return false;
        printEntry(*sections->def, document.areaAt(offset), text.get(), document.entryLength, nameLength, json);
    }
    return true;
}

void printSectionCounts(const std::vector<ResultWriter::SectionCount>& counts)
{
    for (const ResultWriter::SectionCount& section : counts)
        printLine(utf8FromCp437(section.node + "\t" + section.listFile + "\t" + std::to_string(section.matches)));
}
