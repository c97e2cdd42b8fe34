#include "search/ResultWriter.h"

#include "base/PathHelpers.h"
#include "config/FileListDef.h"
#include "filelists/AreaMark.h"
#include "filelists/FileListDocument.h"
#include "filelists/ListCursors.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/OwnFiles.h"
#include "resources/StringIds.h"
#include "results/ResultIndex.h"
#include "results/ResultSection.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Code page 437: the frame of the headings, the area lines and the texts.
constexpr char headingTop[] = "\xC9"
                              "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                              "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                              "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                              "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                              "\xBB\r\n";
constexpr char headingBottom[] = "\xC8"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xBC\r\n";
static_assert(sizeof headingTop - 1 == 78 && sizeof headingBottom - 1 == 78, "76 columns and the line end");
constexpr char titleStart[] = "\xBA ";
constexpr char titleEnd[] = " \xBA\r\n";
constexpr char areaLineStart[] = "\xC4\xC4\xC4"
                                 "Area: ";
constexpr char countLine[] = "-----===== Gefunden: %d Eintr\x84ge =====-----\r\n\r\n";
constexpr char trailer[] = "-----=======================================================-----\r\n"
                           "-----=====                 END OF FILE                 =====-----\r\n"
                           "-----=======================================================-----\r\n";
constexpr char lineEnd[] = "\r\n";

constexpr int nameAttempts = 4096;

} // namespace

ResultWriter::~ResultWriter()
{
    if (indexFile)
        std::fclose(indexFile);
}

// A new name of the form ZSxxxxxx.TMP that neither the text nor its index
// has in the list directory; the text is created exclusively, so a second
// search elsewhere cannot take the same name.
Failure ResultWriter::create(const char* listDirectory, uint64_t diskReserve)
{
    if (counting)
        return {};
    const std::string directory = listDirectory[0] ? withTrailingSeparator(listDirectory) : "";
    static std::atomic<uint32_t> runs{0};
    uint32_t seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) + runs++ * 7919u;
    for (int attempt = 0; attempt < nameAttempts && !text.isOpen(); ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "ZS%06X.TMP", unsigned((seed + uint32_t(attempt) * 40503u) & 0xFFFFFF));
        textName = directory + name;
        indexName = textName.substr(0, textName.size() - 3) + "rsl";
        FileInfo info;
        if (queryFileInfo(indexName.c_str(), info))
            continue;
        if (!text.create(textName.c_str(), diskReserve) && queryFileInfo(textName.c_str(), info))
            continue; // taken meanwhile
        break;
    }
    if (text.isOpen()) {
        claimOwnFile(textName);
        indexFile = openFile(indexName.c_str(), "wb");
    }
    if (text.isOpen() && indexFile) {
        claimOwnFile(indexName);
        return {};
    }
    const Failure failure{fileErrorTitle, cannotOpenText, textName};
    if (text.isOpen()) {
        text.close();
        removeFile(textName.c_str());
    }
    textName.clear();
    indexName.clear();
    return failure;
}

void ResultWriter::beginList(const FileListDocument& document)
{
    auto* source = document.isResult ? document.resultSections.first() : nullptr;
    walk = ListWalk{};
    walk.document = &document;
    walk.area = document.areas.first();
    walk.source = source;
    walk.owner = source && source->def ? source->def.get() : &document.def;
}

void ResultWriter::write(const ResultChunk& chunk)
{
    const char* entry = chunk.bytes;
    for (size_t index = 0; index < chunk.matchCount(); ++index) {
        const ResultChunk::Match& match = chunk.match(index);
        writeMatch(entry, match.length, match.offset);
        entry += match.length;
    }
    writeRun();
}

int ResultWriter::endList()
{
    writeRun();
    closeSection();
    walk.document = nullptr;
    return walk.listMatches;
}

// Entries that follow each other without a heading or area line between
// them go into the text in one piece.
void ResultWriter::writeMatch(const char* entry, uint32_t length, uint32_t offset)
{
    // A result file's entry may belong to a later source list than the one
    // whose section is open: that section ends, the entry's begins.
    ResultSection* section = sectionAt(walk.source, offset);
    if (section != walk.source) {
        writeRun();
        closeSection();
        walk.source = section;
        walk.owner = section->def ? section->def.get() : &walk.document->def;
    }
    if (!walk.sectionOpen) {
        writeRun();
        openSection();
    }
    ++walk.sectionMatches;

    // An area line comes where the area differs from the section's last
    // one; in a result file only an area of the entry's own source list.
    if (walk.area) {
        AreaMark* area = areaAt(walk.area, offset);
        walk.area = area;
        const bool owned = !walk.source || walk.source->holdsAreaOf(area->offset, offset);
        if (owned && area != walk.areaWritten) {
            writeRun();
            writeAreaLine(*area);
            walk.areaWritten = area;
        }
    }
    if (run && run + runLength == entry) {
        runLength += length;
    } else {
        writeRun();
        run = entry;
        runLength = length;
    }
    ++walk.listMatches;
}

void ResultWriter::writeRun()
{
    if (run)
        text.write(run, runLength);
    run = nullptr;
    runLength = 0;
}

void ResultWriter::openSection()
{
    walk.sectionStart = text.length();
    walk.sectionMatches = 0;
    walk.sectionOpen = true;
    walk.areaWritten = nullptr;
    text.write(headingTop);
    text.write(titleStart);
    text.write(walk.owner->displayLine(FileListDef::NodeColumn | FileListDef::DescriptionColumn).c_str());
    text.write(titleEnd);
    text.write(headingBottom);
}

void ResultWriter::closeSection()
{
    if (!walk.sectionOpen)
        return;
    char line[sizeof countLine + 16];
    std::snprintf(line, sizeof line, countLine, walk.sectionMatches);
    text.write(line);
    walk.sectionOpen = false;
    counts.push_back({walk.owner->nodeAddress, walk.owner->listFile, walk.sectionMatches});
    if (counting)
        return;
    // Without memory the section is left out of the index; the text stays.
    std::unique_ptr<FileListDef> def(new (std::nothrow) FileListDef(*walk.owner));
    if (!def)
        return;
    if (auto* section = new (std::nothrow)
            ResultSection(std::move(def), static_cast<uint32_t>(walk.sectionStart), static_cast<uint32_t>(text.length())))
        index.append(section);
}

void ResultWriter::writeAreaLine(const AreaMark& area)
{
    text.write(areaLineStart);
    text.write(area.name);
    text.write(lineEnd);
}

Failure ResultWriter::failure() const
{
    const ULONG textId = text.fault() == ResultText::Fault::NoRoom ? resultDiskFullText : cannotWriteText;
    return {fileErrorTitle, textId, textName};
}

// A file that could not be written completely is reported, and both go:
// half a result is no result.
Failure ResultWriter::finish()
{
    if (counting)
        return {};
    text.write(trailer);
    const bool textWritten = text.close();
    bool indexWritten = writeResultIndex(index, indexFile) != 0;
    indexWritten = std::fclose(indexFile) == 0 && indexWritten;
    indexFile = nullptr;
    index.clear();
    if (textWritten && indexWritten)
        return {};
    const Failure problem = textWritten ? Failure{fileErrorTitle, cannotWriteText, indexName} : failure();
    deleteFiles();
    return problem;
}

void ResultWriter::discard()
{
    text.close();
    if (indexFile)
        std::fclose(indexFile);
    indexFile = nullptr;
    index.clear();
    deleteFiles();
}

void ResultWriter::deleteFiles() const
{
    if (!textName.empty())
        removeFile(textName.c_str());
    if (!indexName.empty())
        removeFile(indexName.c_str());
}
