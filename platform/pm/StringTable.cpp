/*
 * Keeps the program's strings by id in one map behind a mutex: installing replaces the whole map,
 * loading copies one string out.
 */
#include "platform/pm/StringTable.h"

#include "platform/screen/CodePage.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex tableLock;

std::map<ULONG, std::string>& table()
{
    static std::map<ULONG, std::string> strings;
    return strings;
}

} // namespace

void installStringTable(const StringResource* entries, size_t count)
{
    // Built and converted before the lock is taken, so readers wait just for the swap. A repeated
    // id keeps its last text.
    std::map<ULONG, std::string> strings;
    for (size_t index = 0; index < count; ++index)
        strings[entries[index].id] = utf8ToCp437(entries[index].text);
    std::lock_guard<std::mutex> guard(tableLock);
    table().swap(strings);
}

LONG WinLoadString(HAB, HMODULE module, ULONG id, LONG bufferLength, char* buffer)
{
    if (bufferLength <= 0 || !buffer)
        return 0;
    buffer[0] = '\0';
    if (module != NULLHANDLE)
        return 0;
    std::lock_guard<std::mutex> guard(tableLock);
    auto found = table().find(id);
    if (found == table().end())
        return 0;
    // Leaves room for the NUL: "Hello" in a buffer of 4 becomes "Hel" and returns 3.
    size_t length = std::min(found->second.size(), size_t(bufferLength - 1));
    std::memcpy(buffer, found->second.data(), length);
    buffer[length] = '\0';
    return LONG(length);
}
