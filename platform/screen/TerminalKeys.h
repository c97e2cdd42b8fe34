#pragma once

#include "platform/screen/InputEvent.h"

#include <string>
#include <string_view>
#include <vector>

// What the terminal's keys mean. Keys are known by the names the terminal
// description gives them ("KEY_F(19)", "kRIT5"), never by their numbers,
// which differ between descriptions.

// The key a name stands for; false for names that are no key of ours.
// Modified function keys come as higher numbers: F13 to F24 are Shift+F1
// to F12, then Ctrl, Ctrl+Shift and Alt follow in steps of twelve.
bool keyFromName(std::string_view name, InputEvent& event);

// A character the terminal sent: Enter, Tab, Backspace and Escape, Ctrl
// with a letter, or a character of code page 437 (false when 437 has none).
bool keyFromCharacter(char32_t character, InputEvent& event);

// Byte 3: Ctrl+C, which ends the program.
inline constexpr char32_t interruptCharacter = 3;

// Escape sequences of the modified keys in the xterm form with their names,
// for terminal descriptions that lack them (under TERM=screen none is
// known, and some terminals send Home and End in another form).
struct KeySequence {
    std::string sequence;
    std::string name;
};
std::vector<KeySequence> fallbackKeySequences();
