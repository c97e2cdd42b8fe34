/*
 * Draws a grid of text rows in a Presentation Manager child window that stores no text itself.
 * Creation hands the object to the window through WM_CREATE, where onCreate stores it in the
 * window words and makes the presentation space that later drawing uses. Font and size changes
 * both end in recomputeMetrics, which derives the row count and cell sizes that drawing, hit
 * testing and scrolling rely on. Coordinates are pixels with y growing upwards, so row 0 has the
 * largest y. A scroll may leave a strip to be repainted; scrollPending then stays set until paint
 * has run.
 */
#include "ui/TextWindow.h"

#include "base/StringHelpers.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/Win.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

std::atomic<bool> registered{false};

// The text window's own message: choose a font (mp1: the FontChoice).
constexpr ULONG selectFontMessage = WM_USER;

constexpr LONG fattrsLength = sizeof(FATTRS);
constexpr LONG metricsLength = sizeof(FONTMETRICS);

SWP positionOf(HWND window)
{
    SWP position{};
    WinQueryWindowPos(window, &position);
    return position;
}

} // namespace

TextWindow::TextWindow(HAB anchorBlock, HWND parent, HWND owner, PFNWP procedure, LONG topMargin, LONG bottomMargin,
                       LONG leftMargin, LONG rightMargin, LONG lineSpacing)
    : parent(parent), owner(owner), anchorBlock(anchorBlock), style(WS_VISIBLE), lineSpacing(lineSpacing),
      topMargin(topMargin), bottomMargin(bottomMargin), leftMargin(leftMargin), rightMargin(rightMargin)
{
    // The class is registered once, so the procedure given by the first successful construction
    // serves later windows too. The 4 extra bytes hold the object pointer that windowProcedure
    // reads at index 0.
    if (!registered && WinRegisterClass(anchorBlock, "TextWindow", procedure, CS_SIZEREDRAW, 4))
        registered = true;
}

bool TextWindow::classRegistered()
{
    return registered;
}

bool TextWindow::create(ULONG id)
{
    // The size starts at zero because onCreate sets it from the parent. WinCreateWindow passes
    // `this` on as mp1 of WM_CREATE.
    window = WinCreateWindow(parent, "TextWindow", "", style, 0, 0, 0, 0, owner, HWND_TOP, id, this, nullptr);
    return window != NULLHANDLE;
}

MRESULT TextWindow::windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_CREATE:
        static_cast<TextWindow*>(PVOIDFROMMP(mp1))->onCreate(window);
        return 0;
    case WM_SIZE:
        if (auto* self = static_cast<TextWindow*>(WinQueryWindowPtr(window, 0)))
            self->recomputeMetrics();
        return 0;
    case WM_DESTROY:
        if (auto* self = static_cast<TextWindow*>(WinQueryWindowPtr(window, 0)))
            GpiDestroyPS(self->presentationSpace);
        return 0;
    case selectFontMessage:
        if (auto* self = static_cast<TextWindow*>(WinQueryWindowPtr(window, 0)))
            return self->selectFontHere(*static_cast<const FontChoice*>(PVOIDFROMMP(mp1)));
        return FALSE;
    default:
        return WinDefWindowProc(window, message, mp1, mp2);
    }
}

// Runs inside WinCreateWindow, before the member `window` is assigned, so it must use the handle
// in `created`.
void TextWindow::onCreate(HWND created)
{
    WinSetWindowPtr(created, 0, this);
    SWP parentPosition = positionOf(parent);
    WinSetWindowPos(created, HWND_TOP, 0, 0, parentPosition.cx, parentPosition.cy, SWP_SIZE);
    deviceContext = WinOpenWindowDC(created);
    SIZEL pageSize{0, 0};
    presentationSpace = GpiCreatePS(anchorBlock, deviceContext, &pageSize, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    // With overpaint, characters fill their own background, so redrawing a row covers the old text
    // beneath it.
    GpiSetBackMix(presentationSpace, BM_OVERPAINT);
}

void TextWindow::recomputeMetrics()
{
    FONTMETRICS metrics;
    if (!GpiQueryFontMetrics(presentationSpace, metricsLength, &metrics))
        return;
    cellHeight = metrics.lMaxBaselineExt;
    charWidth = metrics.lAveCharWidth;
    descender = metrics.lMaxDescender;
    LONG available = height();
    // Also keeps a zero pitch, as before the first font query, out of the division. With height
    // 400, margins 10 and 30 and pitch 18, rows is (400 - 10 - 30) / 18 = 20.
    if (topMargin + bottomMargin > available || pitch() <= 0)
        rows = 0;
    else
        rows = uint32_t((available - topMargin - bottomMargin) / pitch());
}

// A font asked for, and which of the installed ones are candidates.
struct TextWindow::FontChoice {
    const char* faceName;
    LONG cellHeight;
    // Zero accepts any width; otherwise it must equal the font's largest character increment.
    LONG width;
    USHORT codePage;
    bool fixedOnly;

    bool fits(const FONTMETRICS& font) const
    {
        return compareNoCase(font.szFacename, faceName) == 0 && font.lMaxBaselineExt == cellHeight &&
               (width == 0 || font.lMaxCharInc == width) && (!fixedOnly || (font.fsType & FM_TYPE_FIXED));
    }
};

bool TextWindow::selectFont(const char* faceName, LONG height, LONG width, USHORT codePage, bool fixedOnly)
{
    FontChoice choice{faceName, height, width, codePage, fixedOnly};
    // The choice can live on this stack because WinSendMsg returns after the window has handled
    // the message.
    return WinSendMsg(window, selectFontMessage, MPFROMP(&choice), 0) != FALSE;
}

// Tries the fitting public fonts in turn until one gives an exact match. Without a match the
// default font is selected and false returned; the metrics are recomputed either way, since the
// grid must follow the font now in use.
bool TextWindow::selectFontHere(const FontChoice& choice)
{
    LONG count = 0;
    // Asking for zero fonts returns how many there are, which sizes the array for the second
    // query.
    LONG available = GpiQueryFonts(presentationSpace, QF_PUBLIC, nullptr, &count, metricsLength, nullptr);
    FONTMETRICS* fonts = new (std::nothrow) FONTMETRICS[size_t(available > 0 ? available : 0)];
    if (!fonts)
        return false;
    count = available;
    GpiQueryFonts(presentationSpace, QF_PUBLIC, nullptr, &count, metricsLength, fonts);
    for (LONG i = 0; i < count; ++i) {
        if (!choice.fits(fonts[i]))
            continue;
        FATTRS attributes{};
        attributes.usRecordLength = fattrsLength;
        // The match number names this very font, so GpiCreateLogFont need not choose a near one by
        // its attributes.
        attributes.lMatch = fonts[i].lMatch;
        copyBounded(attributes.szFacename, choice.faceName, FACESIZE - 1);
        attributes.usCodePage = choice.codePage;
        if (GpiCreateLogFont(presentationSpace, nullptr, 1, &attributes) == FONT_MATCH) {
            GpiSetCharSet(presentationSpace, 1);
            recomputeMetrics();
            delete[] fonts;
            return true;
        }
    }
    GpiSetCharSet(presentationSpace, LCID_DEFAULT);
    recomputeMetrics();
    delete[] fonts;
    return false;
}

LONG TextWindow::height() const
{
    return positionOf(window).cy;
}

LONG TextWindow::width() const
{
    return positionOf(window).cx;
}

LONG TextWindow::baseline(ULONG row) const
{
    // With height 400, topMargin 10, cellHeight 16, descender 4 and pitch 18, row 0 has its
    // baseline at 378 and row 1 at 360.
    return height() - topMargin - LONG(row) * pitch() - cellHeight + descender;
}

void TextWindow::paint(const std::function<void()>& drawRows)
{
    RECTL update;
    HPS space = WinBeginPaint(parent, presentationSpace, &update);
    clear();
    drawRows();
    WinEndPaint(space);
    scrollPending = 0;
}

void TextWindow::resize(LONG width, LONG height)
{
    WinSetWindowPos(window, HWND_TOP, 0, 0, width, height, SWP_SIZE);
}

void TextWindow::clear()
{
    RECTL whole{0, 0, width(), height()};
    WinFillRect(presentationSpace, &whole, CLR_WHITE);
    // Resets the colour a previously drawn row may have left, so the separator line is drawn in
    // the default one.
    GpiSetColor(presentationSpace, CLR_DEFAULT);
    POINTL from{leftMargin, bottomMargin - 1};
    POINTL to{whole.xRight - rightMargin, bottomMargin - 1};
    GpiMove(presentationSpace, &from);
    GpiLine(presentationSpace, &to);
}

void TextWindow::drawText(ULONG column, ULONG row, const char* text)
{
    if (row >= rows)
        return;
    POINTL at{leftMargin + LONG(column) * charWidth, baseline(row)};
    GpiCharStringAt(presentationSpace, &at, LONG(std::strlen(text)), text);
}

void TextWindow::drawStatus(const char* text, ULONG column)
{
    // The strip's top stays below the separator, which lies at bottomMargin - 1.
    RECTL strip{leftMargin, 0, width() - rightMargin, bottomMargin - 2};
    WinInvalidateRect(parent, &strip, FALSE);
    POINTL at{leftMargin + LONG(column) * charWidth, descender + 2};
    GpiCharStringAt(presentationSpace, &at, LONG(std::strlen(text)), text);
}

LONG TextWindow::rowAt(LONG, LONG y) const
{
    LONG windowHeight = height();
    if (pitch() <= 0 || y < bottomMargin || y > windowHeight - topMargin)
        return -1;
    LONG row = (windowHeight - topMargin - y) / pitch();
    // Height that does not fill a whole row leaves a gap under the last one; a point there gives
    // -1 too.
    return row < LONG(rows) ? row : -1;
}

bool TextWindow::frameBottomOnScreen() const
{
    return positionOf(WinQueryWindow(parent, QW_PARENT)).y >= 0;
}

bool TextWindow::frameTopOnScreen() const
{
    SWP frame = positionOf(WinQueryWindow(parent, QW_PARENT));
    return frame.y + frame.cy <= WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
}

void TextWindow::scrollRows(ULONG firstRow, LONG dy, bool stripOnScreen)
{
    LONG top = height() - topMargin;
    // The area doubles as the clip rectangle, so rows above firstRow and the margins stay still.
    // With top 390, pitch 18 and firstRow 5, it ends at y 300.
    RECTL area{leftMargin, top - LONG(rows) * pitch(), width(), top - LONG(firstRow) * pitch()};
    RECTL uncovered;
    WinScrollWindow(window, 0, dy, &area, &area, NULLHANDLE, &uncovered, 0);
    if (stripOnScreen) {
        WinFillRect(presentationSpace, &uncovered, CLR_WHITE);
    } else {
        // The strip cannot be filled directly while the frame's edge is off the screen, so it is
        // left to the owner's WM_PAINT.
        scrollPending = 1;
        WinInvalidateRect(parent, &uncovered, FALSE);
    }
}

void TextWindow::scrollContentUp()
{
    scrollRows(0, pitch(), frameBottomOnScreen());
}

void TextWindow::scrollContentDown()
{
    scrollRows(0, -pitch(), frameTopOnScreen());
}

void TextWindow::scrollContentUpFrom(ULONG firstRow)
{
    scrollRows(firstRow, pitch(), frameBottomOnScreen());
}
