/*
 * Registers the accelerator tables of all four window kinds by calling each kind's own function in
 * turn.
 */
#include "resources/accelerators/AccelTables.h"

void registerAccelTables()
{
    registerMainAccelTable();
    registerViewAccelTable();
    registerRequestAccelTable();
    registerHistoryAccelTable();
}
