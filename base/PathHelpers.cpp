/*
 * Edits paths by looking for the last separator, in place on the caller's array or on a
 * std::string copy. Appending a separator in place requires room for one more character.
 */
#include "base/PathHelpers.h"

#include <cstring>

bool isPathSeparator(char character)
{
    return character == '\\' || character == ':' || character == '/';
}

bool hasPathSeparator(const char* text)
{
    return std::strpbrk(text, "\\:/") != nullptr;
}

static char separatorFor(const char* path)
{
    // A path with both kinds, or neither, gets the backslash.
    return std::strchr(path, '/') && !std::strchr(path, '\\') ? '/' : '\\';
}

char* ensureTrailingSeparator(char* path)
{
    size_t length = std::strlen(path);
    if (length == 0 || !isPathSeparator(path[length - 1])) {
        path[length] = separatorFor(path);
        path[length + 1] = '\0';
    }
    return path;
}

std::string withTrailingSeparator(const char* path)
{
    std::string extended(path);
    extended.push_back('\0'); // room for the separator
    ensureTrailingSeparator(extended.data());
    // Drops the spare character when the path already ended in a separator.
    extended.resize(std::strlen(extended.c_str()));
    return extended;
}

// Index just after the last separator in the first `length` characters.
static size_t afterLastSeparator(const char* path, size_t length)
{
    while (length > 0 && !isPathSeparator(path[length - 1]))
        --length;
    return length;
}

char* parentDirectory(char* path)
{
    ensureTrailingSeparator(path);
    // The length is at least 1 here, so the subtraction cannot wrap, even for an empty path.
    size_t length = std::strlen(path) - 1;
    path[length] = '\0';
    path[afterLastSeparator(path, length)] = '\0';
    return path;
}

char* stripFileName(char* path)
{
    path[afterLastSeparator(path, std::strlen(path))] = '\0';
    return path;
}

const char* fileNamePart(const char* path)
{
    return path + afterLastSeparator(path, std::strlen(path));
}

char* fileNamePart(char* path)
{
    return path + afterLastSeparator(path, std::strlen(path));
}

char* stripExtension(char* text)
{
    if (char* dot = std::strchr(text, '.'))
        *dot = '\0';
    return text;
}

std::string withExtensionReplaced(const std::string& path, const char* extension)
{
    if (path.empty())
        return "";
    std::string result = path;
    // Without a separator npos + 1 wraps to 0, the start of the name.
    const size_t name = result.find_last_of("/\\:") + 1;
    const size_t dot = result.rfind('.');
    // A dot before or at the name's start begins no extension: a.b/list (dot 1, name 4) keeps its
    // whole text.
    if (dot != std::string::npos && dot > name)
        result.resize(dot);
    return result + extension;
}
