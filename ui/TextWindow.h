#pragma once

#include "platform/pm/PmTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>

// The character grid of every list window: a child window of class
// "TextWindow" that covers its parent's client area. It keeps no text; its
// owner draws each row through these operations, and repaints the whole
// grid with `paint` from its own WM_PAINT.
//
// Rows count from 0 at the top. Row r has its baseline at
// height - topMargin - r * pitch - cellHeight + descender; column c starts
// at leftMargin + c * charWidth.
class TextWindow {
public:
    TextWindow(HAB anchorBlock, HWND parent, HWND owner, PFNWP procedure, LONG topMargin, LONG bottomMargin,
               LONG leftMargin, LONG rightMargin, LONG lineSpacing);

    // True once the "TextWindow" class is registered in this process.
    static bool classRegistered();
    static MRESULT windowProcedure(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);

    bool create(ULONG id);
    // Any thread may choose the font: the choice is carried out on the text
    // window's own thread, which alone draws with the metrics.
    bool selectFont(const char* faceName, LONG cellHeight, LONG width, USHORT codePage, bool fixedOnly);
    // On the text window's thread.
    void recomputeMetrics();

    // The owner's repaint: paints the owner's client window with this
    // window's presentation space, cleared, `drawRows` drawing every row
    // (and the status line); then no line scroll is pending any more.
    void paint(const std::function<void()>& drawRows);
    // Keeps the grid as large as the owner's client window (its WM_SIZE).
    void resize(LONG width, LONG height);

    void clear();
    void drawText(ULONG column, ULONG row, const char* text);
    void drawStatus(const char* text, ULONG column);
    // The row under a point of the window; -1 in the margins, on the
    // separator and below it.
    LONG rowAt(LONG x, LONG y) const;

    void scrollContentUp();
    void scrollContentDown();
    void scrollContentUpFrom(ULONG firstRow);

    LONG pitch() const { return cellHeight + lineSpacing; }

    HWND window = NULLHANDLE;
    HWND parent;
    HWND owner;
    HAB anchorBlock;
    ULONG style;
    HPS presentationSpace = NULLHANDLE;
    HDC deviceContext = NULLHANDLE;
    // Changed on the text window's thread; other threads may read them.
    std::atomic<uint32_t> rows{0};
    std::atomic<LONG> cellHeight{0};
    std::atomic<LONG> descender{0};
    std::atomic<LONG> charWidth{0};
    LONG lineSpacing;
    LONG topMargin;
    LONG bottomMargin;
    LONG leftMargin;
    LONG rightMargin;
    std::atomic<uint32_t> scrollPending{0};

private:
    struct FontChoice;
    bool selectFontHere(const FontChoice& choice);
    LONG height() const;
    LONG width() const;
    LONG baseline(ULONG row) const;
    void onCreate(HWND window);
    // Scrolls the row area from `firstRow` down by one pitch (dy > 0 moves
    // the content up) and deals with the uncovered strip.
    void scrollRows(ULONG firstRow, LONG dy, bool stripOnScreen);
    bool frameBottomOnScreen() const;
    bool frameTopOnScreen() const;
};
