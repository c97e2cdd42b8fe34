/*
 * Unpacks the two kinds of font record into TextWindow::selectFont; neither call asks for
 * fixed-pitch fonts only, and the settings' font passes width 0.
 */
#include "ui/TextFonts.h"

#include "config/Configuration.h"
#include "config/FontChoice.h"
#include "ui/TextWindow.h"

bool selectConfiguredFont(TextWindow& text, const ConfigurationValues& settings)
{
    return text.selectFont(settings.fontFace.c_str(), settings.fontHeight, 0, USHORT(settings.fontCodePage), false);
}

bool selectChosenFont(TextWindow& text, const FontChoice& font)
{
    return text.selectFont(font.faceName.c_str(), font.cellHeight, font.width, font.codePage, false);
}
