/*
 * Formats the request window's texts in fixed buffers; snprintf cuts what does not fit. Row and
 * summary share requestSizeText, so their units agree.
 */
#include "ui/requests/RequestLineText.h"

#include "requests/RequestEntry.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t lineCapacity = 255;

// Printing a null pointer with %s is undefined, so missing texts become empty ones.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

std::string requestSizeText(uint64_t size)
{
    char text[32];
    // The division drops the remainder: 102401 bytes give "100 KB", 10485760 give "10240 KB", and
    // one more gives "10 MB".
    if (size <= 102400)
        std::snprintf(text, sizeof text, "%llu Byte", static_cast<unsigned long long>(size));
    else if (size <= 10485760)
        std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>(size / 1024));
    else
        std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(size / 1048576));
    return text;
}

std::string requestLineText(const RequestEntry& entry)
{
    const char* description = orEmpty(entry.description.get());
    // Without a carriage return this is the whole length.
    const int firstLine = int(std::strcspn(description, "\r"));
    char line[lineCapacity + 1];
    // The widths are minimums: a longer name is printed whole and shifts the columns after it.
    std::snprintf(line, sizeof line, "%-15s%-15s%-15s%.*s", orEmpty(entry.address.text), orEmpty(entry.fileName.get()),
                  requestSizeText(entry.size).c_str(), firstLine, description);
    return line;
}

std::string requestSummaryText(uint32_t markedCount, uint64_t markedBytes)
{
    char text[80];
    std::snprintf(text, sizeof text, "%10u Requests markiert mit insgesamt %15s", markedCount,
                  requestSizeText(markedBytes).c_str());
    return text;
}
