// Sliders: a horizontal scale of increments with an arm, labels under the
// scale, moved by the program or (unless read-only) by the user.

#include "platform/pm/CellGeometry.h"
#include "platform/pm/ControlSupport.h"
#include "platform/pm/FrameWindow.h"

#include <algorithm>
#include <map>

using namespace CellGeometry;

namespace {

// The position stays within 0 to increments - 1, and labels are keyed by the increment they stand
// under.
class SliderData : public ClassData {
public:
    // Stays at 2 when the creator passes no control data or a count of zero.
    USHORT increments = 2;
    USHORT position = 0;
    std::map<USHORT, std::string> labels;
};

// Spreads the increments so that the first falls on column 0 and the last on the last column: with
// 11 increments on 41 columns, increment 3 is at 3 * 40 / 10 = 12. A single increment would divide
// by zero and gets column 0.
LONG columnOfIncrement(const SliderData& data, LONG columns, LONG increment)
{
    return data.increments > 1 ? increment * (columns - 1) / (data.increments - 1) : 0;
}

// Takes a LONG so that a step left from 0 arrives as -1 and is clamped back to 0. An unchanged
// position neither repaints nor notifies, and SLN_CHANGE is sent for moves by the user, not for
// those by the program.
void moveArm(HWND slider, SliderData& data, LONG increment, bool byUser)
{
    auto position = USHORT(std::clamp<LONG>(increment, 0, data.increments - 1));
    if (position == data.position)
        return;
    data.position = position;
    WinInvalidateRect(slider, nullptr, FALSE);
    if (byUser)
        notifyOwner(slider, SLN_CHANGE);
}

bool handleKey(HWND slider, SliderData& data, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    if (!isKeyDown(mp1) || !(flags & KC_VIRTUALKEY) || (flags & (KC_ALT | KC_CTRL)) ||
        (styleOf(slider) & SLS_READONLY))
        return false;
    switch (SHORT2FROMMP(mp2)) {
    case VK_LEFT: moveArm(slider, data, data.position - 1, true); return true;
    case VK_RIGHT: moveArm(slider, data, data.position + 1, true); return true;
    case VK_HOME: moveArm(slider, data, 0, true); return true;
    case VK_END: moveArm(slider, data, data.increments - 1, true); return true;
    default: return false;
    }
}

void press(HWND slider, SliderData& data, POINTL point)
{
    if (styleOf(slider) & SLS_READONLY)
        return;
    focusOnClick(slider);
    // At least two columns, because the formula below divides by columns - 1.
    LONG columns = std::max<LONG>(columnsOf(slider), 2);
    LONG column = std::clamp<LONG>(columnOf(point.x), 0, columns - 1);
    // The inverse of columnOfIncrement, rounded to the nearest increment: with 11 increments on 41
    // columns, column 13 gives (130 + 20) / 40 = 3 and column 14 gives 4.
    moveArm(slider, data, (column * (data.increments - 1) + (columns - 1) / 2) / (columns - 1), true);
}

void paintSlider(HWND slider, const SliderData& data)
{
    LONG columns = columnsOf(slider), rows = rowsOf(slider);
    bool focused = hasFocus(slider);
    LONG arm = columnOfIncrement(data, columns, data.position);
    paintControl(slider, [&](CellPainter& painter) {
        for (LONG row = 0; row < rows; ++row)
            painter.repeat(0, row, columns, ' ', controlText, dialogBackground);
        LONG colour = focused ? CLR_DARKBLUE : CLR_BLACK;
        // The filled part includes the arm's own column, so position 0 still shows one filled
        // cell.
        painter.repeat(0, 0, arm + 1, 0xDB, colour, dialogBackground);
        painter.repeat(arm + 1, 0, columns - arm - 1, 0xB0, colour, dialogBackground);
        // Labels go on the second row and are left out when there is none.
        if (rows < 2)
            return;
        for (const auto& [increment, text] : data.labels) {
            LONG centre = columnOfIncrement(data, columns, increment);
            // Centres the label under its increment, then shifts it inside the control: five
            // characters centred on column 40 of 41 would start at 38 and are moved to 36. A label
            // wider than the control starts at 0.
            LONG start = std::clamp<LONG>(centre - LONG(text.size()) / 2, 0, std::max<LONG>(columns - LONG(text.size()), 0));
            painter.text(start, 1, text, controlText, dialogBackground);
        }
    });
}

void create(HWND, SliderData& data, const CREATESTRUCT& create)
{
    if (auto* scale = static_cast<const SLDCDATA*>(create.pCtlData); scale && scale->usScale1Increments > 0)
        data.increments = scale->usScale1Increments;
}

ControlResult handleSlider(HWND slider, SliderData& data, ULONG message, MPARAM mp1, MPARAM mp2)
{
    bool armByIncrement = SHORT1FROMMP(mp1) == SMA_SLIDERARMPOSITION && SHORT2FROMMP(mp1) == SMA_INCREMENTVALUE;
    switch (message) {
    case WM_PAINT:
        paintSlider(slider, data);
        return 0;
    case SLM_SETSLIDERINFO:
        if (!armByIncrement)
            return FALSE;
        moveArm(slider, data, LONG(LONGFROMMP(mp2)), false);
        return TRUE;
    case SLM_QUERYSLIDERINFO:
        return armByIncrement ? MRFROMSHORT(data.position) : 0;
    case SLM_SETSCALETEXT:
        // Refusing increments beyond the scale keeps every label's column inside the control.
        if (SHORT1FROMMP(mp1) >= data.increments)
            return FALSE;
        data.labels[SHORT1FROMMP(mp1)] = mp2 ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
        WinInvalidateRect(slider, nullptr, FALSE);
        return TRUE;
    case WM_CHAR:
        return keyAnswer(handleKey(slider, data, mp1, mp2));
    case WM_BUTTON1DOWN:
        press(slider, data, pointOf(mp1));
        return TRUE;
    default:
        return std::nullopt;
    }
}

} // namespace

void registerSliderClass()
{
    WinRegisterClass(NULLHANDLE, WC_SLIDER, controlProcedure<SliderData, handleSlider, create>, 0, 4);
}
