#pragma once

#include "platform/screen/CellGrid.h"

#include <string>
#include <string_view>

// What the terminal is sent besides the cells themselves.

// The ANSI colour number (0 to 15) of a device colour: the PC orders its
// colours blue, green, cyan, red; ANSI red, green, yellow, blue.
int ansiColourOf(DeviceColour colour);

// Copies code page 437 text to the terminal's clipboard: OSC 52 with the
// text in UTF-8 and base 64. Works over SSH and in tmux (set-clipboard).
std::string clipboardSequence(std::string_view cp437Text);

// Sent on start and on every way out: drag reports of the mouse on and off.
inline constexpr const char* mouseDragOn = "\x1b[?1002h";
inline constexpr const char* mouseDragOff = "\x1b[?1002l";

// Asks whether the terminal has the kitty keyboard protocol, then for its
// attributes, which every terminal answers: an answer to the second without
// one to the first says it has not.
inline constexpr const char* keyboardQuestions = "\x1b[?u\x1b[c";
// The kitty protocol's level that tells Ctrl+M from Enter, pushed and
// popped; xterm's modifyOtherKeys, where the kitty protocol is missing
// (terminals that lack it too ignore it).
inline constexpr const char* kittyKeysOn = "\x1b[>1u";
inline constexpr const char* kittyKeysOff = "\x1b[<u";
inline constexpr const char* otherKeysOn = "\x1b[>4;2m";
inline constexpr const char* otherKeysOff = "\x1b[>4m";
