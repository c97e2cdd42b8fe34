// Entry fields: one line of text with a limit, a selection, insert and
// overwrite, the editing keys and the clipboard.

#include "platform/dos/Beep.h"
#include "platform/dos/SharedMemory.h"
#include "platform/pm/CellGeometry.h"
#include "platform/pm/ControlSupport.h"

#include <algorithm>
#include <cstring>

using namespace CellGeometry;

namespace {

// Keeps the editing state of a one-line text control and answers its messages. The text itself
// stays in the window; the class holds positions into it, the limit and two flags. Messages enter
// at handleEntryField, and keys go on through handleKey to insert or editKey. An edit runs in a
// fixed order: replaceText stores the text and tells the owner, then cursor and anchor are set,
// then placeCursor scrolls and repaints. Cursor and anchor must stay within the text, since substr
// throws on a start beyond the end.
class EntryFieldData : public ClassData {
public:
    // Counted in bytes of the stored text. insert refuses to go beyond it, while replaceText cuts
    // to it.
    USHORT limit = defaultTextLimit;
    size_t cursor = 0; // where typing goes
    size_t anchor = 0; // the other end of the selection
    size_t offset = 0; // the first character shown
    // Set by replaceText, also for text the program sets, and cleared when EM_QUERYCHANGED reads
    // it.
    bool changed = false;
    bool overwrite = false;

    size_t selectionStart() const { return std::min(cursor, anchor); }
    size_t selectionEnd() const { return std::max(cursor, anchor); }
    bool hasSelection() const { return cursor != anchor; }
};

// Scrolls just far enough to show the cursor, then repaints. With 10 columns and offset 0, a
// cursor at 12 gives offset 12 - 10 + 1 = 3, which puts it in the last column.
void placeCursor(HWND field, EntryFieldData& data)
{
    // At least one column, or a field without width would push the offset past the cursor and the
    // subtraction below would wrap.
    LONG columns = std::max<LONG>(columnsOf(field), 1);
    if (data.cursor < data.offset)
        data.offset = data.cursor;
    else if (data.cursor >= data.offset + size_t(columns))
        data.offset = data.cursor - size_t(columns) + 1;
    // The cursor is created when the focus comes and destroyed when it goes, so only a focused
    // field has one to move.
    if (hasFocus(field)) {
        RECTL whole;
        WinQueryWindowRect(field, &whole);
        POINTL at = textPoint(LONG(data.cursor - data.offset), 0, whole.yTop);
        WinCreateCursor(field, at.x, at.y, cellWidth, cellHeight, CURSOR_SETPOS, nullptr);
    }
    WinInvalidateRect(field, nullptr, FALSE);
}

// The new text of the field; tells the owner.
void replaceText(HWND field, EntryFieldData& data, const std::string& text)
{
    storeWindowText(field, text.substr(0, data.limit).c_str());
    data.changed = true;
    notifyOwner(field, EN_CHANGE);
}

void moveTo(HWND field, EntryFieldData& data, size_t position, bool extend)
{
    // Callers may ask for a place past the end, as the right arrow and a click do; they rely on
    // this clamp.
    data.cursor = std::min(position, textOf(field).size());
    // Letting the anchor follow is what drops the selection.
    if (!extend)
        data.anchor = data.cursor;
    placeCursor(field, data);
}

// Replaces the selection (or inserts at the cursor) by `typed`; refuses
// what would go beyond the limit.
bool insert(HWND field, EntryFieldData& data, const std::string& typed)
{
    std::string text = textOf(field);
    size_t start = data.selectionStart(), end = data.selectionEnd();
    // Overwriting applies only without a selection. Typing X at 1 in "abcd" replaces the range 1
    // to 2 and gives "aXcd"; at the end of the text it appends.
    if (start == end && data.overwrite && start < text.size())
        end = std::min(text.size(), start + typed.size());
    std::string result = text.substr(0, start) + typed + text.substr(end);
    // The insertion is refused as a whole, never cut to fit; text and selection stay as they were.
    if (result.size() > data.limit) {
        DosBeep(880, 50);
        return false;
    }
    replaceText(field, data, result);
    data.cursor = data.anchor = start + typed.size();
    placeCursor(field, data);
    return true;
}

// Deletes the selection if there is one, whichever way `before` points. Otherwise the empty range
// is widened by one character to the left or right and removed the same way; at the edge of the
// text nothing happens and the owner hears nothing.
void erase(HWND field, EntryFieldData& data, bool before)
{
    std::string text = textOf(field);
    size_t start = data.selectionStart(), end = data.selectionEnd();
    if (start == end) {
        if (before ? start == 0 : end >= text.size())
            return;
        before ? --start : ++end;
    }
    replaceText(field, data, text.substr(0, start) + text.substr(end));
    data.cursor = data.anchor = start;
    placeCursor(field, data);
}

// Going forward skips the rest of the word, then the blanks; going back skips the blanks first,
// then the word. In "ab  cd" 0 leads to 4, and 4 leads back to 0.
size_t wordStep(const std::string& text, size_t from, bool forward)
{
    size_t at = from;
    if (forward) {
        while (at < text.size() && text[at] != ' ')
            ++at;
        while (at < text.size() && text[at] == ' ')
            ++at;
    } else {
        while (at > 0 && text[at - 1] == ' ')
            --at;
        while (at > 0 && text[at - 1] != ' ')
            --at;
    }
    return at;
}

void copySelection(HWND field, const EntryFieldData& data)
{
    // A field that shows asterisks must not give its text away through the clipboard.
    if (!data.hasSelection() || (styleOf(field) & ES_UNREADABLE))
        return;
    std::string selected = textOf(field).substr(data.selectionStart(), data.selectionEnd() - data.selectionStart());
    void* memory = nullptr;
    // Giveable shared memory, because the clipboard passes the block to other processes. The extra
    // byte holds the terminating zero.
    if (DosAllocSharedMem(&memory, nullptr, ULONG(selected.size() + 1), PAG_READ | PAG_WRITE | PAG_COMMIT |
                                                                             OBJ_GIVEABLE) != NO_ERROR)
        return;
    std::memcpy(memory, selected.c_str(), selected.size() + 1);
    WinOpenClipbrd(NULLHANDLE);
    WinEmptyClipbrd(NULLHANDLE);
    // Once accepted, the block belongs to the clipboard and must not be freed here; only a refused
    // one is still ours.
    if (!WinSetClipbrdData(NULLHANDLE, reinterpret_cast<uintptr_t>(memory), CF_TEXT, CFI_POINTER))
        DosFreeMem(memory);
    WinCloseClipbrd(NULLHANDLE);
}

void paste(HWND field, EntryFieldData& data)
{
    std::string text;
    WinOpenClipbrd(NULLHANDLE);
    // Copied into a string while the clipboard is open, since the pointer may not be used after
    // closing.
    if (auto* stored = reinterpret_cast<const char*>(WinQueryClipbrdData(NULLHANDLE, CF_TEXT)))
        text = stored;
    WinCloseClipbrd(NULLHANDLE);
    // The field has one line, so "a\r\nb" pastes "a". If nothing is left, the selection stays.
    text = text.substr(0, text.find_first_of("\r\n"));
    if (!text.empty())
        insert(field, data, text);
}

// Tells whether the key is one the field uses. Backspace and Delete count as used in a read-only
// field too, but change nothing there.
bool editKey(HWND field, EntryFieldData& data, USHORT flags, USHORT virtualKey)
{
    bool shift = flags & KC_SHIFT, ctrl = flags & KC_CTRL;
    bool editable = !(styleOf(field) & ES_READONLY);
    std::string text = textOf(field);
    switch (virtualKey) {
    case VK_LEFT:
        // Position 0 is caught because subtracting one from it would wrap, and moveTo would then
        // jump to the end.
        moveTo(field, data, ctrl ? wordStep(text, data.cursor, false) : data.cursor ? data.cursor - 1 : 0, shift);
        return true;
    case VK_RIGHT:
        moveTo(field, data, ctrl ? wordStep(text, data.cursor, true) : data.cursor + 1, shift);
        return true;
    case VK_HOME:
        moveTo(field, data, 0, shift);
        return true;
    case VK_END:
        moveTo(field, data, text.size(), shift);
        return true;
    case VK_BACKSPACE:
        if (editable)
            erase(field, data, true);
        return true;
    case VK_DELETE:
        // Shift+Delete cuts, so the copy has to come before erase drops the selection.
        if (shift)
            copySelection(field, data);
        if (editable)
            erase(field, data, false);
        return true;
    case VK_INSERT:
        if (ctrl)
            copySelection(field, data);
        else if (shift && editable)
            paste(field, data);
        else
            data.overwrite = !data.overwrite;
        return true;
    default:
        return false;
    }
}

bool handleKey(HWND field, EntryFieldData& data, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    if (!isKeyDown(mp1) || (flags & KC_ALT))
        return false;
    auto character = static_cast<unsigned char>(SHORT1FROMMP(mp2));
    // A read-only field takes printable characters as well, without changing its text.
    if ((flags & KC_CHAR) && character >= 0x20 && !(flags & KC_CTRL)) {
        if (!(styleOf(field) & ES_READONLY))
            insert(field, data, std::string(1, char(character)));
        return true;
    }
    return (flags & KC_VIRTUALKEY) && editKey(field, data, flags, SHORT2FROMMP(mp2));
}

void paintField(HWND field, const EntryFieldData& data)
{
    std::string text = textOf(field);
    LONG columns = columnsOf(field);
    bool focused = hasFocus(field), enabled = !(styleOf(field) & WS_DISABLED);
    bool unreadable = styleOf(field) & ES_UNREADABLE;
    paintControl(field, [&](CellPainter& painter) {
        // Columns beyond the text are painted as blanks, which wipes what a longer text left
        // behind.
        for (LONG column = 0; column < columns; ++column) {
            size_t at = data.offset + size_t(column);
            bool selected = focused && at >= data.selectionStart() && at < data.selectionEnd();
            char shown = at < text.size() ? unreadable ? '*' : text[at] : ' ';
            painter.text(column, 0, std::string_view(&shown, 1), selected ? chosenText : enabled ? fieldText : disabledText,
                         selected ? chosenBack : fieldBack);
        }
    });
}

void focusChanged(HWND field, EntryFieldData& data, bool gained)
{
    if (gained) {
        // The cursor must exist before placeCursor moves it with CURSOR_SETPOS.
        WinCreateCursor(field, 0, 0, cellWidth, cellHeight, 0, nullptr);
        placeCursor(field, data);
        WinShowCursor(field, TRUE);
    } else {
        WinDestroyCursor(field);
        // The selection is drawn only with the focus, so losing the focus needs a repaint; the
        // positions are kept.
        WinInvalidateRect(field, nullptr, FALSE);
    }
    notifyOwner(field, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// Text set by the program is cut to the limit rather than refused, and a null pszText empties the
// field.
bool setText(HWND field, EntryFieldData& data, const WNDPARAMS* params)
{
    if (!params || !(params->fsStatus & WPM_TEXT))
        return false;
    replaceText(field, data, params->pszText ? params->pszText : "");
    data.cursor = data.anchor = data.offset = 0;
    placeCursor(field, data);
    return true;
}

void setLimit(HWND field, EntryFieldData& data, USHORT limit)
{
    // Set first, because replaceText cuts by it: going from 10 to 4 turns "abcdef" into "abcd". A
    // text that fits is left alone and the owner is not told.
    data.limit = limit;
    std::string text = textOf(field);
    if (text.size() > limit)
        replaceText(field, data, text);
    moveTo(field, data, std::min<size_t>(data.cursor, limit), false);
}

void setSelection(HWND field, EntryFieldData& data, USHORT first, USHORT end)
{
    size_t length = textOf(field).size();
    // Ends past the text are clamped, so a large `end` selects up to the last character. `first`
    // may be the greater one, as selectionStart and selectionEnd sort them.
    data.anchor = std::min<size_t>(first, length);
    data.cursor = std::min<size_t>(end, length);
    placeCursor(field, data);
}

void clickAt(HWND field, EntryFieldData& data, POINTL point)
{
    focusOnClick(field);
    // With offset 5, a click in column 3 goes to position 8; a negative column counts as 0.
    moveTo(field, data, data.offset + size_t(std::max<LONG>(columnOf(point.x), 0)), false);
}

ControlResult handleEntryField(HWND field, EntryFieldData& data, ULONG message, MPARAM mp1, MPARAM mp2)
{
    switch (message) {
    case WM_PAINT:
        paintField(field, data);
        return 0;
    case WM_SETWINDOWPARAMS:
        return setText(field, data, static_cast<const WNDPARAMS*>(PVOIDFROMMP(mp1))) ? TRUE : FALSE;
    case EM_SETTEXTLIMIT:
        setLimit(field, data, SHORT1FROMMP(mp1));
        return TRUE;
    case EM_SETSEL:
        setSelection(field, data, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return TRUE;
    case EM_QUERYSEL:
        return MRFROM2SHORT(USHORT(data.selectionStart()), USHORT(data.selectionEnd()));
    case EM_QUERYCHANGED: {
        bool changed = data.changed;
        data.changed = false;
        return changed ? TRUE : FALSE;
    }
    case WM_SETFOCUS:
        focusChanged(field, data, SHORT1FROMMP(mp2));
        return 0;
    case WM_CHAR:
        return keyAnswer(handleKey(field, data, mp1, mp2));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        clickAt(field, data, pointOf(mp1));
        return TRUE;
    default:
        return std::nullopt;
    }
}

} // namespace

void registerEntryFieldClass()
{
    WinRegisterClass(NULLHANDLE, WC_ENTRYFIELD, controlProcedure<EntryFieldData, handleEntryField>, 0, 4);
}
