/*
 * Loads a caption and a printf template from the string table, formats the text into a temporary
 * buffer and returns the button pressed.
 */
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

ULONG showMessage(HWND owner, ULONG style, ULONG captionId, ULONG textId, ...)
{
    char caption[stringCapacity];
    char textTemplate[stringCapacity];
    WinLoadString(NULLHANDLE, NULLHANDLE, captionId, stringCapacity, caption);
    WinLoadString(NULLHANDLE, NULLHANDLE, textId, stringCapacity, textTemplate);

    std::unique_ptr<char[]> text(new (std::nothrow) char[textCapacity]);
    // A query then counts as declined, since the result is neither MBID_OK nor MBID_YES.
    if (!text)
        return MBID_CANCEL;
    va_list values;
    va_start(values, textId);
    // Longer results are cut to 511 characters. The types of the values must match the
    // placeholders in the loaded text.
    std::vsnprintf(text.get(), textCapacity, textTemplate, values);
    va_end(values);

    return WinMessageBox(HWND_DESKTOP, owner, text.get(), caption, messageBoxWindowId, style | MB_MOVEABLE);
}
