#include "platform/screen/TerminalKeys.h"

#include "platform/screen/CodePage.h"

#include <charconv>
#include <cstdio>

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Plain names, and the names of the extended keys without their modifier
// digit.
constexpr NamedKey plainKeys[] = {
    {"KEY_UP", Key::Up}, {"KEY_DOWN", Key::Down}, {"KEY_LEFT", Key::Left}, {"KEY_RIGHT", Key::Right},
    {"KEY_HOME", Key::Home}, {"KEY_END", Key::End}, {"KEY_PPAGE", Key::PageUp}, {"KEY_NPAGE", Key::PageDown},
    {"KEY_IC", Key::Insert}, {"KEY_DC", Key::Delete}, {"KEY_BACKSPACE", Key::Backspace}, {"KEY_ENTER", Key::Enter},
    {"KEY_BTAB", Key::BackTab}, {"KEY_A1", Key::Home}, {"KEY_C1", Key::End}, {"KEY_A3", Key::PageUp},
    {"KEY_C3", Key::PageDown},
};

constexpr NamedKey shiftedKeys[] = {
    {"KEY_SR", Key::Up}, {"KEY_SF", Key::Down}, {"KEY_SLEFT", Key::Left}, {"KEY_SRIGHT", Key::Right},
    {"KEY_SHOME", Key::Home}, {"KEY_SEND", Key::End}, {"KEY_SPREVIOUS", Key::PageUp}, {"KEY_SNEXT", Key::PageDown},
    {"KEY_SIC", Key::Insert}, {"KEY_SDC", Key::Delete},
};

constexpr NamedKey extendedKeys[] = {
    {"kUP", Key::Up}, {"kDN", Key::Down}, {"kLFT", Key::Left}, {"kRIT", Key::Right}, {"kHOM", Key::Home},
    {"kEND", Key::End}, {"kPRV", Key::PageUp}, {"kNXT", Key::PageDown}, {"kIC", Key::Insert}, {"kDC", Key::Delete},
};

// The xterm modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
uint8_t modifiersOfParameter(int parameter)
{
    int bits = parameter - 1;
    return uint8_t((bits & 1 ? Shift : 0) | (bits & 2 ? Alt : 0) | (bits & 4 ? Ctrl : 0));
}

bool functionKey(std::string_view name, InputEvent& event)
{
    if (!name.starts_with("KEY_F(") || !name.ends_with(")"))
        return false;
    int number = 0;
    std::string_view digits = name.substr(6, name.size() - 7);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc() || number < 1 ||
        number > 60)
        return false;
    static constexpr uint8_t groups[] = {NoModifier, Shift, Ctrl, Ctrl | Shift, Alt};
    event.key = Key(int(Key::F1) + (number - 1) % 12);
    event.modifiers = groups[(number - 1) / 12];
    return true;
}

} // namespace

bool keyFromName(std::string_view name, InputEvent& event)
{
    event = InputEvent{};
    for (const NamedKey& plain : plainKeys)
        if (name == plain.name) {
            event.key = plain.key;
            return true;
        }
    for (const NamedKey& shifted : shiftedKeys)
        if (name == shifted.name) {
            event.key = shifted.key;
            event.modifiers = Shift;
            return true;
        }
    for (const NamedKey& extended : extendedKeys)
        if (name.starts_with(extended.name)) {
            std::string_view rest = name.substr(extended.name.size());
            // Without a digit the key is shifted; with one the digit says how.
            if (rest.size() > 1 || (rest.size() == 1 && (rest[0] < '2' || rest[0] > '8')))
                continue;
            event.key = extended.key;
            event.modifiers = rest.empty() ? uint8_t(Shift) : modifiersOfParameter(rest[0] - '0');
            return true;
        }
    return functionKey(name, event);
}

bool keyFromCharacter(char32_t character, InputEvent& event)
{
    event = InputEvent{};
    switch (character) {
    case '\r':
    case '\n':
        event.key = Key::Enter;
        return true;
    case '\t':
        event.key = Key::Tab;
        return true;
    case 27:
        event.key = Key::Escape;
        return true;
    case 8:
    case 127:
        event.key = Key::Backspace;
        return true;
    case ' ':
        event.key = Key::Space;
        return true;
    default:
        break;
    }
    if (character >= 1 && character <= 26) {
        event.character = static_cast<unsigned char>('a' + character - 1);
        event.modifiers = Ctrl;
        return true;
    }
    int byte = character < 0x20 ? -1 : cp437FromUnicode(character);
    if (byte < 0)
        return false;
    event.character = static_cast<unsigned char>(byte);
    return true;
}

std::vector<KeySequence> fallbackKeySequences()
{
    std::vector<KeySequence> sequences = {
        {"\x1b[1~", "KEY_HOME"}, {"\x1b[4~", "KEY_END"}, {"\x1b[7~", "KEY_HOME"}, {"\x1b[8~", "KEY_END"},
        {"\x1b[H", "KEY_HOME"},  {"\x1b[F", "KEY_END"},  {"\x1bOH", "KEY_HOME"},  {"\x1bOF", "KEY_END"},
        {"\x1b[Z", "KEY_BTAB"},
    };
    struct Final {
        const char* form; // %d: the modifier parameter
        const char* name;
    };
    const Final arrows[] = {{"\x1b[1;%dA", "kUP"}, {"\x1b[1;%dB", "kDN"}, {"\x1b[1;%dC", "kRIT"}, {"\x1b[1;%dD", "kLFT"},
                            {"\x1b[1;%dH", "kHOM"}, {"\x1b[1;%dF", "kEND"}, {"\x1b[2;%d~", "kIC"}, {"\x1b[3;%d~", "kDC"},
                            {"\x1b[5;%d~", "kPRV"}, {"\x1b[6;%d~", "kNXT"}};
    for (int parameter = 2; parameter <= 8; ++parameter)
        for (const Final& arrow : arrows) {
            char sequence[16];
            std::snprintf(sequence, sizeof sequence, arrow.form, parameter);
            sequences.push_back({sequence, std::string(arrow.name) + char('0' + parameter)});
        }
    // F1 to F4 end in P to S, F5 to F12 in a number and '~'.
    const char* functionForms[] = {"\x1b[1;%dP", "\x1b[1;%dQ", "\x1b[1;%dR", "\x1b[1;%dS", "\x1b[15;%d~", "\x1b[17;%d~",
                                   "\x1b[18;%d~", "\x1b[19;%d~", "\x1b[20;%d~", "\x1b[21;%d~", "\x1b[23;%d~", "\x1b[24;%d~"};
    // Shift, Ctrl, Ctrl+Shift and Alt, as the numbering of keyFromName.
    const int groups[] = {2, 5, 6, 3};
    for (int group = 0; group < 4; ++group)
        for (int key = 0; key < 12; ++key) {
            char sequence[16];
            std::snprintf(sequence, sizeof sequence, functionForms[key], groups[group]);
            sequences.push_back({sequence, "KEY_F(" + std::to_string(12 * (group + 1) + key + 1) + ")"});
        }
    return sequences;
}
