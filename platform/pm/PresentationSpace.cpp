// Presentation spaces, device contexts, painting and the cell drawing of
// GPI, with the one font of the layer.

#include "platform/pm/PresentationSpace.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/Colours.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Gpi.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"
#include "platform/screen/CodePage.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <strings.h>

namespace {

// Holds the presentation spaces and draws through them. A drawing call turns its handle into a
// space, the space into its window and the window into a surface, which it gets only if the
// calling thread may draw there. Drawing on a surface stays unseen until it is published: at once
// for a thread without a queue, otherwise when publishDrawing runs at the end of a paint, on a
// release or in the message loop. tableLock guards the tables and counters, while each space's own
// lock guards its colours, fonts and position.
std::mutex tableLock;
std::map<HPS, std::shared_ptr<PresentationSpace>> spaces;
// At most one context per window; WinOpenWindowDC looks here before it makes a new one.
std::map<HDC, HWND> deviceContexts;
// Handles are counted up and not handed out again after a destroy, so a stale one finds nothing in
// the table.
HPS nextSpace = 1;
HDC nextContext = 1;

constexpr const char* fontFace = "System Monospaced";
constexpr ULONG codePages[] = {437, 850, 852, 866};

void markDirty()
{
    if (Desktop* desktop = currentDesktop())
        desktop->markDirty();
}

// The cells of a window the calling thread may draw into: no thread draws
// into a window of another thread's queue, whose own drawing would mix with
// it. A thread without a queue (a test, a helper) is not held to that.
std::shared_ptr<Window> ownWindow(HWND handle)
{
    std::shared_ptr<Window> window = windowManager().find(handle);
    const std::shared_ptr<MessageQueue>& own = pmThread().queue;
    return window && (!own || window->queue == own) ? window : nullptr;
}

// Null when the window is gone, belongs to another thread's queue or has no surface; the drawing
// calls turn that into their error result.
std::shared_ptr<Surface> surfaceToDrawOn(HWND handle)
{
    std::shared_ptr<Window> window = ownWindow(handle);
    return window ? window->surface : nullptr;
}

// What the calling thread drew and has not shown yet.
thread_local std::vector<std::shared_ptr<Surface>> unpublished;

// A thread with a queue shows its drawing when it is complete; one without
// shows it at once.
void drawn(const std::shared_ptr<Surface>& surface)
{
    if (!pmThread().queue) {
        if (surface->publish())
            markDirty();
    } else if (std::find(unpublished.begin(), unpublished.end(), surface) == unpublished.end()) {
        // A surface is listed once, however many calls draw on it. The shared pointer keeps it
        // alive until it is published, even if its window goes first.
        unpublished.push_back(surface);
    }
}

// A presentation space the calling thread may use: one of its own windows
// (the desktop's has no cells, but takes fonts and colours).
std::shared_ptr<PresentationSpace> usableSpace(HPS handle)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    return space && ownWindow(space->window) ? space : nullptr;
}

FONTMETRICS theFont(USHORT codePage)
{
    using namespace CellGeometry;
    // Starts zeroed, so copying at most FACESIZE - 1 characters leaves both names terminated, and
    // fields not set below read as 0.
    FONTMETRICS font{};
    std::strncpy(font.szFamilyname, fontFace, FACESIZE - 1);
    std::strncpy(font.szFacename, fontFace, FACESIZE - 1);
    font.usCodePage = codePage;
    font.lEmHeight = cellHeight;
    font.lXHeight = 5;
    // Ascender and descender add up to the cell height, which is also the distance between lines.
    font.lMaxAscender = cellHeight - descender;
    font.lMaxDescender = descender;
    font.lAveCharWidth = cellWidth;
    font.lMaxCharInc = cellWidth;
    font.lEmInc = cellWidth;
    font.lMaxBaselineExt = cellHeight;
    font.sNominalPointSize = 80;
    font.fsType = FM_TYPE_FIXED;
    font.lMatch = 1;
    return font;
}

// Changes a space's state under its lock.
template <class Change>
BOOL changeSpace(HPS handle, Change change)
{
    std::shared_ptr<PresentationSpace> space = usableSpace(handle);
    if (!space)
        return FALSE;
    // The change runs with the lock held, so it must not call anything that locks the same space
    // again.
    std::lock_guard<std::mutex> hold(space->lock);
    change(*space);
    return TRUE;
}

// Draws text at a point; the caller holds the space's lock.
LONG drawString(PresentationSpace& space, POINTL at, LONG length, const char* text)
{
    std::shared_ptr<Surface> surface = surfaceToDrawOn(space.window);
    // Null text is accepted only with length 0.
    if (!surface || length < 0 || (length > 0 && !text))
        return GPI_ERROR;
    DeviceColour background = deviceColour(space.backColour, true);
    // The current position moves to the x that drawText returns, so the next GpiCharString goes on
    // where this one ended. Without BM_OVERPAINT the background is passed as null.
    space.position.x = surface->drawText(at.x, at.y, std::string_view(text, size_t(length)), space.codePage(),
                                         deviceColour(space.colour, false),
                                         space.backMix == BM_OVERPAINT ? &background : nullptr);
    space.position.y = at.y;
    drawn(surface);
    return GPI_OK;
}

} // namespace

// Shows what the calling thread has drawn since the last call. The list is the thread's own, so it
// needs no lock, and the desktop is marked dirty once for all surfaces together.
void publishDrawing()
{
    bool changed = false;
    // The |= evaluates publish() for every surface; a short-circuiting || would stop publishing
    // after the first change.
    for (const std::shared_ptr<Surface>& surface : unpublished)
        changed |= surface->publish();
    unpublished.clear();
    if (changed)
        markDirty();
}

// Falls back to 437 both when the selected id has no font and when the font was stored with 0.
// With font 3 stored as 850 and charSet 3 the result is 850. The caller holds the space's lock.
USHORT PresentationSpace::codePage() const
{
    auto font = logicalFonts.find(charSet);
    USHORT page = font == logicalFonts.end() ? 0 : font->second;
    return page ? page : 437;
}

// The caller gets a share in the space, so it stays valid even if another thread destroys the
// handle meanwhile.
std::shared_ptr<PresentationSpace> findPresentationSpace(HPS handle)
{
    std::lock_guard<std::mutex> hold(tableLock);
    auto found = spaces.find(handle);
    return found == spaces.end() ? nullptr : found->second;
}

// The window is not checked here; that is up to the callers. `cached` decides who ends the space:
// WinReleasePS accepts only cached ones, and WinEndPaint destroys only those.
HPS createPresentationSpace(HWND window, bool cached)
{
    auto space = std::make_shared<PresentationSpace>();
    space->window = window;
    space->cached = cached;
    // The space is filled in before it enters the table, so no other thread can find it half set
    // up.
    std::lock_guard<std::mutex> hold(tableLock);
    HPS handle = nextSpace++;
    spaces[handle] = space;
    return handle;
}

void destroyPresentationSpace(HPS handle)
{
    std::lock_guard<std::mutex> hold(tableLock);
    spaces.erase(handle);
}

HDC WinOpenWindowDC(HWND window)
{
    if (!windowManager().find(window))
        return NULLHANDLE;
    std::lock_guard<std::mutex> hold(tableLock);
    for (auto& [context, owner] : deviceContexts)
        if (owner == window)
            return context;
    HDC context = nextContext++;
    deviceContexts[context] = window;
    return context;
}

// The size and the options are ignored; the space always gets the window the context was opened
// for.
HPS GpiCreatePS(HAB, HDC deviceContext, const SIZEL*, ULONG)
{
    // Copied out in a block of its own, because createPresentationSpace takes tableLock again and
    // would deadlock if it were still held.
    HWND window;
    {
        std::lock_guard<std::mutex> hold(tableLock);
        auto found = deviceContexts.find(deviceContext);
        if (found == deviceContexts.end())
            return NULLHANDLE;
        window = found->second;
    }
    return createPresentationSpace(window, false);
}

BOOL GpiDestroyPS(HPS handle)
{
    if (!findPresentationSpace(handle))
        return FALSE;
    destroyPresentationSpace(handle);
    return TRUE;
}

HPS WinGetPS(HWND window)
{
    return windowManager().find(window) ? createPresentationSpace(window, true) : NULLHANDLE;
}

// Refuses spaces made by GpiCreatePS. Giving a space back counts as the end of a drawing, so the
// result is shown here.
BOOL WinReleasePS(HPS handle)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    if (!space || !space->cached)
        return FALSE;
    destroyPresentationSpace(handle);
    publishDrawing();
    return TRUE;
}

// Uses the caller's space if one is given, otherwise makes a cached one that WinEndPaint destroys
// again.
HPS WinBeginPaint(HWND handle, HPS presentationSpace, RECTL* update)
{
    RECTL invalid{0, 0, 0, 0};
    {
        LockedWindow window(handle);
        if (!window)
            return NULLHANDLE;
        // Copied before beginPaint and under the same window lock, so the caller gets the area as
        // it stood when painting began. With nothing invalid the rectangle stays empty.
        if (window->hasInvalid)
            invalid = window->invalid;
        window->beginPaint();
    }
    HPS handleOut = presentationSpace ? presentationSpace : createPresentationSpace(handle, true);
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handleOut);
    if (!space)
        return NULLHANDLE;
    {
        std::lock_guard<std::mutex> hold(space->lock);
        // WinEndPaint receives only the space, and finds the window to finish through this field.
        space->painting = handle;
    }
    if (update)
        *update = invalid;
    return handleOut;
}

BOOL WinEndPaint(HPS handle)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    if (!space)
        return FALSE;
    HWND painted;
    {
        // Taken and cleared in one step, so a second WinEndPaint on a space that lives on does not
        // end the same paint twice. The space's lock is released before the window is locked.
        std::lock_guard<std::mutex> hold(space->lock);
        painted = space->painting;
        space->painting = NULLHANDLE;
    }
    {
        if (LockedWindow window(painted); window)
            window->endPaint();
    }
    // A space the caller brought along stays usable for the next paint.
    if (space->cached)
        destroyPresentationSpace(handle);
    publishDrawing();
    return TRUE;
}

BOOL WinInvalidateRect(HWND handle, const RECTL* rect, BOOL includeChildren)
{
    LockedWindow window(handle);
    if (!window)
        return FALSE;
    // Invalidating the desktop always takes the windows on it along, whatever the caller asked.
    windowManager().invalidate(*window, rect, includeChildren || handle == HWND_DESKTOP);
    return TRUE;
}

// The colour comes from the argument; the space's own colours are neither used nor changed.
BOOL WinFillRect(HPS handle, const RECTL* rect, LONG colour)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    if (!space || !rect)
        return FALSE;
    std::lock_guard<std::mutex> hold(space->lock);
    std::shared_ptr<Surface> surface = surfaceToDrawOn(space->window);
    if (!surface)
        return FALSE;
    surface->fill(*rect, deviceColour(colour, true));
    drawn(surface);
    return TRUE;
}

// `update` receives the strip left uncovered. The thread must be allowed to draw into the window,
// as for any other drawing.
LONG WinScrollWindow(HWND handle, LONG dx, LONG dy, const RECTL* scroll, const RECTL* clip, ULONG, RECTL* update,
                     ULONG flags)
{
    RECTL whole;
    if (!WinQueryWindowRect(handle, &whole))
        return GPI_ERROR;
    std::shared_ptr<Surface> surface = surfaceToDrawOn(handle);
    if (!surface)
        return GPI_ERROR;
    RECTL area = scroll ? *scroll : whole;
    RECTL limit = clip ? *clip : whole;
    // Only the part of the scroll area inside the clip moves: 0..100 wide clipped to 10..80 leaves
    // 10..80.
    area = {std::max(area.xLeft, limit.xLeft), std::max(area.yBottom, limit.yBottom),
            std::min(area.xRight, limit.xRight), std::min(area.yTop, limit.yTop)};
    surface->scroll(area, limit, dx, dy);
    drawn(surface);

    // The strip the content moved away from.
    RECTL uncovered = area;
    // y grows upwards, so a positive dy uncovers the bottom. In an area from 0 to 100, dy = 10
    // uncovers 0..10 and dy = -10 uncovers 90..100; dy = 150 is held to the whole area by the min.
    if (dy > 0)
        uncovered.yTop = std::min(area.yTop, area.yBottom + dy);
    else if (dy < 0)
        uncovered.yBottom = std::max(area.yBottom, area.yTop + dy);
    // The same sideways: in an area from 0 to 80, dx = 8 uncovers 0..8 and dx = -8 uncovers
    // 72..80.
    if (dx > 0)
        uncovered.xRight = std::min(area.xRight, area.xLeft + dx);
    else if (dx < 0)
        uncovered.xLeft = std::max(area.xLeft, area.xRight + dx);
    // Without this a scroll by nothing would report the whole area as uncovered.
    if (dx == 0 && dy == 0)
        uncovered = {0, 0, 0, 0};
    if (update)
        *update = uncovered;
    if (flags & SW_INVALIDATERGN)
        WinInvalidateRect(handle, &uncovered, FALSE);
    return GPI_OK;
}

// The index is stored as given and turned into a device colour only when something is drawn, so a
// change affects later drawing only.
BOOL GpiSetColor(HPS handle, LONG colour)
{
    return changeSpace(handle, [&](PresentationSpace& space) { space.colour = colour; });
}

// Reading is open to any thread; only the setters insist on a space the thread may use.
LONG GpiQueryColor(HPS handle)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    if (!space)
        return CLR_DEFAULT;
    std::lock_guard<std::mutex> hold(space->lock);
    return space->colour;
}

BOOL GpiSetBackColor(HPS handle, LONG colour)
{
    return changeSpace(handle, [&](PresentationSpace& space) { space.backColour = colour; });
}

BOOL GpiSetBackMix(HPS handle, LONG mix)
{
    if (mix != BM_DEFAULT && mix != BM_OVERPAINT && mix != BM_LEAVEALONE)
        return FALSE;
    // The default is stored as BM_LEAVEALONE, so a space set to it draws text without a
    // background.
    return changeSpace(handle, [&](PresentationSpace& space) { space.backMix = mix == BM_DEFAULT ? BM_LEAVEALONE : mix; });
}

BOOL GpiMove(HPS handle, const POINTL* point)
{
    return point && changeSpace(handle, [&](PresentationSpace& space) { space.position = *point; });
}

// The end of the line becomes the current position, so calls chain: a move to (0,0) and lines to
// (10,0) and (10,5) draw two joined strokes.
LONG GpiLine(HPS handle, const POINTL* point)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    if (!space || !point)
        return GPI_ERROR;
    std::lock_guard<std::mutex> hold(space->lock);
    std::shared_ptr<Surface> surface = surfaceToDrawOn(space->window);
    if (!surface)
        return GPI_ERROR;
    surface->drawLine(space->position, *point, deviceColour(space->colour, false));
    space->position = *point;
    drawn(surface);
    return GPI_OK;
}

LONG GpiCharStringAt(HPS handle, const POINTL* point, LONG length, const char* text)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    if (!space || !point)
        return GPI_ERROR;
    std::lock_guard<std::mutex> hold(space->lock);
    return drawString(*space, *point, length, text);
}

// Starts at the current position, which GpiMove, GpiLine or the previous string left behind.
LONG GpiCharString(HPS handle, LONG length, const char* text)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    if (!space)
        return GPI_ERROR;
    std::lock_guard<std::mutex> hold(space->lock);
    return drawString(*space, space->position, length, text);
}

// `count` holds the room on entry and the number of records written on return; the result is how
// many fonts did not fit. With a count of 0 a matching query returns 1 and writes nothing, with 5
// it writes one record, sets the count to 1 and returns 0.
LONG GpiQueryFonts(HPS handle, ULONG options, const char* faceName, LONG* count, LONG recordLength,
                   FONTMETRICS* metrics)
{
    if (!findPresentationSpace(handle) || !count || *count < 0)
        return GPI_ALTERROR;
    bool offered = (options & QF_PUBLIC) && (!faceName || strcasecmp(faceName, fontFace) == 0);
    LONG available = offered ? 1 : 0;
    LONG returned = std::min(*count, available);
    // The buffer matters only when a record will be written, so asking for the number alone works
    // with null metrics.
    if (returned > 0 && (!metrics || recordLength < LONG(sizeof(FONTMETRICS))))
        return GPI_ALTERROR;
    if (returned > 0)
        metrics[0] = theFont(437);
    *count = returned;
    return available - returned;
}

LONG GpiCreateLogFont(HPS handle, const char*, LONG localId, const FATTRS* attributes)
{
    std::shared_ptr<PresentationSpace> space = usableSpace(handle);
    // Id 0 is LCID_DEFAULT and cannot be redefined, so valid ids start at 1.
    if (!space || !attributes || localId < 1 || localId > 254)
        return GPI_ERROR;
    USHORT codePage = attributes->usCodePage;
    // A 0 in a numeric field means the caller does not care. The name comparison stops at
    // FACESIZE, so a name that fills the field without a terminator is not read past its end.
    bool exact = strncasecmp(attributes->szFacename, fontFace, FACESIZE) == 0 &&
                 (attributes->lMatch == 0 || attributes->lMatch == 1) &&
                 (codePage == 0 || isSupportedCodePage(codePage)) &&
                 (attributes->lMaxBaselineExt == 0 || attributes->lMaxBaselineExt == CellGeometry::cellHeight) &&
                 (attributes->lAveCharWidth == 0 || attributes->lAveCharWidth == CellGeometry::cellWidth);
    std::lock_guard<std::mutex> hold(space->lock);
    // The id is registered even without a match, so GpiSetCharSet accepts it; the stored 0 then
    // makes codePage() answer 437.
    space->logicalFonts[localId] = exact ? codePage : 0;
    return exact ? FONT_MATCH : FONT_DEFAULT;
}

BOOL GpiSetCharSet(HPS handle, LONG localId)
{
    std::shared_ptr<PresentationSpace> space = usableSpace(handle);
    if (!space)
        return FALSE;
    std::lock_guard<std::mutex> hold(space->lock);
    // An id must have been created first. LCID_DEFAULT is always accepted and, having no entry,
    // leads back to code page 437.
    if (localId != LCID_DEFAULT && !space->logicalFonts.count(localId))
        return FALSE;
    space->charSet = localId;
    return TRUE;
}

// The metrics are those of the selected font, so the code page in them follows GpiSetCharSet. A
// record shorter than FONTMETRICS is refused, not filled in part.
BOOL GpiQueryFontMetrics(HPS handle, LONG recordLength, FONTMETRICS* metrics)
{
    std::shared_ptr<PresentationSpace> space = findPresentationSpace(handle);
    if (!space || !metrics || recordLength < LONG(sizeof(FONTMETRICS)))
        return FALSE;
    std::lock_guard<std::mutex> hold(space->lock);
    *metrics = theFont(space->codePage());
    return TRUE;
}

// Returns the full number whatever fits, so a caller can ask first with a null list. With a count
// of 2 it writes 437 and 850 and returns 4.
ULONG WinQueryCpList(HAB, ULONG count, ULONG* list)
{
    ULONG available = ULONG(std::size(codePages));
    for (ULONG i = 0; list && i < std::min(count, available); ++i)
        list[i] = codePages[i];
    return available;
}
