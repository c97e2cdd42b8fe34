#pragma once

#include "platform/pm/PmTypes.h"

// The text-input dialog (7008): the title and the label come from the
// DialogParams, the entry field edits the text buffer `target` of
// `entry` characters; OK copies the text back, Cancel and closing leave the
// buffer alone.
MRESULT textInputProcedure(HWND dialog, ULONG message, MPARAM mp1, MPARAM mp2);
