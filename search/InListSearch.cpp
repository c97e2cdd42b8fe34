/*
 * Searches one list entry by entry for a text expression, and a chain of areas for a name. The
 * entry search reads through a second document with its own handle and buffer, but asks the shown
 * document for areas; offsets fit both because both read the same file.
 */
#include "search/InListSearch.h"

#include "config/SearchQuery.h"
#include "filelists/FileListDocument.h"
#include "resources/StringIds.h"
#include "search/SearchExpression.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// An entry in an area whose name the area expression matches; any entry
// when the expression is empty, none in a list without areas.
bool inMatchingArea(const FileListDocument& document, const SearchExpression& areaExpression, uint32_t offset)
{
    // An empty mask must be settled before the lookup, or entries outside every area would be
    // refused.
    if (areaExpression.childCount == 0)
        return true;
    const AreaMark* area = document.areaAt(offset);
    return area && areaExpression.matches(area->name, std::strlen(area->name), 0, false);
}

} // namespace

std::optional<uint32_t> findEntry(const FileListDocument& shown, const SearchQuery& query, uint32_t from,
                                  const std::atomic<bool>& stop, Failure& failure)
{
    std::unique_ptr<char[]> entry(new (std::nothrow) char[FileListDocument::EntryCapacity]);
    if (!entry) {
        failure = {memoryErrorTitle, outOfMemoryText};
        return std::nullopt;
    }
    SearchExpression expression, areaExpression;
    expression.compile(query.text.c_str());
    areaExpression.compile(query.areaMask.c_str());
    FileListDocument reader(shown.def);
    reader.openFile = shown.reopen();
    if (!reader.openFile) {
        failure = {fileErrorTitle, cannotOpenText, shown.path};
        return std::nullopt;
    }
    reader.buffer.file = reader.openFile;
    reader.buffer.updateFileSize();
    // Zero entries to read and a read error both end here; only the stream's error flag tells them
    // apart, and without it the failure stays as the caller passed it.
    if (reader.buffer.readForward(from) != 1) {
        if (std::ferror(reader.openFile))
            failure = {fileErrorTitle, listReadErrorText, shown.path};
        return std::nullopt;
    }
    uint32_t line = 0, offset = 0;
    // The flag is looked at once per entry, so a stop takes effect after the current one.
    while (!stop) {
        const uint32_t nameLength = reader.nextEntry(line, entry.get(), line, offset);
        if (nameLength == 0) {
            if (std::ferror(reader.openFile))
                failure = {fileErrorTitle, listReadErrorText, shown.path};
            return std::nullopt;
        }
        // The text is tried first, so the area is looked up only for entries that already match.
        if (expression.matches(entry.get(), reader.entryLength, nameLength, query.caseSensitive) &&
            inMatchingArea(shown, areaExpression, offset))
            return offset;
    }
    return std::nullopt;
}

// The given area itself is tried first: to go on after a hit, pass the one following it. A null
// start gives null.
const AreaMark* findArea(const AreaMark* area, const std::string& mask)
{
    SearchExpression expression;
    expression.compile(mask.c_str());
    while (area && !expression.matches(area->name, 0, false))
        area = area->next;
    return area;
}
