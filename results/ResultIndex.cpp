#include "results/ResultIndex.h"

#include "config/BinaryFile.h"
#include "config/ConfigurationFile.h"
#include "results/ResultSection.h"

#include <new>

namespace {

constexpr uint32_t largestVersionByte = 32;
constexpr long unversionedSkip = 2; // the count stands at offset 6
constexpr uint32_t unversionedLayout = 0; // the configuration file's layout without version word
// A catalogue counts its lists in 16 bits, and a search writes a section per
// list: a larger count is damage, and reading on would only fill memory.
constexpr uint32_t largestSectionCount = 0xFFFF;

bool readSection(OwnedList<ResultSection>& index, std::FILE* file, uint32_t version)
{
    std::unique_ptr<FileListDef> def(FileListDef::newShell());
    if (!def || !readFileListRecord(*def, file, version))
        return false;
    uint32_t start;
    uint32_t end;
    if (!readU32(file, start) || !readU32(file, end))
        return false;
    auto* section = new (std::nothrow) ResultSection(std::move(def), start, end);
    if (!section)
        return false;
    index.append(section);
    return true;
}

} // namespace

int readResultIndex(OwnedList<ResultSection>& index, std::FILE* file)
{
    uint32_t first;
    if (!readU32(file, first))
        return 0;
    uint32_t version = first;
    uint32_t count;
    if ((first & 0xFF) > largestVersionByte) {
        version = unversionedLayout;
        if (std::fseek(file, unversionedSkip, SEEK_CUR) != 0)
            return 0;
    }
    if (!readU32(file, count) || count > largestSectionCount)
        return 0;
    for (uint32_t read = 0; read < count; ++read)
        if (!readSection(index, file, version))
            return 0;
    return 1;
}

int writeResultIndex(const OwnedList<ResultSection>& index, std::FILE* file)
{
    if (!writeU32(file, resultIndexVersion) || !writeU32(file, index.count()))
        return 0;
    const FileListDef unknown;
    for (const ResultSection& section : index)
        if (!writeFileListRecord(section.def ? *section.def : unknown, file) || !writeU32(file, section.start)
            || !writeU32(file, section.end))
            return 0;
    return 1;
}
