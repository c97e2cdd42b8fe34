#pragma once

class TextWindow;
struct ConfigurationValues;
struct FontChoice;

// The two ways a list window's text gets its font: the one the settings
// name when the window opens, and the one chosen in the font dialog later.
// False when no font of the system fits.
bool selectConfiguredFont(TextWindow& text, const ConfigurationValues& settings);
bool selectChosenFont(TextWindow& text, const FontChoice& font);
