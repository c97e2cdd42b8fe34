/*
 * Turns key and mouse events into messages posted to windows, or into menu tracking. While the
 * tracker is active it gets the events instead; otherwise a key press is tried on the active frame
 * before it goes to the focus window, and a mouse event goes to the window chosen by capture, held
 * button or position. The mouse path remembers the pointer's cell, button, modifiers and pressed
 * window, from which a move can be reported later without a new event. Targets are looked up under
 * the window manager's lock and kept as handles, so that activating and posting happen after it is
 * released.
 */
#include "platform/pm/InputRouter.h"

#include "platform/pm/AccelTable.h"
#include "platform/pm/CellGeometry.h"
#include "platform/pm/Compositor.h"
#include "platform/pm/FrameWindow.h"
#include "platform/pm/Menu.h"
#include "platform/pm/ScrollBar.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"

#include <cctype>

using namespace CellGeometry;

namespace {

USHORT modifierFlags(uint8_t modifiers)
{
    return USHORT((modifiers & Shift ? KC_SHIFT : 0) | (modifiers & Ctrl ? KC_CTRL : 0) |
                  (modifiers & Alt ? KC_ALT : 0));
}

// A window counts as disabled when it or an ancestor has WS_DISABLED (lock held). The walk ends at
// the reserved handles up to HWND_BOTTOM, so the desktop's own style plays no part.
bool isEnabled(const Window& window)
{
    for (const Window* at = &window; at && at->handle > HWND_BOTTOM; at = windowManager().window(at->parent))
        if (at->style & WS_DISABLED)
            return false;
    return true;
}

// The deepest shown window under a cell (lock held).
Window* windowAt(Window& parent, int column, int row)
{
    // Children are kept from bottom to top, so the reverse walk meets the topmost window first
    // where siblings overlap. A minimised frame is not searched further: its icon takes the hit
    // itself.
    for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
        Window* child = windowManager().window(*it);
        if (child && child->isVisible() && screenCellsOf(*child).contains(column, row)) {
            Window* deeper = isMinimizedFrame(*child) ? nullptr : windowAt(*child, column, row);
            return deeper ? deeper : child;
        }
    }
    return nullptr;
}

// The pointer's position in a window's pixels, at the middle of the cell.
POINTL windowPoint(const Window& window, int column, int row)
{
    // The cell is first made relative to the window: column 12 in a window that starts at column
    // 10 is its column 2. The height is needed because rows count down from the top while y counts
    // up from the bottom.
    CellRect cells = screenCellsOf(window);
    return POINTL{xOfColumn(column - cells.column), yOfRow(row - cells.row, window.cy)};
}

int mnemonicIndex(HWND bar, unsigned char character)
{
    std::shared_ptr<MenuData> menu = classDataOf<MenuData>(bar);
    if (!menu)
        return -1;
    // The shared pointer keeps the record alive and the menu's lock keeps the items steady during
    // the search. When two items share a mnemonic, the first wins.
    std::lock_guard<std::mutex> hold(menu->lock);
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (menuMnemonic(menu->items[i].text) == foldMnemonic(character))
            return int(i);
    return -1;
}

// The bar item under a cell, -1 for none (lock held).
int barItemAt(const Window& bar, const MenuData& menu, int column)
{
    LONG left = screenCellsOf(bar).column;
    // The menu's lock is taken while the window manager's is held. Code that takes them in the
    // opposite order could deadlock with this.
    std::lock_guard<std::mutex> hold(menu.lock);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        LONG start = left + barItemColumn(menu.items, i);
        // The range is half open, so neighbouring items never both match: an item at column 5 that
        // is 6 wide covers columns 5 to 10.
        if (column >= start && column < start + barItemWidth(menu.items[i]))
            return int(i);
    }
    return -1;
}

// The keys of the system menu: Alt+F4 closes, Alt+F5 restores, Alt+F9
// minimises and Alt+F10 maximises the active frame.
USHORT systemCommandOfKey(USHORT flags, USHORT virtualKey)
{
    // Shift and Ctrl are not looked at, so Shift+Alt+F4 closes too. The result 0 means that the
    // key is no system command.
    if (!(flags & KC_ALT) || !(flags & KC_VIRTUALKEY))
        return 0;
    switch (virtualKey) {
    case VK_F1 + 3: return SC_CLOSE;
    case VK_F1 + 4: return SC_RESTORE;
    case VK_F1 + 8: return SC_MINIMIZE;
    case VK_F1 + 9: return SC_MAXIMIZE;
    default: return 0;
    }
}

// A button other than the left is reported as button 2, so the caller must drop further buttons
// first. Release is tested before the double click, which therefore affects presses alone.
ULONG mouseMessage(MouseAction action, MouseButton button, bool doubleClick)
{
    bool left = button == MouseButton::Left;
    if (action == MouseAction::Move)
        return WM_MOUSEMOVE;
    if (action == MouseAction::Release)
        return left ? WM_BUTTON1UP : WM_BUTTON2UP;
    if (doubleClick)
        return left ? WM_BUTTON1DBLCLK : WM_BUTTON2DBLCLK;
    return left ? WM_BUTTON1DOWN : WM_BUTTON2DOWN;
}

} // namespace

USHORT virtualKeyOf(Key key)
{
    switch (key) {
    case Key::Enter: return VK_NEWLINE;
    case Key::Escape: return VK_ESC;
    case Key::Tab: return VK_TAB;
    case Key::BackTab: return VK_BACKTAB;
    case Key::Backspace: return VK_BACKSPACE;
    case Key::Space: return VK_SPACE;
    case Key::Insert: return VK_INSERT;
    case Key::Delete: return VK_DELETE;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    case Key::PageUp: return VK_PAGEUP;
    case Key::PageDown: return VK_PAGEDOWN;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::None: return 0;
    // What is left is taken as a function key by its distance from F1, so F4 gives VK_F1 + 3. This
    // needs the F keys in sequence in Key, and a new key of another kind needs its own case above.
    default: return USHORT(VK_F1 + (int(key) - int(Key::F1)));
    }
}

unsigned char characterOf(Key key)
{
    switch (key) {
    case Key::Enter: return '\r';
    case Key::Escape: return 27;
    case Key::Tab: return '\t';
    case Key::Backspace: return 8;
    case Key::Space: return ' ';
    // 0 stands for no character; handleKey then leaves KC_CHAR out of the flags.
    default: return 0;
    }
}

void InputRouter::handleKey(const InputEvent& event)
{
    USHORT virtualKey = virtualKeyOf(event.key);
    unsigned char character = event.key == Key::None ? event.character : characterOf(event.key);
    if (tracker.active()) {
        // Releases are swallowed while a menu is tracked, so neither the tracker nor the focus
        // window sees them.
        if (!event.released)
            tracker.handleKey(event, virtualKey, character);
        return;
    }
    USHORT flags = USHORT(modifierFlags(event.modifiers) | (character ? KC_CHAR : 0) | (virtualKey ? KC_VIRTUALKEY : 0) |
                          (event.released ? KC_KEYUP : 0));
    // Releases skip the frame keys, otherwise an accelerator would fire twice. The release of an
    // accelerator key can thus still reach the focus window as a WM_CHAR with KC_KEYUP.
    if (!event.released && handleFrameKey(flags, character, virtualKey))
        return;
    HWND target;
    {
        std::lock_guard hold(windowManager().lock);
        target = windowManager().focus;
        // Without a focus window the keys go to the active frame's client, or to the frame itself
        // when it has none.
        if (!target)
            if (Window* frame = windowManager().window(windowManager().activeFrame)) {
                Window* client = windowManager().childWithId(*frame, FID_CLIENT);
                target = client ? client->handle : frame->handle;
            }
        Window* window = windowManager().window(target);
        if (!window || !isEnabled(*window))
            return;
    }
    // The 1 is the repeat count and the 0 the scan code.
    postInput(target, WM_CHAR, MPFROMSH2CH(flags, 1, 0), MPFROM2SHORT(character, virtualKey));
}

// Accelerators, the frame keys and the keys that open the menu bar.
bool InputRouter::handleFrameKey(USHORT flags, USHORT character, USHORT virtualKey)
{
    HWND frame, bar = NULLHANDLE;
    HACCEL table;
    {
        std::lock_guard hold(windowManager().lock);
        Window* window = windowManager().window(windowManager().activeFrame);
        if (!window || !isEnabled(*window))
            return false;
        frame = window->handle;
        table = classDataOf<FrameData>(*window)->accelTable;
        // A minimised frame shows no menu bar, so its bar stays null and the menu keys below are
        // passed on as ordinary keys.
        if (Window* menu = windowManager().childWithId(*window, FID_MENU); menu && !isMinimizedFrame(*window))
            bar = menu->handle;
    }
    USHORT command;
    // The program's accelerators come first, so a table that defines Alt+F4 overrides the system
    // command for it.
    if (translateAccel(table, flags, character, virtualKey, command)) {
        postInput(frame, WM_COMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return true;
    }
    if (USHORT system = systemCommandOfKey(flags, virtualKey)) {
        postInput(frame, WM_SYSCOMMAND, MPFROMSHORT(system), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return true;
    }
    if (virtualKey == VK_F1 + 5 && (flags & KC_ALT)) {
        activateNextFrame();
        return true;
    }
    if (!bar)
        return false;
    // F10 must come without modifiers here; Alt+F10 has already been taken above as maximise.
    if (virtualKey == VK_F1 + 9 && !(flags & (KC_SHIFT | KC_CTRL | KC_ALT))) {
        tracker.startBar(bar, 0, false);
        return true;
    }
    // Alt with a character that matches no item falls through and reaches the window as a normal
    // key, as do combinations with Ctrl.
    if ((flags & KC_ALT) && (flags & KC_CHAR) && !(flags & KC_CTRL)) {
        int index = mnemonicIndex(bar, character);
        if (index >= 0) {
            tracker.startBar(bar, index, true);
            return true;
        }
    }
    return false;
}

// Alt+F6 makes the bottom frame the active one, on top: pressed again and
// again it goes round every frame, icons too.
void InputRouter::activateNextFrame()
{
    HWND next = NULLHANDLE;
    {
        LockedWindow desktop(HWND_DESKTOP);
        // The first match is the bottom frame. With A, B, C from bottom to top, A is raised to
        // give B, C, A, and the next press raises B.
        for (HWND handle : desktop->children)
            if (Window* frame = windowManager().window(handle);
                frame && frame->isVisible() && isFrame(*frame) && isEnabled(*frame)) {
                next = handle;
                break;
            }
    }
    if (next)
        activateFrame(next);
}

// The result is true just when a press was posted to a window; a press that starts the menu bar
// gives false.
bool InputRouter::handleMouse(const InputEvent& event, uint64_t now)
{
    if (tracker.active()) {
        tracker.handleMouse(event);
        return false;
    }
    if (event.action == MouseAction::WheelUp || event.action == MouseAction::WheelDown) {
        turnWheel(event);
        return false;
    }
    bool moved = event.column != pointerColumn || event.row != pointerRow;
    pointerColumn = event.column;
    pointerRow = event.row;
    // A move within the same cell is dropped, since the window would get the same point again.
    if (event.action == MouseAction::Move && !moved)
        return false;

    // isDoubleClick records the press it is asked about, so it must run once for each press and
    // not for other actions.
    bool doubleClick = event.action == MouseAction::Press && isDoubleClick(event, now);
    HWND target, frameToActivate = NULLHANDLE;
    POINTL point;
    int barItem = -1;
    {
        LockedWindow desktop(HWND_DESKTOP);
        windowManager().pointer = POINTL{xOfColumn(event.column), yOfRow(event.row, desktop->cy)};
        // A press passes no held button, so it goes to the window under the pointer unless the
        // mouse is captured. Moves with a button down and releases pass theirs and stay with the
        // window where the press began.
        Window* window = pointerTarget(*desktop, event.action == MouseAction::Press ? MouseButton::None : event.button);
        pointerButton = event.action == MouseAction::Release ? MouseButton::None : event.button;
        if (!window)
            return false;
        target = window->handle;
        point = windowPoint(*window, event.column, event.row);
        // A press sets the window that later drags go to, a release clears it, and a move leaves
        // it alone.
        pressTarget = event.action == MouseAction::Press     ? target
                      : event.action == MouseAction::Release ? NULLHANDLE
                                                             : pressTarget;
        if (event.action == MouseAction::Press) {
            Window* frame = windowManager().frameOf(target);
            if (frame && frame->handle != windowManager().activeFrame)
                frameToActivate = frame->handle;
            if (auto menu = classDataOf<MenuData>(*window); menu && menu->isActionBar)
                barItem = barItemAt(*window, *menu, event.column);
        }
    }
    // Activation comes before the menu starts or the button message is posted, so the click
    // follows the change of frame.
    if (frameToActivate)
        activateFrame(frameToActivate);
    if (barItem >= 0) {
        tracker.startBar(target, barItem, true);
        return false;
    }
    // Other buttons can activate a frame or start its menu bar, but no button message is posted
    // for them.
    if (event.action != MouseAction::Move && event.button != MouseButton::Left && event.button != MouseButton::Right)
        return false;
    modifiers = modifierFlags(event.modifiers);
    // During a drag the point can lie outside the window. The cast keeps the low 16 bits, so -4
    // travels as 65532 and reads as -4 again when taken as a SHORT.
    postInput(target, mouseMessage(event.action, event.button, doubleClick), MPFROM2SHORT(USHORT(point.x), USHORT(point.y)),
              MPFROM2SHORT(0, modifiers));
    return event.action == MouseAction::Press;
}

// Posts a move for the remembered position without a mouse event, so a window that has come under
// a resting pointer hears of it. The remembered button keeps a drag with its window.
void InputRouter::reportPointer()
{
    if (tracker.active())
        return;
    HWND target;
    POINTL point;
    {
        LockedWindow desktop(HWND_DESKTOP);
        Window* window = pointerTarget(*desktop, pointerButton);
        if (!window)
            return;
        target = window->handle;
        point = windowPoint(*window, pointerColumn, pointerRow);
    }
    postInput(target, WM_MOUSEMOVE, MPFROM2SHORT(USHORT(point.x), USHORT(point.y)), MPFROM2SHORT(0, modifiers));
}

bool InputRouter::isDoubleClick(const InputEvent& event, uint64_t now)
{
    auto doubleClickTime = uint64_t(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME));
    // The third of three quick clicks does not count as another double: with a limit of 500,
    // presses at 1000, 1200 and 1400 give single, double, single. The subtraction is unsigned, so
    // `now` must not run backwards, and it must use the unit of SV_DBLCLKTIME, milliseconds.
    bool doubleClick = !lastWasDouble && event.button == lastButton && event.column == lastColumn &&
                       event.row == lastRow && now - lastPress <= doubleClickTime;
    lastWasDouble = doubleClick;
    lastButton = event.button;
    lastColumn = event.column;
    lastRow = event.row;
    lastPress = now;
    return doubleClick;
}

// The window the pointer talks to (lock held): the one that captured the
// mouse, while a button is held the one where it went down, else the one
// under the pointer; null when that is disabled.
Window* InputRouter::pointerTarget(Window& desktop, MouseButton held)
{
    Window* window = windowManager().window(windowManager().capture);
    if (!window && held != MouseButton::None)
        window = windowManager().window(pressTarget);
    // This uses the stored pointer cell, so handleMouse must update it before calling.
    if (!window)
        window = windowAt(desktop, pointerColumn, pointerRow);
    // A disabled window gives null rather than the window behind it, so input does not pass
    // through it.
    return window && isEnabled(*window) ? window : nullptr;
}

// The wheel steps the vertical scroll bar of the frame under the pointer,
// as a click on its arrows does.
void InputRouter::turnWheel(const InputEvent& event)
{
    HWND bar = NULLHANDLE;
    {
        LockedWindow desktop(HWND_DESKTOP);
        Window* window = windowAt(*desktop, event.column, event.row);
        // Any window inside the frame will do as the starting point. Capture, focus and the active
        // frame are left out of it, so the wheel also scrolls a frame in the background without
        // activating it.
        Window* frame = window ? windowManager().frameOf(window->handle) : nullptr;
        if (!frame || !isEnabled(*frame) || isMinimizedFrame(*frame))
            return;
        if (Window* vertical = windowManager().childWithId(*frame, FID_VERTSCROLL))
            bar = vertical->handle;
    }
    if (bar)
        postScrollBarStep(bar, event.action == MouseAction::WheelUp ? SB_LINEUP : SB_LINEDOWN);
}
