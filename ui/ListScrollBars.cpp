/*
 * Drives the two scroll bars by messages, with figures the window has computed. attach finds the
 * bars, the pending flags gather changes, and catchUp sends them at a paint and clears each flag.
 * The update methods can also be called directly and leave the flags as they are.
 */
#include "ui/ListScrollBars.h"

#include "platform/pm/Win.h"

namespace {

constexpr USHORT horizontalVisible = 30;
constexpr USHORT horizontalTotal = 130;

void setBar(HWND bar, uint32_t position, uint32_t last)
{
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(USHORT(position)), MPFROM2SHORT(0, USHORT(last)));
}

uint32_t positionOf(HWND bar)
{
    return SHORT1FROMMP(WinSendMsg(bar, SBM_QUERYPOS, 0, 0));
}

} // namespace

void ListScrollBars::attach(HWND frame)
{
    vertical = WinWindowFromID(frame, FID_VERTSCROLL);
    horizontal = WinWindowFromID(frame, FID_HORZSCROLL);
    setUpPending = true;
}

void ListScrollBars::catchUp(uint32_t verticalPosition, uint32_t horizontalPosition, uint32_t verticalThumb)
{
    if (setUpPending) {
        setUp(verticalPosition, horizontalPosition, verticalThumb);
        updateSizes(verticalThumb);
        setUpPending = false;
    }
    if (positionsPending) {
        updatePositions(verticalPosition, horizontalPosition);
        positionsPending = false;
    }
    if (sizesPending) {
        updateSizes(verticalThumb);
        sizesPending = false;
    }
}

void ListScrollBars::setUp(uint32_t verticalPosition, uint32_t horizontalPosition, uint32_t verticalThumb) const
{
    setBar(horizontal, horizontalPosition, 100);
    // The last position leaves room for the thumb: with a range of 100 and a thumb of 25 the bar
    // runs from 0 to 75.
    setBar(vertical, verticalPosition, verticalRange - verticalThumb);
}

void ListScrollBars::updatePositions(uint32_t verticalPosition, uint32_t horizontalPosition) const
{
    WinSendMsg(horizontal, SBM_SETPOS, MPFROMSHORT(USHORT(horizontalPosition)), 0);
    WinSendMsg(vertical, SBM_SETPOS, MPFROMSHORT(USHORT(verticalPosition)), 0);
}

void ListScrollBars::updateSizes(uint32_t verticalThumb) const
{
    WinSendMsg(horizontal, SBM_SETTHUMBSIZE, MPFROM2SHORT(horizontalVisible, horizontalTotal), 0);
    WinSendMsg(vertical, SBM_SETTHUMBSIZE, MPFROM2SHORT(USHORT(verticalThumb), USHORT(verticalRange)), 0);
    // SBM_SETSCROLLBAR sets position and range together, so the present position is read back and
    // passed again with the new range.
    setBar(horizontal, positionOf(horizontal), 100);
    setBar(vertical, positionOf(vertical), verticalRange - verticalThumb);
}
