/*
 * Builds the request window's texts, a row for each request and the summary of the marked ones,
 * and provides the column and size helpers that the history rows use too. A row is put together
 * from left to right: padded columns first, then the cleaned description, then the cut to the
 * greatest length. Nothing is kept between calls.
 */
#include "ui/requests/RequestLineText.h"

#include "ui/requests/RequestRow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t lineCapacity = 255;

constexpr size_t columnWidth = 15;

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

void appendColumn(std::string& line, const char* text)
{
    appendListColumn(line, text, columnWidth);
}

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

// The first line of a description from its first word: the blanks and the
// prefix that FILES.BBS puts before it are left out.
std::string descriptionShown(const char* description, const char* prefix)
{
    std::string_view text(description, std::strcspn(description, "\r\n"));
    std::string_view mark(prefix);
    // The prefix is compared without its trailing blanks, so the blanks after it in the
    // description may differ. With the prefix "+ ", the description "  +   Text" gives "Text".
    while (!mark.empty() && isBlank(mark.back()))
        mark.remove_suffix(1);
    auto skipBlanks = [&text] {
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
    };
    skipBlanks();
    // The prefix is taken off once only; an empty one, or one of blanks alone, removes nothing.
    if (!mark.empty() && text.substr(0, mark.size()) == mark) {
        text.remove_prefix(mark.size());
        skipBlanks();
    }
    return std::string(text);
}

} // namespace

void appendListColumn(std::string& line, const char* text, size_t width)
{
    size_t length = std::strlen(text);
    line.append(text, length);
    // At width 15 a text of 12 characters gets 3 blanks; one of 15 or more gets a single blank.
    line.append(length < width ? width - length : 1, ' ');
}

std::string requestSizeText(uint64_t size)
{
    char text[32];
    // The limits still belong to the smaller unit, and division rounds down: 102400 stays in bytes
    // and 102401 gives "100 KB"; 10485760 gives "10240 KB" and one byte more "10 MB".
    if (size <= 102400)
        std::snprintf(text, sizeof text, "%llu Byte", static_cast<unsigned long long>(size));
    else if (size <= 10485760)
        std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>(size / 1024));
    else
        std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(size / 1048576));
    return text;
}

std::string requestLineText(const RequestShown& request, const char* filesBbsPrefix)
{
    std::string line;
    for (const std::string* column : {&request.address, &request.fileName})
        appendColumn(line, column->c_str());
    appendColumn(line, requestSizeText(request.size).c_str());
    // The description comes last and needs no padding; the cut below therefore shortens it first.
    line.append(descriptionShown(request.description.c_str(), orEmpty(filesBbsPrefix)));
    if (line.size() > lineCapacity)
        line.resize(lineCapacity);
    return line;
}

std::string requestSummaryText(uint32_t markedCount, uint64_t markedBytes)
{
    // Large enough for any input: 10 digits, 33 characters of fixed text and at most 17 for the
    // size make 60.
    char text[80];
    std::snprintf(text, sizeof text, "%10u Requests markiert mit insgesamt %15s", markedCount,
                  requestSizeText(markedBytes).c_str());
    return text;
}
