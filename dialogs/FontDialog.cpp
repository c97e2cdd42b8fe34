/*
 * Lets the user pick a fixed-pitch upright font and a code page. runFontDialog holds a FontTables
 * on its stack and passes it as the dialog's entry; fill loads the fonts and code pages into it
 * and into the list boxes, and accept looks up the selected lines there. accept writes the choice
 * to the tables and to the configuration. Line numbers serve as indexes, so the list boxes must
 * keep the order of insertion.
 */
#include "dialogs/FontDialog.h"

#include "config/Configuration.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "platform/pm/Controls.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/Win.h"
#include "resources/dialogs/DialogIds.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

std::string faceNameOf(const FONTMETRICS& font)
{
    return std::string(font.szFacename, strnlen(font.szFacename, sizeof font.szFacename));
}

constexpr LONG metricsLength = sizeof(FONTMETRICS);
constexpr ULONG mostCodePages = 64;

// What the dialog works on while it is open: the fonts the system has,
// which of them are listed, and the code pages.
struct FontTables {
    HPS space;
    FONTMETRICS current{};
    std::unique_ptr<FONTMETRICS[]> fonts;
    std::unique_ptr<LONG[]> listed; // line of the list box -> index into fonts
    LONG listedCount = 0;
    ULONG codePages[mostCodePages] = {};
    ULONG codePageCount = 0;
    FontChoice chosen;
    // Tells an OK with a font selected from an OK without one, which DID_OK alone does not.
    bool chose = false;
};

FontTables& tablesOf(const DialogParams& params)
{
    return *params.entryAs<FontTables>();
}

bool sameFont(const FONTMETRICS& a, const FONTMETRICS& b)
{
    return std::strcmp(a.szFacename, b.szFacename) == 0 && a.lMaxBaselineExt == b.lMaxBaselineExt;
}

// Fixed-pitch and upright, and not one listed already under its face name
// and height.
bool offered(const FontTables& tables, LONG index)
{
    const FONTMETRICS& font = tables.fonts[index];
    if (!(font.fsType & FM_TYPE_FIXED) || font.sCharSlope != 0)
        return false;
    // listedCount grows while queryFonts goes through the fonts, so the first of several equal
    // fonts is kept and the later ones are dropped.
    for (LONG line = 0; line < tables.listedCount; ++line)
        if (sameFont(tables.fonts[tables.listed[line]], font))
            return false;
    return true;
}

// False when a table could not be had.
bool queryFonts(FontTables& tables)
{
    GpiQueryFontMetrics(tables.space, metricsLength, &tables.current);
    LONG count = 0;
    // With a count of 0 no metrics are returned, and the result is the number of fonts left out,
    // that is, of all public ones.
    count = GpiQueryFonts(tables.space, QF_PUBLIC, nullptr, &count, metricsLength, nullptr);
    count = count > 0 ? count : 0;
    // One element more than counted, so that the arrays are not of length zero when there is no
    // font or the query failed.
    tables.fonts.reset(new (std::nothrow) FONTMETRICS[size_t(count) + 1]);
    tables.listed.reset(new (std::nothrow) LONG[size_t(count) + 1]);
    if (!tables.fonts || !tables.listed)
        return false;
    GpiQueryFonts(tables.space, QF_PUBLIC, nullptr, &count, metricsLength, tables.fonts.get());
    for (LONG index = 0; index < count; ++index)
        if (offered(tables, index))
            tables.listed[tables.listedCount++] = index;
    return true;
}

void listFonts(HWND dialog, const FontTables& tables)
{
    for (LONG line = 0; line < tables.listedCount; ++line) {
        const FONTMETRICS& font = tables.fonts[tables.listed[line]];
        std::string text = std::string(font.szFacename) + " " + std::to_string(font.lEmHeight) + "x" +
                           std::to_string(font.lEmInc);
        appendItem(dialog, fontsListBox, text.c_str());
        // Face name and height decide what is listed, but the width must match as well before a
        // line is selected. Without a match the list opens with no selection made here.
        if (sameFont(font, tables.current) && font.lMaxCharInc == tables.current.lMaxCharInc)
            selectItem(dialog, fontsListBox, SHORT(line));
    }
}

void listCodePages(HWND dialog, FontTables& tables)
{
    // The cap keeps the loop below within codePages, whatever count is reported.
    tables.codePageCount = std::min(WinQueryCpList(NULLHANDLE, mostCodePages, tables.codePages), mostCodePages);
    SHORT selected = 0;
    for (ULONG line = 0; line < tables.codePageCount; ++line) {
        appendItem(dialog, codePagesListBox, std::to_string(tables.codePages[line]).c_str());
        if (tables.codePages[line] == tables.current.usCodePage)
            selected = SHORT(line);
    }
    if (tables.codePageCount > 0)
        selectItem(dialog, codePagesListBox, selected);
}

void fill(HWND dialog, DialogParams& params)
{
    FontTables& tables = tablesOf(params);
    if (!queryFonts(tables)) {
        WinDismissDlg(dialog, DID_CANCEL);
        return;
    }
    listFonts(dialog, tables);
    listCodePages(dialog, tables);
}

bool accept(HWND dialog, DialogParams& params)
{
    FontTables& tables = tablesOf(params);
    SHORT line = selectedItem(dialog, fontsListBox);
    // OK without a font closes the dialog and leaves the configuration untouched; `chose` stays
    // false.
    if (line == LIT_NONE)
        return true;
    const FONTMETRICS& font = tables.fonts[tables.listed[line]];
    SHORT codePage = selectedItem(dialog, codePagesListBox);
    tables.chosen.faceName = faceNameOf(font);
    tables.chosen.cellHeight = font.lMaxBaselineExt;
    tables.chosen.width = font.lMaxCharInc;
    // LIT_NONE must not be used as an index; without a selected code page, 0 is stored.
    tables.chosen.codePage = codePage == LIT_NONE ? 0 : USHORT(tables.codePages[codePage]);
    tables.chose = true;
    Configuration& config = configurationOf(params);
    config.fontFace = faceNameOf(font);
    config.fontHeight = font.lMaxBaselineExt;
    config.fontCodePage = tables.chosen.codePage;
    config.modified = 1;
    return true;
}

// Enter or a double click on a font or a code page takes the choice, as OK.
void control(HWND dialog, DialogParams&, USHORT id, USHORT code)
{
    if ((id == fontsListBox || id == codePagesListBox) && code == LN_ENTER)
        pressButtonLater(dialog, DID_OK);
}

const SettingsDialog behaviour{fill, accept, nullptr, control};

} // namespace

bool runFontDialog(HWND owner, Configuration& config, HPS space, FontChoice& chosen)
{
    FontTables tables;
    tables.space = space;
    // `chosen` is written only on success, so after a cancel the caller still has its previous
    // value.
    if (runConfigurationDialog(fontDialog, settingsProcedure<behaviour>, owner, config, &tables) != DID_OK ||
        !tables.chose)
        return false;
    chosen = tables.chosen;
    return true;
}
