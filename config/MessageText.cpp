/*
 * Turns string resources into finished messages: the template is loaded by its id, then filled
 * printf-style.
 */
#include "config/MessageText.h"

#include "platform/pm/StringTable.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr LONG stringCapacity = 256; // 255 characters and the NUL
constexpr size_t textCapacity = 512;

} // namespace

// Uses up `values`; the caller still has to call va_end. A result longer than 511 characters is
// cut, and `filled` is untouched on failure.
bool fillMessage(ULONG textId, va_list values, std::string& filled)
{
    char textTemplate[stringCapacity];
    WinLoadString(NULLHANDLE, NULLHANDLE, textId, stringCapacity, textTemplate);
    std::unique_ptr<char[]> text(new (std::nothrow) char[textCapacity]);
    if (!text)
        return false;
    std::vsnprintf(text.get(), textCapacity, textTemplate, values);
    filled = text.get();
    return true;
}

std::string formatMessage(ULONG textId, ...)
{
    va_list values;
    va_start(values, textId);
    std::string text;
    fillMessage(textId, values, text);
    va_end(values);
    return text;
}

std::string failureText(const Failure& failure)
{
    // A text already filled wins; otherwise `value` is the only argument, so the string may take
    // one %s at most.
    return failure.text.empty() ? formatMessage(failure.textId, failure.value.c_str()) : failure.text;
}
