/*
 * Translates the device's colours and clipboard text into what a terminal understands. Both
 * functions depend only on their argument and write nothing themselves; the caller sends the
 * result.
 */
#include "platform/screen/TerminalOutput.h"

#include "platform/screen/CodePage.h"

#include <algorithm>
#include <cstdint>

int ansiColourOf(DeviceColour colour)
{
    // Red and blue change places, and with them cyan and yellow. Colour 12 is 4 + 8: entry 4 gives
    // 1, and the bright half adds 8 again, making 9.
    static constexpr int ansiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int pc = int(colour);
    return ansiOfPc[pc % 8] + (pc >= 8 ? 8 : 0);
}

std::string clipboardSequence(std::string_view cp437Text)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Line ends and tabs stay what they are; everything else becomes its glyph.
    std::string text;
    for (char byte : cp437Text)
        if (static_cast<unsigned char>(byte) < 0x20)
            text += byte;
        else
            appendUtf8(text, codePageToUnicode(437, static_cast<unsigned char>(byte)));
    std::string encoded;
    for (size_t at = 0; at < text.size(); at += 3) {
        uint32_t group = uint32_t(static_cast<unsigned char>(text[at])) << 16;
        size_t length = std::min<size_t>(3, text.size() - at);
        if (length > 1)
            group |= uint32_t(static_cast<unsigned char>(text[at + 1])) << 8;
        if (length > 2)
            group |= uint32_t(static_cast<unsigned char>(text[at + 2]));
        // A group of n bytes fills n + 1 digits and '=' pads the rest: "A" alone becomes "QQ==".
        for (size_t digit = 0; digit < 4; ++digit)
            encoded += digit <= length ? digits[(group >> (18 - 6 * digit)) & 0x3F] : '=';
    }
    return "\x1b]52;c;" + encoded + "\x07";
}
