#pragma once

#include "platform/screen/InputEvent.h"

#include <string_view>
#include <vector>

// What the terminal's keys mean. Keys the terminal description knows are
// known by the names it gives them ("KEY_F(19)", "kRIT5"), never by their
// numbers, which differ between descriptions. Sequences a description
// lacks are read as xterm and the kitty keyboard protocol write them.

// The key a name stands for; false for names that are no key of ours.
// `sequence` is what the description sends for the key: a function key
// above F12 is the key and the modifiers its sequence says (xterm's CSI
// 15;2~ is Shift+F5); a VT220 F13 to F20 (CSI 25~ to CSI 34~) is Shift+F3
// to Shift+F10, as on the Linux console and rxvt, whose Shift+F1 and
// Shift+F2 are F11 and F12; without a sequence xterm's numbering holds
// (F13 to F24 Shift+F1 to F12, then Ctrl, Ctrl+Shift and Alt in steps of
// twelve). Keypad keys give their characters.
bool keyFromName(std::string_view name, std::string_view sequence, InputEvent& event);

// A character the terminal sent: Enter, Tab, Backspace and Escape, Ctrl
// with a letter, or a character of code page 437 (false when 437 has none).
bool keyFromCharacter(char32_t character, InputEvent& event);

// A control sequence after its ESC: CSI ('[') with an optional private
// marker, numeric parameters and a final character, or SS3 ('O') with one
// character.
struct EscapeSequence {
    char introducer = 0;
    char marker = 0;
    std::vector<int> parameters; // a missing one is 0
    char final = 0;
};

// Splits a sequence without its ESC ("[1;5C", "OM"); false for anything
// else. Sub-parameters after ':' are left out.
bool parseEscapeSequence(std::string_view text, EscapeSequence& sequence);

// The key of a sequence: xterm's cursor, editing and function keys with
// their modifiers (CSI 1;5C, CSI 15;2~), the keypad in application mode
// (SS3 k is '+'), xterm's modifyOtherKeys (CSI 27;5;109~ is Ctrl+M) and the
// kitty keyboard protocol (CSI 109;5u).
bool keyFromSequence(const EscapeSequence& sequence, InputEvent& event);

// Answers the terminal gives to the questions the device asks at start.
enum class TerminalReply { None, KittyKeyboard, DeviceAttributes };
TerminalReply replyOf(const EscapeSequence& sequence);

// Ctrl+C, however the terminal sent it, asks the program to close.
bool isInterrupt(const InputEvent& event);
// Ctrl+Z, however the terminal sent it, stops the program as the shell's
// job control does (the terminal's raw mode makes no SIGTSTP of it).
bool isSuspend(const InputEvent& event);
