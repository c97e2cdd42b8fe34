/*
 * Turns what the terminal sends for one key press into an InputEvent. A key comes in as a name, a
 * character or a parsed escape sequence, and each route starts by clearing the event, so what it
 * holds after a false answer means nothing. The routes share their work: a function key's name may
 * be settled by its sequence, and sequences that carry a character code end in keyFromCharacter.
 * Nothing is kept between calls.
 */
#include "platform/screen/TerminalKeys.h"

#include "platform/screen/CodePage.h"

#include <algorithm>
#include <charconv>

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
    {"KEY_BTAB", Key::BackTab},
};

constexpr NamedKey shiftedKeys[] = {
    {"KEY_SR", Key::Up}, {"KEY_SF", Key::Down}, {"KEY_SLEFT", Key::Left}, {"KEY_SRIGHT", Key::Right},
    {"KEY_SHOME", Key::Home}, {"KEY_SEND", Key::End}, {"KEY_SPREVIOUS", Key::PageUp}, {"KEY_SNEXT", Key::PageDown},
    {"KEY_SIC", Key::Insert}, {"KEY_SDC", Key::Delete},
};

// These match as prefixes: a digit from 2 to 8 may follow, and none of them is the beginning of
// another.
constexpr NamedKey extendedKeys[] = {
    {"kUP", Key::Up}, {"kDN", Key::Down}, {"kLFT", Key::Left}, {"kRIT", Key::Right}, {"kHOM", Key::Home},
    {"kEND", Key::End}, {"kPRV", Key::PageUp}, {"kNXT", Key::PageDown}, {"kIC", Key::Insert}, {"kDC", Key::Delete},
};

struct KeypadKey {
    std::string_view name;
    char character;
};

// The keypad in application mode, as the descriptions name its keys.
constexpr KeypadKey keypadKeys[] = {
    {"KEY_A1", '7'}, {"ka2", '8'},   {"KEY_A3", '9'}, {"kb1", '4'},   {"KEY_B2", '5'}, {"kb3", '6'},
    {"KEY_C1", '1'}, {"kc2", '2'},   {"KEY_C3", '3'}, {"kpZRO", '0'}, {"kpDOT", '.'},  {"kpCMA", ','},
    {"kpADD", '+'},  {"kpSUB", '-'}, {"kpMUL", '*'},  {"kpDIV", '/'},
};

// The xterm modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4; the kitty
// protocol adds bits for keys we do not know (Super, Caps Lock, ...).
uint8_t modifiersOfParameter(int parameter)
{
    // A missing parameter arrives as 0 and counts as 1, no modifier. 6 leaves 5, which is Shift
    // and Ctrl; 69 leaves 68, of which only the Ctrl bit is kept.
    int bits = std::max(parameter, 1) - 1;
    return uint8_t((bits & 1 ? Shift : 0) | (bits & 2 ? Alt : 0) | (bits & 4 ? Ctrl : 0));
}

// xterm's numbering of function keys by name.
bool numberedFunctionKey(int number, InputEvent& event)
{
    static constexpr uint8_t groups[] = {NoModifier, Shift, Ctrl, Ctrl | Shift, Alt};
    // Five groups of twelve make 60 the last number; 0 or less would index before the table.
    if (number < 1 || number > 60)
        return false;
    // 19 gives 18: remainder 6 is F7 and quotient 1 is Shift. This needs F1 to F12 to be
    // consecutive in Key.
    event.key = Key(int(Key::F1) + (number - 1) % 12);
    event.modifiers = groups[(number - 1) / 12];
    return true;
}

bool isFunctionKey(Key key)
{
    return key >= Key::F1 && key <= Key::F24;
}

bool functionKey(std::string_view name, std::string_view sequence, InputEvent& event)
{
    if (!name.starts_with("KEY_F(") || !name.ends_with(")"))
        return false;
    int number = 0;
    // "KEY_F(" takes six characters and the closing bracket one more, so the nine of KEY_F(19)
    // leave two digits. KEY_F() leaves none, and from_chars fails on it.
    std::string_view digits = name.substr(6, name.size() - 7);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
        return false;
    EscapeSequence parsed;
    // Up to 12 the number is the key itself. Above that the sequence decides if it yields a
    // function key, and the numbering only when it does not.
    if (number > 12 && sequence.starts_with('\x1b') && parseEscapeSequence(sequence.substr(1), parsed) &&
        keyFromSequence(parsed, event) && isFunctionKey(event.key))
        return true;
    // The attempt above may have left a key or modifiers behind.
    event = InputEvent{};
    return numberedFunctionKey(number, event);
}

// The cursor keys and the keys ending in '~', by their final character or
// number.
Key cursorKeyOf(char final)
{
    // P to S are F1 to F4 both after SS3 and in a CSI with modifiers, so CSI 1;2P is Shift+F1.
    switch (final) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    default: return Key::None;
    }
}

bool tildeKey(int number, InputEvent& event)
{
    struct Numbered {
        int number;
        Key key;
    };
    static constexpr Numbered keys[] = {
        {1, Key::Home},    {2, Key::Insert}, {3, Key::Delete}, {4, Key::End},  {5, Key::PageUp}, {6, Key::PageDown},
        {7, Key::Home},    {8, Key::End},    {11, Key::F1},    {12, Key::F2},  {13, Key::F3},    {14, Key::F4},
        {15, Key::F5},     {17, Key::F6},    {18, Key::F7},    {19, Key::F8},  {20, Key::F9},    {21, Key::F10},
        {23, Key::F11},    {24, Key::F12},   {25, Key::F3},    {26, Key::F4},  {28, Key::F5},    {29, Key::F6},
        {31, Key::F7},     {32, Key::F8},    {33, Key::F9},    {34, Key::F10},
    };
    for (const Numbered& numbered : keys)
        if (numbered.number == number) {
            event.key = numbered.key;
            // A VT220's F13 to F20: Shift with F3 to F10.
            event.modifiers = number >= 25 ? Shift : NoModifier;
            return true;
        }
    return false;
}

// A key by the code the kitty protocol and modifyOtherKeys report: its
// Unicode, or one of kitty's numbers for the keypad.
bool keyOfCode(int code, InputEvent& event)
{
    constexpr int keypadZero = 57399;
    static constexpr std::string_view keypadCharacters = "0123456789./*-+\r=,";
    // 57413 is index 14, '+', and 57414 the carriage return that keyFromCharacter makes Enter.
    // Codes outside the range stay as they are.
    if (code >= keypadZero && code < keypadZero + int(keypadCharacters.size()))
        code = keypadCharacters[size_t(code - keypadZero)];
    return code > 0 && keyFromCharacter(char32_t(code), event);
}

bool controlSequenceKey(const EscapeSequence& sequence, InputEvent& event)
{
    auto parameter = [&](size_t index) { return index < sequence.parameters.size() ? sequence.parameters[index] : 0; };
    bool found;
    switch (sequence.final) {
    case 'u':
        found = keyOfCode(parameter(0), event);
        break;
    case '~':
        // modifyOtherKeys puts the character third: in CSI 27;5;109~ 109 is 'm' and 5 is Ctrl.
        // Other numbers name the key themselves.
        found = parameter(0) == 27 ? keyOfCode(parameter(2), event) : tildeKey(parameter(0), event);
        break;
    case 'Z':
        event.key = Key::BackTab;
        found = true;
        break;
    default:
        event.key = cursorKeyOf(sequence.final);
        found = event.key != Key::None;
    }
    // Comes after the switch because keyFromCharacter clears the event and tildeKey assigns the
    // modifiers. Adding rather than assigning keeps the Shift that tildeKey gives to 25 and above.
    event.modifiers |= modifiersOfParameter(parameter(1));
    return found;
}

// SS3: the keypad in application mode and the cursor keys.
bool keypadSequenceKey(char final, InputEvent& event)
{
    if (final == 'M')
        return keyFromCharacter('\r', event);
    if (final == 'X')
        return keyFromCharacter('=', event);
    // The sixteen letters line up with the sixteen characters: 'k' is index 1, '+', and 'p' is
    // index 6, '0'.
    if (final >= 'j' && final <= 'y')
        return keyFromCharacter(char32_t("*+,-./0123456789"[final - 'j']), event);
    event.key = cursorKeyOf(final);
    return event.key != Key::None;
}

} // namespace

bool keyFromName(std::string_view name, std::string_view sequence, InputEvent& event)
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
    for (const KeypadKey& keypad : keypadKeys)
        if (name == keypad.name) {
            event.character = static_cast<unsigned char>(keypad.character);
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
    return functionKey(name, sequence, event);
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
    // Byte 3 becomes 'c' with Ctrl, the form isInterrupt looks for.
    if (character >= 1 && character <= 26) {
        event.character = static_cast<unsigned char>('a' + character - 1);
        event.modifiers = Ctrl;
        return true;
    }
    // Only 0 and 28 to 31 are left below 0x20; they give no key and are not looked up.
    int byte = character < 0x20 ? -1 : cp437FromUnicode(character);
    if (byte < 0)
        return false;
    event.character = static_cast<unsigned char>(byte);
    return true;
}

bool parseEscapeSequence(std::string_view text, EscapeSequence& sequence)
{
    sequence = EscapeSequence{};
    if (text.size() == 2 && text[0] == 'O') {
        sequence.introducer = 'O';
        sequence.final = text[1];
        return true;
    }
    if (text.size() < 2 || text[0] != '[')
        return false;
    sequence.introducer = '[';
    size_t at = 1;
    if (std::string_view("?<=>").find(text[at]) != std::string_view::npos)
        sequence.marker = text[at++];
    bool inSubParameter = false;
    // There is at least one parameter from here on, so CSI A holds a single 0, and 1;;3 gives 1,
    // 0, 3.
    sequence.parameters.push_back(0);
    for (; at + 1 < text.size(); ++at) {
        char c = text[at];
        if (c == ';') {
            sequence.parameters.push_back(0);
            inSubParameter = false;
        } else if (c == ':') {
            // Digits are skipped until the next ';', so 97;5:1 gives 97 and 5.
            inSubParameter = true;
        } else if (c >= '0' && c <= '9') {
            if (!inSubParameter)
                sequence.parameters.back() = sequence.parameters.back() * 10 + (c - '0');
        } else {
            return false;
        }
    }
    sequence.final = text.back();
    // Rejects a sequence that is cut short: in "[1;5" the 5 stands where the final character
    // belongs.
    return sequence.final >= 0x40 && sequence.final <= 0x7E;
}

bool keyFromSequence(const EscapeSequence& sequence, InputEvent& event)
{
    event = InputEvent{};
    if (sequence.introducer == 'O')
        return keypadSequenceKey(sequence.final, event);
    // A private marker means a reply, not a key: CSI ?1u is for replyOf and must not be read as
    // character code 1.
    return sequence.introducer == '[' && !sequence.marker && controlSequenceKey(sequence, event);
}

TerminalReply replyOf(const EscapeSequence& sequence)
{
    if (sequence.introducer != '[' || sequence.marker != '?')
        return TerminalReply::None;
    if (sequence.final == 'u')
        return TerminalReply::KittyKeyboard;
    return sequence.final == 'c' ? TerminalReply::DeviceAttributes : TerminalReply::None;
}

namespace {

// The modifiers must be Ctrl alone, so Ctrl+Shift+C does not match. The letter is lower case, as
// keyFromCharacter makes it from byte 3; CSI 99;5u gives the same event.
bool isControlLetter(const InputEvent& event, char32_t letter)
{
    return event.kind == InputEvent::Kind::Key && event.key == Key::None && event.character == letter &&
           event.modifiers == Ctrl;
}

} // namespace

bool isInterrupt(const InputEvent& event)
{
    return isControlLetter(event, 'c');
}

bool isSuspend(const InputEvent& event)
{
    return isControlLetter(event, 'z');
}
