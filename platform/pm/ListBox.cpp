// List boxes: items of text, one selection, a scroll bar at the right, the
// cursor keys, first letters and the mouse.

#include "platform/pm/CellGeometry.h"
#include "platform/pm/ControlSupport.h"
#include "platform/pm/Menu.h"
#include "platform/pm/ScrollBar.h"

#include <algorithm>
#include <cstring>

using namespace CellGeometry;

namespace {

// Answers the messages of a list box window. handleListBox is the entry: it unpacks a message and
// hands it to a method that works on the window's ListBoxData. Scrolling and changes to the number
// of items end in setTop, which keeps the top row in range, updates the scroll bar and asks for a
// repaint. A new selection goes through select, which brings the item into view and tells the
// owner. The scroll bar is a child window owned by the list, so its WM_VSCROLL messages come back
// to handleListBox.
constexpr USHORT scrollBarId = 0x8006;

// State of one list box window. There is no lock in it: it is reached only from create and
// handleListBox, through the class procedure.
class ListBoxData : public ClassData {
public:
    std::vector<std::string> items;
    // Index into items or LIT_NONE. Inserting and deleting shift it so that it stays on the same
    // item.
    SHORT selected = LIT_NONE;
    // Index of the item in the first visible row; setTop keeps it between 0 and the last position
    // that still fills the window.
    LONG top = 0;
    HWND scrollBar = NULLHANDLE;
};

// The cast comes first because char may be signed, and code page characters from 0x80 up would
// otherwise turn negative.
unsigned char folded(char character)
{
    return foldMnemonic(static_cast<unsigned char>(character));
}

bool equalFolded(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return folded(x) == folded(y);
           });
}

// Orders by folded byte value, not by alphabet: "apple" and "Apple" are equal, while ä (0x84)
// sorts after z (0x7A).
bool lessFolded(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

// LSS_PREFIX wins if LSS_SUBSTRING is set too; with neither, the whole item must equal the text.
// An empty text matches every item as a prefix or substring.
bool matches(const std::string& item, const std::string& text, USHORT options)
{
    bool caseSensitive = options & LSS_CASESENSITIVE;
    auto same = [&](const std::string& a, const std::string& b) { return caseSensitive ? a == b : equalFolded(a, b); };
    if (options & LSS_PREFIX)
        return item.size() >= text.size() && same(item.substr(0, text.size()), text);
    if (options & LSS_SUBSTRING) {
        // Written as a sum because item.size() - text.size() would wrap around when the text is
        // longer than the item.
        for (size_t at = 0; at + text.size() <= item.size(); ++at)
            if (same(item.substr(at, text.size()), text))
                return true;
        return false;
    }
    return same(item, text);
}

// At least one row even in a window too low for one, so that paging by rows still moves the list.
LONG visibleRows(HWND list)
{
    return std::max<LONG>(rowsOf(list), 1);
}

// The range ends at the last valid top, not at the last item: 20 items in 8 rows give positions 0
// to 12 and a thumb of 8 out of 20. With 3 items in 8 rows the range is 0 to 0 and the thumb 3 out
// of 3.
void updateScrollBar(HWND list, ListBoxData& data)
{
    LONG rows = visibleRows(list), count = LONG(data.items.size());
    LONG last = std::max<LONG>(count - rows, 0);
    WinSendMsg(data.scrollBar, SBM_SETTHUMBSIZE, MPFROM2SHORT(USHORT(std::min(rows, count)), USHORT(count)), 0);
    WinSendMsg(data.scrollBar, SBM_SETSCROLLBAR, MPFROMSHORT(USHORT(data.top)), MPFROM2SHORT(0, USHORT(last)));
}

// Takes any position and clamps it, so callers may pass top - 1 or a stale top. With 20 items, 8
// rows and top 12, deleting one item lowers the limit to 11 and the list moves up a row.
void setTop(HWND list, ListBoxData& data, LONG top)
{
    LONG last = std::max<LONG>(LONG(data.items.size()) - visibleRows(list), 0);
    data.top = std::clamp<LONG>(top, 0, last);
    updateScrollBar(list, data);
    WinInvalidateRect(list, nullptr, FALSE);
}

// Scrolls just far enough: with 8 rows and top 0, item 15 gives top 8, which puts it in the last
// row. An item already in view still goes through setTop, because that call requests the repaint
// that moves the highlight.
void showItem(HWND list, ListBoxData& data, LONG index)
{
    LONG rows = visibleRows(list);
    if (index < data.top)
        setTop(list, data, index);
    else if (index >= data.top + rows)
        setTop(list, data, index - rows + 1);
    else
        setTop(list, data, data.top);
}

// Clamps the index, so the cursor keys can step past either end. The owner hears LN_SELECT only
// when the selection really changes; choosing the selected item again merely scrolls it into view.
void select(HWND list, ListBoxData& data, LONG index)
{
    if (data.items.empty())
        return;
    index = std::clamp<LONG>(index, 0, LONG(data.items.size()) - 1);
    showItem(list, data, index);
    if (data.selected == index)
        return;
    data.selected = SHORT(index);
    notifyOwner(list, LN_SELECT);
}

MRESULT insertItem(HWND list, ListBoxData& data, SHORT where, const char* text)
{
    std::string item = text ? text : "";
    size_t at;
    // upper_bound puts an item after those equal to it. The position is only meaningful if the
    // items are already in lessFolded order.
    if (where == LIT_SORTASCENDING)
        at = size_t(std::upper_bound(data.items.begin(), data.items.end(), item, lessFolded) - data.items.begin());
    else if (where < 0 || size_t(where) > data.items.size())
        at = data.items.size();
    else
        at = size_t(where);
    // Positions travel as signed 16-bit values, in which negative numbers serve as LIT_* codes, so
    // the count stops at 0x7FFF.
    if (data.items.size() >= 0x7FFF)
        return MRFROMSHORT(USHORT(LIT_MEMERROR));
    data.items.insert(data.items.begin() + long(at), item);
    // An item inserted at or before the selected one pushes it down: with item 3 selected,
    // inserting at 3 makes the selection 4.
    if (data.selected != LIT_NONE && size_t(data.selected) >= at)
        ++data.selected;
    setTop(list, data, data.top);
    return MRFROMSHORT(USHORT(at));
}

// Returns the number of items left, which is the unchanged count for an index out of range.
// Deleting the selected item clears the selection without telling the owner.
MRESULT deleteItem(HWND list, ListBoxData& data, SHORT index)
{
    if (index < 0 || size_t(index) >= data.items.size())
        return MRFROMSHORT(USHORT(data.items.size()));
    data.items.erase(data.items.begin() + index);
    if (data.selected == index)
        data.selected = LIT_NONE;
    else if (data.selected > index)
        --data.selected;
    setTop(list, data, data.top);
    return MRFROMSHORT(USHORT(data.items.size()));
}

MRESULT queryItemText(const ListBoxData& data, SHORT index, USHORT capacity, char* buffer)
{
    if (!buffer || capacity == 0)
        return 0;
    buffer[0] = '\0';
    if (index < 0 || size_t(index) >= data.items.size())
        return 0;
    // The capacity includes the terminator: "Monday" in a buffer of 5 becomes "Mond" and the
    // answer is 4.
    size_t length = std::min<size_t>(data.items[size_t(index)].size(), capacity - 1);
    std::memcpy(buffer, data.items[size_t(index)].data(), length);
    buffer[length] = '\0';
    return MRFROMSHORT(USHORT(length));
}

MRESULT searchString(const ListBoxData& data, USHORT options, SHORT start, const char* text)
{
    LONG count = LONG(data.items.size());
    if (!text)
        return MRFROMSHORT(USHORT(LIT_ERROR));
    // The search begins after `start` and wraps around to it.
    for (LONG step = 1; step <= count; ++step) {
        // With 5 items and start 3 the order is 4, 0, 1, 2, 3, so the start item itself is tried
        // last. LIT_FIRST is handled apart and runs from 0 upwards.
        LONG index = (LONG(start) + step + count) % count;
        if (start == LIT_FIRST)
            index = step - 1;
        if (matches(data.items[size_t(index)], text, options))
            return MRFROMSHORT(USHORT(index));
    }
    return MRFROMSHORT(USHORT(LIT_NONE));
}

// Starts after the selected item, so repeating a letter cycles through the items that begin with
// it. Without a selection, LIT_NONE (-1) plus the first step gives index 0.
void jumpToLetter(HWND list, ListBoxData& data, unsigned char letter)
{
    LONG count = LONG(data.items.size());
    for (LONG step = 1; step <= count; ++step) {
        LONG index = (data.selected + step + count) % count;
        const std::string& item = data.items[size_t(index)];
        if (!item.empty() && folded(item[0]) == foldMnemonic(letter)) {
            select(list, data, index);
            return;
        }
    }
}

bool handleKey(HWND list, ListBoxData& data, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    // Releases and Alt or Ctrl combinations are refused, so that they are not taken for first
    // letters.
    if (!isKeyDown(mp1) || (flags & (KC_ALT | KC_CTRL)))
        return false;
    LONG rows = visibleRows(list), at = data.selected;
    if (flags & KC_VIRTUALKEY) {
        switch (SHORT2FROMMP(mp2)) {
        case VK_UP: select(list, data, at == LIT_NONE ? 0 : at - 1); return true;
        case VK_DOWN: select(list, data, at + 1); return true;
        case VK_PAGEUP: select(list, data, at - rows + 1); return true;
        // Pages move by one row less than the window shows: with 8 rows, item 3 leads to 10.
        // Without a selection the first page down picks item 7.
        case VK_PAGEDOWN: select(list, data, at == LIT_NONE ? rows - 1 : at + rows - 1); return true;
        case VK_HOME: select(list, data, 0); return true;
        case VK_END: select(list, data, LONG(data.items.size()) - 1); return true;
        case VK_NEWLINE:
        case VK_ENTER:
            notifyOwner(list, LN_ENTER);
            return true;
        }
    }
    auto character = static_cast<unsigned char>(SHORT1FROMMP(mp2));
    // Space and control characters select nothing and are reported as not handled.
    if ((flags & KC_CHAR) && character > 0x20) {
        jumpToLetter(list, data, character);
        return true;
    }
    return false;
}

void scroll(HWND list, ListBoxData& data, USHORT code, SHORT position)
{
    LONG rows = visibleRows(list);
    switch (code) {
    case SB_LINEUP: setTop(list, data, data.top - 1); break;
    case SB_LINEDOWN: setTop(list, data, data.top + 1); break;
    case SB_PAGEUP: setTop(list, data, data.top - rows); break;
    case SB_PAGEDOWN: setTop(list, data, data.top + rows); break;
    case SB_SLIDERTRACK:
    // The slider reports positions in the range set by updateScrollBar, so its position is the new
    // top as it stands.
    case SB_SLIDERPOSITION: setTop(list, data, position); break;
    }
}

void press(HWND list, ListBoxData& data, POINTL point, bool doubleClick)
{
    focusOnClick(list);
    RECTL whole;
    WinQueryWindowRect(list, &whole);
    LONG index = data.top + rowOf(point.y, whole.yTop);
    // A click below the last item takes the focus but leaves the selection alone and sends no
    // LN_ENTER.
    if (index < 0 || index >= LONG(data.items.size()))
        return;
    select(list, data, index);
    if (doubleClick)
        notifyOwner(list, LN_ENTER);
}

void paintList(HWND list, const ListBoxData& data)
{
    // The rightmost column belongs to the scroll bar and is left out.
    LONG columns = columnsOf(list) - 1, rows = visibleRows(list);
    bool focused = hasFocus(list), enabled = !(styleOf(list) & WS_DISABLED);
    paintControl(list, [&](CellPainter& painter) {
        for (LONG row = 0; row < rows; ++row) {
            LONG index = data.top + row;
            bool chosen = index == data.selected;
            LONG text = chosen ? chosenText : enabled ? fieldText : disabledText;
            LONG back = chosen ? (focused ? chosenBack : unfocusedChosenBack) : fieldBack;
            // Each row is cleared over its full width first, which also blanks rows past the last
            // item and extends the highlight beyond the text.
            painter.repeat(0, row, columns, ' ', text, back);
            if (index < LONG(data.items.size()))
                painter.text(1, row, std::string_view(data.items[size_t(index)]).substr(0, size_t(std::max<LONG>(columns - 1, 0))),
                             text, back);
        }
    });
}

// Runs before the list has items, so the bar starts with an empty range. Its class must be
// registered before the window can be created.
void create(HWND list, ListBoxData& data, const CREATESTRUCT&)
{
    registerScrollBarClass();
    RECTL whole;
    WinQueryWindowRect(list, &whole);
    data.scrollBar = WinCreateWindow(list, scrollBarClassName, "", WS_VISIBLE | SBS_VERT, whole.xRight - cellWidth, 0,
                                     cellWidth, whole.yTop, list, HWND_TOP, scrollBarId, nullptr, nullptr);
    updateScrollBar(list, data);
}

ControlResult handleListBox(HWND list, ListBoxData& data, ULONG message, MPARAM mp1, MPARAM mp2)
{
    // Read as signed, so that codes such as LIT_NONE keep their negative value in the range
    // checks.
    auto index = SHORT(SHORT1FROMMP(mp1));
    switch (message) {
    case WM_PAINT:
        paintList(list, data);
        return 0;
    case LM_INSERTITEM:
        return insertItem(list, data, index, static_cast<const char*>(PVOIDFROMMP(mp2)));
    case LM_DELETEITEM:
        return deleteItem(list, data, index);
    case LM_DELETEALL:
        data.items.clear();
        data.selected = LIT_NONE;
        setTop(list, data, 0);
        return TRUE;
    case LM_SETITEMTEXT:
        if (index < 0 || size_t(index) >= data.items.size())
            return FALSE;
        data.items[size_t(index)] = mp2 ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
        WinInvalidateRect(list, nullptr, FALSE);
        return TRUE;
    case LM_QUERYITEMTEXT:
        return queryItemText(data, index, SHORT2FROMMP(mp1), static_cast<char*>(PVOIDFROMMP(mp2)));
    case LM_QUERYITEMTEXTLENGTH:
        return index >= 0 && size_t(index) < data.items.size() ? MRFROMSHORT(USHORT(data.items[size_t(index)].size()))
                                                                : MRFROMSHORT(USHORT(LIT_ERROR));
    case LM_QUERYITEMCOUNT:
        return MRFROMSHORT(USHORT(data.items.size()));
    case LM_SELECTITEM:
        // A zero mp2 takes the selection away, but only if it names the selected item or LIT_NONE.
        // The owner is not notified of this.
        if (mp2)
            select(list, data, index);
        else if (index == LIT_NONE || index == data.selected)
            data.selected = LIT_NONE, WinInvalidateRect(list, nullptr, FALSE);
        return TRUE;
    case LM_QUERYSELECTION:
        // Lets a caller loop over selected items: with item 3 selected, LIT_FIRST answers 3, and
        // asking again with 3 answers LIT_NONE.
        return MRFROMSHORT(USHORT(index == LIT_FIRST || data.selected > index ? data.selected : LIT_NONE));
    case LM_SEARCHSTRING:
        return searchString(data, SHORT1FROMMP(mp1), SHORT(SHORT2FROMMP(mp1)),
                            static_cast<const char*>(PVOIDFROMMP(mp2)));
    case LM_SETTOPINDEX:
        setTop(list, data, index);
        return TRUE;
    case LM_QUERYTOPINDEX:
        return MRFROMSHORT(USHORT(data.top));
    case WM_VSCROLL:
        scroll(list, data, SHORT2FROMMP(mp2), SHORT(SHORT1FROMMP(mp2)));
        return 0;
    case WM_SETFOCUS:
        // The selected row has another background without the focus, so gaining or losing it needs
        // a repaint.
        WinInvalidateRect(list, nullptr, FALSE);
        notifyOwner(list, SHORT1FROMMP(mp2) ? LN_SETFOCUS : LN_KILLFOCUS);
        return 0;
    case WM_CHAR:
        return keyAnswer(handleKey(list, data, mp1, mp2));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        press(list, data, pointOf(mp1), message == WM_BUTTON1DBLCLK);
        return TRUE;
    default:
        return std::nullopt;
    }
}

} // namespace

void registerListBoxClass()
{
    WinRegisterClass(NULLHANDLE, WC_LISTBOX, controlProcedure<ListBoxData, handleListBox, create>, 0, 4);
}
