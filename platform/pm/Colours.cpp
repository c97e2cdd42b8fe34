/*
 * Maps PM colour indexes onto the sixteen device colours in one switch, where CLR_DEFAULT alone
 * depends on asBackground.
 */
#include "platform/pm/Colours.h"

DeviceColour deviceColour(LONG colour, bool asBackground)
{
    switch (colour) {
    case CLR_DEFAULT:
        return asBackground ? White : Black;
    case CLR_WHITE:
    case CLR_BACKGROUND:
        return White;
    // Plain PM colours take the Light device shades and the dark ones the unprefixed: CLR_BLUE
    // gives LightBlue, CLR_DARKBLUE gives Blue.
    case CLR_BLUE:
        return LightBlue;
    case CLR_RED:
        return LightRed;
    case CLR_PINK:
        return LightMagenta;
    case CLR_GREEN:
        return LightGreen;
    case CLR_CYAN:
        return LightCyan;
    case CLR_YELLOW:
        return Yellow;
    case CLR_DARKGRAY:
        return DarkGray;
    case CLR_DARKBLUE:
        return Blue;
    case CLR_DARKRED:
        return Red;
    case CLR_DARKPINK:
        return Magenta;
    case CLR_DARKGREEN:
        return Green;
    case CLR_DARKCYAN:
        return Cyan;
    case CLR_BROWN:
        return Brown;
    case CLR_PALEGRAY:
        return LightGray;
    // Any index not listed above also ends here.
    default: // CLR_BLACK, CLR_NEUTRAL
        return Black;
    }
}
