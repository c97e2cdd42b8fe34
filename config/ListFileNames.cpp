/*
 * Turns a file the user chose into what the catalogue stores: a suggested node address, the name
 * or path to keep, and that text in code page 437. The functions share no state and can be called
 * separately. Only the code page conversion looks at the disk, to prove that the converted name
 * still finds the file.
 */
#include "config/ListFileNames.h"

#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "platform/dos/FileSystem.h"
#include "platform/screen/CodePage.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t groupLength = 4;

// One group of the address: the characters without the zeros in front of
// the first other one.
std::string addressGroup(const std::string& name, size_t first)
{
    // A name of four characters or fewer has no second group: "ABC" gives "2:ABC/".
    if (first >= name.size())
        return {};
    std::string group = name.substr(first, groupLength);
    size_t significant = group.find_first_not_of('0');
    return significant == std::string::npos ? "0" : group.substr(significant);
}

bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the bytes are well-formed UTF-8 (no overlong forms checked: the
// conversion below turns what it cannot read into a refusal anyway).
bool isUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, 0 for a byte that cannot start one. The pair
        // 0xC3 0xA4 passes: 0xC3 >> 5 is 6, so the length is 2, and 0xA4 >> 6 is 2.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        i += length;
    }
    return true;
}

} // namespace

std::string addressFromListName(const char* listFile)
{
    std::string name = fileNamePart(listFile);
    name = name.substr(0, name.find('.'));
    return "2:" + addressGroup(name, 0) + "/" + addressGroup(name, groupLength);
}

std::string listFileText(const char* chosenPath, const char* listDirectory)
{
    // stripFileName works in place, so it gets a writable copy, NUL included.
    std::vector<char> directory(chosenPath, chosenPath + std::char_traits<char>::length(chosenPath) + 1);
    stripFileName(directory.data());
    return compareNoCase(directory.data(), listDirectory) == 0 ? fileNamePart(chosenPath) : chosenPath;
}

bool catalogueTextOfPath(const std::string& hostPath, std::string& text)
{
    if (isAscii(hostPath) || !isUtf8(hostPath)) {
        text = hostPath;
        return true;
    }
    std::string converted = utf8ToCp437(hostPath, '\0');
    FileInfo info;
    // A NUL stands for a character without a 437 form. It is looked for first, because c_str()
    // would end the path there. On refusal `text` stays untouched.
    if (converted.find('\0') != std::string::npos || !queryFileInfo(converted.c_str(), info))
        return false;
    text = converted;
    return true;
}
