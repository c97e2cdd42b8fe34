#pragma once

#include "platform/pm/PmTypes.h"

// Registers the program's accelerator tables, each under the id of the
// menu it belongs to. The program and the window tests call it once before
// the first window.
void registerAccelTables();

// One window kind's table each, for tests that need only that one.
void registerMainAccelTable();
void registerViewAccelTable();
void registerRequestAccelTable();
void registerHistoryAccelTable();

// The virtual key of function key n (1 to 24).
constexpr USHORT functionKey(int n)
{
    return USHORT(VK_F1 + n - 1);
}
