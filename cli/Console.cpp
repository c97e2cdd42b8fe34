/*
 * Converts between code page 437 and UTF-8 at the program's edges and writes its lines to standard
 * output and standard error. Incoming arguments are first tested for being UTF-8, since bytes that
 * are not are passed on unchanged. Outgoing text runs through a table of the upper 128 characters,
 * built once and shared by all calls.
 */
#include "cli/Console.h"

#include "platform/screen/CodePage.h"

#include <cstdio>

namespace {

// The length of the UTF-8 sequence at `at`, 0 when there is none.
size_t sequenceLength(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length: 0xC3 masked with 0xE0 is 0xC0, so two bytes. A
    // continuation byte such as 0xA4 matches no pattern and gives 0.
    const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                           : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, before the loop below would read
    // past it.
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool isUtf8(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The UTF-8 of the bytes from 0x80 on, made once: a search prints many.
struct UpperHalf {
    UpperHalf()
    {
        // The counter is wider than a byte on purpose: an unsigned char could never exceed 0xFF,
        // and the loop would not end.
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte)
            appendUtf8(text[byte - 0x80], codePageToUnicode(defaultCodePage, static_cast<unsigned char>(byte)));
    }
    std::string text[0x80];
};

} // namespace

std::string utf8FromCp437(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendUtf8FromCp437(out, text);
    return out;
}

// ASCII goes over in runs.
void appendUtf8FromCp437(std::string& out, std::string_view text)
{
    static const UpperHalf upper;
    size_t runStart = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80)
            continue;
        // Flushes the ASCII run before this byte, then its replacement. With 'a', 0x84, 'b' the
        // byte at 1 appends "a" and the converted character, and runStart becomes 2; the append
        // after the loop adds "b".
        out.append(text, runStart, at - runStart).append(upper.text[byte - 0x80]);
        runStart = at + 1;
    }
    out.append(text, runStart);
}

std::string cp437FromArgument(std::string_view argument)
{
    return isUtf8(argument) ? utf8ToCp437(argument) : std::string(argument);
}

void complain(std::string_view cp437)
{
    complainUtf8(utf8FromCp437(cp437));
}

void complainUtf8(std::string_view utf8)
{
    // What went before it on standard output comes first.
    std::fflush(stdout);
    std::string line = std::string(programName) + ": " + std::string(utf8);
    // Texts may bring their own line end or trailing blanks; these are cut so that exactly one
    // line end follows.
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void printLine(std::string_view utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

bool finishOutput()
{
    // fflush reports only what fails now; ferror also remembers a write that failed earlier, when
    // the buffer was emptied in between.
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}
