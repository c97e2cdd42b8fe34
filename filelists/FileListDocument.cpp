/*
 * Opens a file list, reads it window by window and turns its lines into entries, areas and
 * descriptions. open finds the path, loads a result index lying beside the list, has the list
 * unpacked and may scan it for areas. nextEntry then collects the lines of an entry, parseEntry
 * splits them by a format string, and formatDescription lays out what remains. The methods share
 * `buffer`, whose line numbers count within the current window, so reading forward makes earlier
 * line numbers stale. close releases what open gathered and may be called again.
 */
#include "filelists/FileListDocument.h"

#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "config/Configuration.h"
#include "filelists/ListCursors.h"
#include "filelists/MaskFind.h"
#include "filelists/Unpacking.h"
#include "platform/dos/FileSystem.h"
#include "resources/StringIds.h"
#include "results/ResultIndex.h"
#include "results/ResultSection.h"

#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The area lines a search writes, "───Area: " in code page 437.
constexpr const char* ResultAreaMask = "\xC4\xC4\xC4" "Area: *";

// Appends within a path's capacity.
void appendToPath(char* path, const char* tail)
{
    size_t length = std::strlen(path);
    copyBounded(path + length, tail, FileListDocument::PathCapacity - int(length));
}

bool isFile(const char* path)
{
    FileInfo info;
    return queryFileInfo(path, info) && !info.isDirectory;
}

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

// The characters of a line up to its first space or tab, and whether a dot
// is among them; sixteen at a time, as every line of a list is tried.
size_t firstWordLength(const char* line, size_t length, bool& hasDot)
{
    size_t position = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i dot = _mm_set1_epi8('.');
    for (; position + 16 <= length; position += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + position));
        const unsigned blanks =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, space), _mm_cmpeq_epi8(block, tab))));
        unsigned dots = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, dot)));
        if (blanks) {
            const unsigned end = unsigned(__builtin_ctz(blanks));
            // Dots behind the blank do not count. In a block starting "A.ZIP 1.2" the first blank
            // is bit 5 and the mask 0x1F, so of the dots at bits 1 and 7 the one at bit 1 stays.
            dots &= (1u << end) - 1;
            hasDot = hasDot || dots != 0;
            return position + end;
        }
        hasDot = hasDot || dots != 0;
    }
#endif
    for (; position < length && !isBlank(line[position]); ++position)
        hasDot = hasDot || line[position] == '.';
    return position;
}

// The entry's text grows line by line, each line followed by "\r\n", while
// the total stays below the area's capacity.
class EntryText {
public:
    explicit EntryText(char* text) : text(text) { text[0] = '\0'; }

    bool append(const char* line, size_t length)
    {
        if (used + length + 2 >= FileListDocument::EntryCapacity)
            return false;
        put(line, length);
        return true;
    }

    // An entry line too long for the area is cut to fit, so the walk still
    // moves past it.
    void appendCut(const char* line, size_t length)
    {
        // Meant for the first line of an entry: EntryCapacity - 3 characters, "\r\n" and the NUL
        // fill the area exactly, so the text must still be empty.
        if (!append(line, length))
            put(line, FileListDocument::EntryCapacity - 3);
    }

    uint32_t length() const { return used; }

private:
    void put(const char* line, size_t length)
    {
        std::memcpy(text + used, line, length);
        used += uint32_t(length);
        text[used++] = '\r';
        text[used++] = '\n';
        text[used] = '\0';
    }

    char* text;
    uint32_t used = 0;
};

// Passes over spaces and tabs; the word is the run up to the next blank.
const char* wordAt(const char*& position)
{
    while (isBlank(*position))
        ++position;
    return position;
}

// Past the word and one separator, never beyond the end of the text.
void passWord(const char*& position)
{
    // Line ends are not blanks here. In "120k\r\n  Text" the word runs through "\r\n" and the
    // position lands in the blanks before "Text", so a description that starts on the second line
    // is still found.
    while (*position && !isBlank(*position))
        ++position;
    if (*position)
        ++position;
}

bool setMultiplier(char letter, uint32_t& multiplier)
{
    switch (letter) {
    case 'b':
    case 'B':
        multiplier = 1;
        return true;
    case 'k':
    case 'K':
        multiplier = 1024;
        return true;
    case 'm':
    case 'M':
        multiplier = 1048576;
        return true;
    default:
        return false;
    }
}

// Leading digits; the first b, k or m anywhere in the word sets the unit.
uint32_t readSize(const char* word, uint32_t& multiplier)
{
    // "120k" gives 120 and the multiplier 1024, "1.5M" gives 1 and 1048576, and "12kb" takes its
    // k. Without such a letter the multiplier keeps the caller's value.
    uint32_t number = 0;
    const char* character = word;
    for (; *character >= '0' && *character <= '9'; ++character)
        number = number * 10 + uint32_t(*character - '0');
    for (character = word; *character && !isBlank(*character); ++character)
        if (setMultiplier(*character, multiplier))
            break;
    return number;
}

enum class Action { Skip, Size, Unit };

// A description is written into a fixed area; every piece is written whole
// or not at all.
class DescriptionText {
public:
    explicit DescriptionText(char* text) : text(text) {}

    bool full() const { return used >= FileListDocument::DescriptionCapacity - 1; }

    bool write(const char* piece, size_t length)
    {
        if (used + length > FileListDocument::DescriptionCapacity - 1)
            return false;
        std::memcpy(text + used, piece, length);
        used += uint32_t(length);
        return true;
    }

    bool writeSpaces(size_t count)
    {
        if (used + count > FileListDocument::DescriptionCapacity - 1)
            return false;
        std::memset(text + used, ' ', count);
        used += uint32_t(count);
        return true;
    }

    // Needed after the last piece, as the write methods do not terminate the text; their limit of
    // DescriptionCapacity - 1 leaves room for this byte.
    void finish() { text[used] = '\0'; }

private:
    char* text;
    uint32_t used = 0;
};

} // namespace

FileListDocument::FileListDocument(const FileListDef& list, uint32_t windowSize) : buffer(windowSize), def(list) {}

FileListDocument::~FileListDocument()
{
    close();
}

std::FILE* FileListDocument::open(const Configuration& configuration, Failure& failure)
{
    if (hasPathSeparator(def.listFile.c_str())) {
        copyBounded(path, def.listFile.c_str(), PathCapacity);
    } else {
        // No separator is put between the two, so listDirectory has to end in one.
        copyBounded(path, configuration.listDirectory.c_str(), PathCapacity);
        appendToPath(path, def.listFile.c_str());
    }
    FileInfo info;
    if (!queryFileInfo(path, info) || info.isDirectory) {
        failure = {fileErrorTitle, fileMissingText, path};
        return nullptr;
    }
    // A FIFO or a device is no list: reading it might never end.
    if (!info.isRegular) {
        failure = {fileErrorTitle, cannotOpenText, path};
        return nullptr;
    }
    char indexPath[PathCapacity + 1];
    resultIndexPath(path, indexPath);
    // An index beside the list is what marks it as a search result; its sections later tell which
    // list definition applies at an offset.
    if (isFile(indexPath)) {
        std::FILE* index = ::openFile(indexPath, "rb");
        if (!index) {
            failure = {fileErrorTitle, cannotOpenText, indexPath};
            return nullptr;
        }
        // A damaged index keeps the sections read before the damage.
        readResultIndex(resultSections, index);
        std::fclose(index);
        isResult = true;
    }
    if (!unpackListFile(configuration, path, def, unpackedInto, failure))
        return nullptr;
    unpacked = unpackedInto != nullptr;
    deleteOnClose = deleteOnClose || unpacked;
    openFile = ::openFile(path, "rb");
    if (!openFile) {
        // One that stands there but may not be read, for one.
        failure = {fileErrorTitle, cannotOpenText, path};
        return nullptr;
    }
    // The text is read in whole windows: a stream buffer would only read
    // each window's start twice.
    std::setvbuf(openFile, nullptr, _IONBF, 0);
    buffer.file = openFile;
    FileInfo opened;
    openedSize = queryOpenFileInfo(openFile, opened) ? opened.size : 0;
    if (!isResult && (def.flags & FileListDef::ScanAreas))
        scanAreas(def.areaStartMask.c_str(), def.areaEndMask.c_str());
    else if (isResult && configuration.scanSearchResults)
        scanAreas(ResultAreaMask, "");
    return openFile;
}

std::FILE* FileListDocument::reopen() const
{
    return reopenFile(openFile);
}

void FileListDocument::close()
{
    if (openFile)
        std::fclose(openFile);
    openFile = nullptr;
    buffer.file = nullptr;
    // An unpacked list goes with its directory.
    if (deleteOnClose && !unpacked) {
        removeFile(path);
        size_t length = std::strlen(path);
        if (isResult && length >= 3) {
            // The index name is made in place by overwriting the last three characters, which
            // takes a three-letter extension: FOUND.TXT becomes FOUND.rsl. From here on `path` no
            // longer names the list.
            std::memcpy(path + length - 3, "rsl", 3);
            removeFile(path);
        }
    }
    deleteOnClose = false;
    unpackedInto.reset();
    unpacked = false;
    areas.clear();
    resultSections.clear();
}

void FileListDocument::resultIndexPath(const char* path, char* indexPath)
{
    // Four characters are held back for ".rsl". The extension is stripped from the file name part
    // alone, so a dot in a directory name stays.
    copyBounded(indexPath, path, PathCapacity - 4);
    stripExtension(fileNamePart(indexPath));
    std::strcat(indexPath, ".rsl");
}

uint32_t FileListDocument::entryNameLength(const char* line)
{
    return entryNameLength(line, std::strlen(line));
}

uint32_t FileListDocument::entryNameLength(const char* line, size_t length)
{
    if (length == 0 || isBlank(*line))
        return 0;
    bool hasDot = false;
    const size_t word = firstWordLength(line, length, hasDot);
    // "README.TXT" gives 10; "A.B" is too short and a row of dashes has no dot, so both give 0.
    return word >= 4 && hasDot ? uint32_t(word) : 0;
}

uint32_t FileListDocument::nextEntry(uint32_t startLine, char* entryText, uint32_t& nextLine, uint32_t& entryOffset)
{
    EntryText text(entryText);
    uint32_t line = startLine;
    uint32_t nameLength = 0;
    uint32_t lineLength = 0;
    for (; lineAvailable(line); ++line)
        if ((nameLength = entryNameLength(buffer.lineText(line), lineLength = buffer.lineLength(line))) != 0)
            break;
    if (nameLength == 0) {
        nextLine = line;
        return 0;
    }
    // Offset and text are taken before the next loop, which may replace the window holding this
    // line.
    entryOffset = buffer.lineOffset(line);
    text.appendCut(buffer.lineText(line), lineLength);
    for (++line; lineAvailable(line); ++line) {
        const char* continuation = buffer.lineText(line);
        // A line that does not start with a blank, an empty one included, ends the entry, and so
        // does one that no longer fits. The latter starts with a blank, so the next call passes
        // over it.
        if (!isBlank(*continuation) || !text.append(continuation, buffer.lineLength(line)))
            break;
    }
    nextLine = line;
    entryLength = text.length();
    return nameLength;
}

bool FileListDocument::lineAvailable(uint32_t& line)
{
    // A newly read window may have no indexed lines yet, so the test is repeated after a step that
    // succeeds; a step that yields nothing ends the walk.
    while (line >= buffer.lineCount) {
        // A window indexed in part (by a search) has more lines first.
        if (buffer.indexedEnd < buffer.length) {
            if (!buffer.indexThrough(buffer.indexedEnd))
                return false;
            continue;
        }
        if (!buffer.readForward(TextBuffer::ContinueOffset))
            return false;
        line = 0;
    }
    return true;
}

// Rebuilds `areas` from the start of the list and returns the number of headers matched. A header
// whose mark could not be allocated still counts, so `areas` may hold fewer.
uint32_t FileListDocument::scanAreas(const char* startMask, const char* endMask)
{
    areas.clear();
    uint32_t found = 0;
    for (int read = buffer.readForward(0); read; read = buffer.readForward(TextBuffer::ContinueOffset)) {
        for (uint32_t line = 0; line < buffer.lineCount; ++line) {
            const char* text = buffer.lineText(line);
            if (entryNameLength(text) != 0)
                continue;
            const char* header = maskFind(startMask, text, MaskMode::Last);
            if (!header)
                continue;
            ++found;
            const char* name = header + 1;
            const char* nameEnd = name + std::strlen(name);
            // With an end mask the name stops where maskFind points, less the blanks before it;
            // with an empty mask it runs to the end of the line.
            const char* end = *endMask ? maskFind(endMask, name, MaskMode::First) : nullptr;
            if (end) {
                for (nameEnd = end; nameEnd > name && isBlank(nameEnd[-1]);)
                    --nameEnd;
            }
            if (AreaMark* mark = AreaMark::create(name, uint32_t(nameEnd - name), buffer.lineOffset(line)))
                areas.append(mark);
        }
    }
    return found;
}

AreaMark* FileListDocument::areaAt(uint32_t offset) const
{
    return ownAreaAt(::areaAt(areas.first(), offset), ::sectionAt(resultSections.first(), offset), offset);
}

const ResultSection* FileListDocument::sectionAt(uint32_t offset) const
{
    const ResultSection* section = resultSections.first();
    // Relies on ascending ends. With ends 100 and 200, offset 150 gives the second section, and so
    // does 250, as the last one takes whatever lies behind it. Null means there are no sections.
    while (section && section->end < offset && section->next)
        section = section->next;
    return section;
}

const FileListDef& FileListDocument::listOf(uint32_t offset) const
{
    const ResultSection* section = isResult ? sectionAt(offset) : nullptr;
    return section && section->def ? *section->def : def;
}

// With the format "G[(]" the entry "FOO.ZIP 120k (3) Text" gives the size 122880: G reads the word
// "120k", the bracket set passes "(3)", and descriptionSource is left at "Text". It points into
// entryText and is valid as long as that is. fileName needs room for FileNameCapacity characters
// and the NUL.
void FileListDocument::parseEntry(const char* entryText, uint32_t nameLength, const char* formatString,
    char* fileName, uint32_t& size, const char*& descriptionSource)
{
    uint32_t kept = nameLength < FileNameCapacity ? nameLength : FileNameCapacity;
    std::memcpy(fileName, entryText, kept);
    fileName[kept] = '\0';

    const char* position = entryText + strnlen(entryText, nameLength);
    if (*position)
        ++position;
    uint32_t multiplier = 1;
    uint32_t number = 0;
    Action action = Action::Skip;
    bool inSet = false;
    for (const char* format = formatString; *format; ++format) {
        // Inside brackets a character passes one word that begins with it and otherwise moves
        // nothing but blanks. Order counts: [ab] passes an a-word and then a b-word, but where the
        // b-word comes first, that one alone.
        if (inSet) {
            if (*format == ']') {
                inSet = false;
                action = Action::Skip;
            } else if (*wordAt(position) == *format) {
                passWord(position);
            }
            continue;
        }
        switch (*format) {
        case 'G':
            action = Action::Size;
            break;
        case 'E':
            action = Action::Unit;
            break;
        case 'X':
            action = Action::Skip;
            break;
        case '[':
            inSet = true;
            continue;
        // Other characters use up a word too, under the action last set.
        default:
            break;
        }
        const char* word = wordAt(position);
        if (action == Action::Size)
            number = readSize(word, multiplier);
        else if (action == Action::Unit)
            setMultiplier(*word, multiplier);
        passWord(position);
    }
    size = number * multiplier;
    descriptionSource = position;
}

// Returns a new array, which the caller frees with delete[], or null without memory. `column` runs
// on over line ends, so maximumLength bounds the whole description and not a single line. With
// indent 2, an empty prefix and maximumLength 10, "abcdefghijk" becomes two spaces, "abcdefgh" and
// "\r\n".
char* FileListDocument::formatDescription(const char* source, int indent, const char* prefix, int maximumLength)
{
    char* area = new (std::nothrow) char[DescriptionCapacity];
    if (!area)
        return nullptr;
    DescriptionText text(area);
    int prefixLength = int(std::strlen(prefix));
    int column = 0;
    bool lineStart = true;
    while (*source && !text.full()) {
        if (lineStart) {
            while (isBlank(*source))
                ++source;
            if (column + indent < maximumLength - 1)
                text.writeSpaces(size_t(indent));
            // Indent and prefix count towards the limit even when they were left out for lack of
            // room.
            column += indent;
            if (column + prefixLength < maximumLength - 1)
                text.write(prefix, size_t(prefixLength));
            column += prefixLength;
            lineStart = false;
        } else if (column >= maximumLength) {
            text.write("\r\n", 2);
            break;
        } else if (*source == '\r') {
            if (!text.write("\r\n", 2))
                break;
            lineStart = true;
            // A carriage return alone ends a line just as "\r\n" does.
            if (*++source == '\n')
                ++source;
        } else {
            text.write(source++, 1);
            ++column;
        }
    }
    text.finish();
    return area;
}
