#pragma once

#include "platform/pm/PmTypes.h"

// Drawing into a window's cells. Text is drawn at a baseline point in the
// window's pixels; one character fills one cell of 8 x 10 pixels. The bytes
// are drawn in the code page of the selected font (0 is 437).
//
// A thread with a message queue draws only into the windows of its own
// queue: on a presentation space of another thread's window every call that
// draws or changes its state fails (GPI_ERROR, FALSE), and so do
// WinFillRect and WinScrollWindow. A thread that wants another's window
// redrawn changes the data under its lock and asks the owner to repaint
// (WinInvalidateRect, or a message of its own). What a thread draws shows
// as a whole: a paint at WinEndPaint, other drawing when the thread comes
// back to its message loop (or releases a space from WinGetPS).

HPS GpiCreatePS(HAB anchorBlock, HDC deviceContext, const SIZEL* pageSize, ULONG options);
BOOL GpiDestroyPS(HPS presentationSpace);
BOOL GpiSetColor(HPS presentationSpace, LONG colour);
LONG GpiQueryColor(HPS presentationSpace);
BOOL GpiSetBackColor(HPS presentationSpace, LONG colour);
BOOL GpiSetBackMix(HPS presentationSpace, LONG mix);
BOOL GpiMove(HPS presentationSpace, const POINTL* point);
LONG GpiLine(HPS presentationSpace, const POINTL* point);
LONG GpiCharStringAt(HPS presentationSpace, const POINTL* point, LONG length, const char* text);
LONG GpiCharString(HPS presentationSpace, LONG length, const char* text);

// Returns how many fonts were not returned; with a count of 0 that is the
// number of fonts. Records are FONTMETRICS.
LONG GpiQueryFonts(HPS presentationSpace, ULONG options, const char* faceName, LONG* count, LONG recordLength,
                   FONTMETRICS* metrics);
LONG GpiCreateLogFont(HPS presentationSpace, const char* name, LONG localId, const FATTRS* attributes);
BOOL GpiSetCharSet(HPS presentationSpace, LONG localId);
BOOL GpiQueryFontMetrics(HPS presentationSpace, LONG recordLength, FONTMETRICS* metrics);
