#include "platform/pm/ScrollBar.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/CellPainter.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

#include <algorithm>

using namespace CellGeometry;

namespace {

constexpr LONG barText = CLR_BLACK;
constexpr LONG barBack = CLR_PALEGRAY;

// The slider inside the track (the cells between the arrows).
struct Slider {
    LONG track;
    LONG start;
    LONG length;
};

LONG cellsAlong(HWND bar, bool vertical)
{
    RECTL whole;
    WinQueryWindowRect(bar, &whole);
    return vertical ? cellsFor(whole.yTop, cellHeight) : cellsFor(whole.xRight, cellWidth);
}

// Callers that share the data hold its lock. With 12 cells, visible 25 of total 100, range 0 to 75
// and position 30, the track is 10, the length 10 * 25 / 100 = 2, the room 8 and the start 30 * 8
// / 75 = 3.
Slider sliderOf(const ScrollBarData& data, LONG cells, SHORT position)
{
    Slider slider{std::max<LONG>(cells - 2, 0), 0, 0};
    if (slider.track == 0)
        return slider;
    // A total of zero means no size was set and gives a slider of one cell. The clamp keeps a tiny
    // share visible and a share above the total inside the track.
    slider.length = data.total ? std::clamp<LONG>(slider.track * data.visible / data.total, 1, slider.track) : 1;
    LONG range = data.last - data.first;
    LONG room = slider.track - slider.length;
    slider.start = range > 0 ? (std::clamp<LONG>(position, data.first, data.last) - data.first) * room / range : 0;
    return slider;
}

// Turns a slider start back into a position, rounded to the nearest: with room 8 and range 0 to
// 75, start 3 gives (225 + 4) / 8 = 28.
SHORT positionAt(const ScrollBarData& data, const Slider& slider, LONG start)
{
    LONG room = slider.track - slider.length;
    // A slider that fills the track cannot move, and dividing by its room would be a division by
    // zero.
    if (room <= 0)
        return data.first;
    // A pointer dragged beyond an end therefore yields exactly the first or last position.
    start = std::clamp<LONG>(start, 0, room);
    return SHORT(data.first + (start * (data.last - data.first) + room / 2) / room);
}

// What the bar tells its owner: WM_VSCROLL or WM_HSCROLL with its id, the
// position and the code. False for a window that is no scroll bar.
bool reportOf(HWND bar, USHORT code, SHORT position, HWND& owner, ULONG& message, MPARAM& mp1, MPARAM& mp2)
{
    LockedWindow window(bar);
    std::shared_ptr<ScrollBarData> data = window ? classDataOf<ScrollBarData>(*window) : nullptr;
    if (!data)
        return false;
    owner = window->owner;
    message = data->vertical ? WM_VSCROLL : WM_HSCROLL;
    mp1 = MPFROMSHORT(window->id);
    // The cast keeps the bit pattern of a negative position in the low half; the code goes into
    // the high half.
    mp2 = MPFROM2SHORT(USHORT(position), code);
    return true;
}

// Sends and waits for the owner to handle the message, so call it without holding the data's lock.
void notifyOwner(HWND bar, USHORT code, SHORT position)
{
    HWND owner;
    ULONG message;
    MPARAM mp1, mp2;
    if (reportOf(bar, code, position, owner, message, mp1, mp2))
        WinSendMsg(owner, message, mp1, mp2);
}

SHORT positionOf(ScrollBarData& data)
{
    std::lock_guard<std::mutex> hold(data.lock);
    return data.position;
}

void paintBar(HWND bar)
{
    RECTL update, whole;
    HPS space = WinBeginPaint(bar, NULLHANDLE, &update);
    std::shared_ptr<ScrollBarData> data = classDataOf<ScrollBarData>(bar);
    if (data && WinQueryWindowRect(bar, &whole)) {
        std::lock_guard<std::mutex> hold(data->lock);
        CellPainter painter(space, whole.yTop);
        LONG cells = data->vertical ? cellsFor(whole.yTop, cellHeight) : cellsFor(whole.xRight, cellWidth);
        // During a drag the slider follows the pointer, although the stored position has not
        // changed yet.
        Slider slider = sliderOf(*data, cells, data->dragging ? data->trackPosition : data->position);
        auto put = [&](LONG at, unsigned char glyph) {
            char text[2] = {char(glyph), 0};
            painter.text(data->vertical ? 0 : at, data->vertical ? at : 0, text, barText, barBack);
        };
        put(0, data->vertical ? 0x1E : 0x11);
        for (LONG i = 0; i < slider.track; ++i)
            put(i + 1, i >= slider.start && i < slider.start + slider.length ? 0xDB : 0xB0);
        // In a bar of one cell the first arrow takes the only place.
        if (cells > 1)
            put(cells - 1, data->vertical ? 0x1F : 0x10);
    }
    WinEndPaint(space);
}

// Accepts the limits in either order, since std::clamp needs the lower one first: limits 50 and 10
// with position 60 store 10 to 50 and position 50. The owner is not notified.
bool changePosition(HWND bar, ScrollBarData& data, SHORT position, SHORT first, SHORT last)
{
    {
        std::lock_guard<std::mutex> hold(data.lock);
        data.first = std::min(first, last);
        data.last = std::max(first, last);
        data.position = std::clamp(position, data.first, data.last);
    }
    WinInvalidateRect(bar, nullptr, FALSE);
    return true;
}

void press(HWND bar, ScrollBarData& data, POINTL point)
{
    RECTL whole;
    WinQueryWindowRect(bar, &whole);
    LONG cells = cellsAlong(bar, data.vertical);
    LONG at = data.vertical ? rowOf(point.y, whole.yTop) : columnOf(point.x);
    // Zero stands for "slider grabbed"; the four codes set below are all nonzero.
    USHORT code = 0;
    SHORT position;
    {
        std::lock_guard<std::mutex> hold(data.lock);
        position = data.position;
        Slider slider = sliderOf(data, cells, data.position);
        // Cell 0 holds the arrow, so the track starts one cell later. With start 3 and length 2
        // the slider covers cells 4 and 5; cell 3 pages up and cell 6 pages down.
        LONG inTrack = at - 1;
        if (at <= 0)
            code = SB_LINEUP;
        else if (at >= cells - 1)
            code = SB_LINEDOWN;
        else if (inTrack < slider.start)
            code = SB_PAGEUP;
        else if (inTrack >= slider.start + slider.length)
            code = SB_PAGEDOWN;
        else {
            data.dragging = true;
            // Remembers which cell of the slider was grabbed, so that it doesn't jump to put its
            // start under the pointer.
            data.grabOffset = inTrack - slider.start;
            // A release without any move then reports the unchanged position.
            data.trackPosition = data.position;
        }
    }
    if (code) {
        notifyOwner(bar, code, position);
        notifyOwner(bar, SB_ENDSCROLL, position);
    } else {
        // With the capture, moves and the button release reach the bar even when the pointer has
        // left it.
        WinSetCapture(HWND_DESKTOP, bar);
    }
}

void drag(HWND bar, ScrollBarData& data, POINTL point)
{
    RECTL whole;
    WinQueryWindowRect(bar, &whole);
    LONG cells = cellsAlong(bar, data.vertical);
    LONG at = data.vertical ? rowOf(point.y, whole.yTop) : columnOf(point.x);
    SHORT position;
    {
        std::lock_guard<std::mutex> hold(data.lock);
        // Mouse moves arrive without a grabbed slider too.
        if (!data.dragging)
            return;
        // Just the track and length of this slider matter here; the start comes from the pointer.
        // At cell 7 with grab offset 1 it is 7 - 1 - 1 = 5.
        position = positionAt(data, sliderOf(data, cells, data.position), at - 1 - data.grabOffset);
        // Moves that lead to the same position cause neither a repaint nor a message.
        if (position == data.trackPosition)
            return;
        data.trackPosition = position;
    }
    WinInvalidateRect(bar, nullptr, FALSE);
    notifyOwner(bar, SB_SLIDERTRACK, position);
}

void release(HWND bar, ScrollBarData& data)
{
    SHORT position;
    {
        std::lock_guard<std::mutex> hold(data.lock);
        if (!data.dragging)
            return;
        // From here the bar paints the stored position again, so the slider falls back unless the
        // owner answers SB_SLIDERPOSITION by setting the new one.
        data.dragging = false;
        position = data.trackPosition;
    }
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    WinInvalidateRect(bar, nullptr, FALSE);
    notifyOwner(bar, SB_SLIDERPOSITION, position);
    notifyOwner(bar, SB_ENDSCROLL, position);
}

// Returns false for keys the bar doesn't use, which then go to the default procedure. Both arrow
// pairs work in either orientation, and no SB_ENDSCROLL follows a key.
bool key(HWND bar, ScrollBarData& data, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY))
        return false;
    USHORT code;
    switch (SHORT2FROMMP(mp2)) {
    case VK_UP:
    case VK_LEFT:
        code = SB_LINEUP;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        code = SB_LINEDOWN;
        break;
    case VK_PAGEUP:
        code = SB_PAGEUP;
        break;
    case VK_PAGEDOWN:
        code = SB_PAGEDOWN;
        break;
    default:
        return false;
    }
    notifyOwner(bar, code, positionOf(data));
    return true;
}

void createData(HWND bar, const CREATESTRUCT* create)
{
    auto data = std::make_shared<ScrollBarData>();
    data->vertical = create->flStyle & SBS_VERT;
    attachClassData(bar, data);
}

MRESULT scrollBarProcedure(HWND bar, ULONG message, MPARAM mp1, MPARAM mp2)
{
    if (message == WM_CREATE) {
        createData(bar, static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2)));
        return 0;
    }
    std::shared_ptr<ScrollBarData> data = classDataOf<ScrollBarData>(bar);
    if (!data)
        return WinDefWindowProc(bar, message, mp1, mp2);
    switch (message) {
    case WM_PAINT:
        paintBar(bar);
        return 0;
    case SBM_SETSCROLLBAR:
        return changePosition(bar, *data, SHORT(SHORT1FROMMP(mp1)), SHORT(SHORT1FROMMP(mp2)), SHORT(SHORT2FROMMP(mp2)));
    case SBM_SETPOS: {
        SHORT first, last;
        {
            std::lock_guard<std::mutex> hold(data->lock);
            first = data->first;
            last = data->last;
        }
        return changePosition(bar, *data, SHORT(SHORT1FROMMP(mp1)), first, last);
    }
    case SBM_QUERYPOS: {
        std::lock_guard<std::mutex> hold(data->lock);
        return MRFROMSHORT(USHORT(data->position));
    }
    case SBM_QUERYRANGE: {
        std::lock_guard<std::mutex> hold(data->lock);
        return MRFROM2SHORT(USHORT(data->first), USHORT(data->last));
    }
    case SBM_SETTHUMBSIZE: {
        {
            std::lock_guard<std::mutex> hold(data->lock);
            data->visible = SHORT1FROMMP(mp1);
            data->total = SHORT2FROMMP(mp1);
        }
        WinInvalidateRect(bar, nullptr, FALSE);
        return TRUE;
    }
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK: // a second quick click on an arrow is one more step
        press(bar, *data, pointOf(mp1));
        return TRUE;
    case WM_MOUSEMOVE:
        drag(bar, *data, pointOf(mp1));
        return TRUE;
    case WM_BUTTON1UP:
        release(bar, *data);
        return TRUE;
    case WM_CHAR:
        return key(bar, *data, mp1, mp2) ? TRUE : WinDefWindowProc(bar, message, mp1, mp2);
    default:
        return WinDefWindowProc(bar, message, mp1, mp2);
    }
}

} // namespace

void postScrollBarStep(HWND bar, USHORT code)
{
    std::shared_ptr<ScrollBarData> data = classDataOf<ScrollBarData>(bar);
    if (!data)
        return;
    // Read once, so that the step and its SB_ENDSCROLL carry the same position.
    SHORT position = positionOf(*data);
    for (USHORT step : {code, SB_ENDSCROLL}) {
        HWND owner;
        ULONG message;
        MPARAM mp1, mp2;
        if (reportOf(bar, step, position, owner, message, mp1, mp2))
            postInput(owner, message, mp1, mp2);
    }
}

void registerScrollBarClass()
{
    // Repeated calls, from several threads too, register the class a single time.
    static std::once_flag once;
    std::call_once(once, [] { WinRegisterClass(NULLHANDLE, scrollBarClassName, scrollBarProcedure, 0, 4); });
}
