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
