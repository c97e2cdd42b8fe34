#include "config/ShowMessage.h"

#include "platform/pm/StringTable.h"
#include "resources/WindowIds.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr LONG stringCapacity = 256; // 255 characters and the NUL
constexpr size_t textCapacity = 512;

} // namespace

namespace {

bool fill(ULONG textId, va_list values, std::string& filled)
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

} // namespace

std::string formatMessage(ULONG textId, ...)
{
    va_list values;
    va_start(values, textId);
    std::string text;
    fill(textId, values, text);
    va_end(values);
    return text;
}

ULONG showMessageText(HWND owner, ULONG style, ULONG captionId, const std::string& text)
{
    char caption[stringCapacity];
    WinLoadString(NULLHANDLE, NULLHANDLE, captionId, stringCapacity, caption);
    return WinMessageBox(HWND_DESKTOP, owner, text.c_str(), caption, messageBoxWindowId, style | MB_MOVEABLE);
}

ULONG showMessage(HWND owner, ULONG style, ULONG captionId, ULONG textId, ...)
{
    va_list values;
    va_start(values, textId);
    std::string text;
    bool filled = fill(textId, values, text);
    va_end(values);
    return filled ? showMessageText(owner, style, captionId, text) : MBID_CANCEL;
}

ULONG showFailure(HWND owner, const Failure& failure)
{
    if (!failure.failed())
        return MBID_CANCEL;
    return showMessage(owner, messageError, failure.captionId, failure.textId, failure.value.c_str());
}
