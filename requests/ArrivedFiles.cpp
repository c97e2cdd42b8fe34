/*
 * Builds a lookup set from the history's arrived records and answers queries against it; both
 * sides go through the same lowering, so letter case does not count.
 */
#include "requests/ArrivedFiles.h"

#include "requests/RequestHistory.h"

#include <cctype>

namespace {

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void ArrivedFiles::read(const RequestHistory& history)
{
    // Otherwise a second read would keep files whose records have gone since.
    files.clear();
    for (const RequestRecord& record : history.load())
        if (record.state == RequestRecord::State::Arrived)
            files.emplace(lowerCase(record.node), lowerCase(record.fileName));
}

bool ArrivedFiles::contains(const std::string& node, const std::string& fileName) const
{
    return files.count({lowerCase(node), lowerCase(fileName)}) > 0;
}
