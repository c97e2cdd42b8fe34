#pragma once

#include "config/FontChoice.h"
#include "platform/pm/PmTypes.h"

class Configuration;

// 7012 "Font Auswahl": the fixed-pitch upright fonts of the presentation
// space `space` (the main window's text) and the code pages of the system.
// True after OK with a font selected: `chosen` holds it, and the
// configuration's font face, height and code page follow it and `modified`
// is set. The caller applies the font to the windows.
bool runFontDialog(HWND owner, Configuration& config, HPS space, FontChoice& chosen);
